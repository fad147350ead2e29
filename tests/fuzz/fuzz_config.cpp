// Fuzzes the reader of TarnivoSupervisor.ini: any bytes give settings within their ranges and
// issues that name real lines; nothing is read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "supervisor/config.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const supervisor::ConfigResult result = supervisor::ParseConfig(text);
  const supervisor::Config& c = result.config;
  Check(c.backoffFirstSeconds >= 1 && c.backoffFirstSeconds <= c.backoffMaxSeconds);
  Check(c.backoffMaxSeconds <= 86400);
  Check(c.healthySeconds >= 1 && c.crashLoopCount >= 2 && c.crashLoopWindowSeconds >= 1);
  Check(c.hangSeconds >= 0 && c.hangSeconds <= 3600 && c.startSeconds >= 0 && c.dumps >= 0 && c.dumps <= 100);
  Check(!c.dailyRestartMinute || (*c.dailyRestartMinute >= 0 && *c.dailyRestartMinute < 1440));
  std::size_t lines = 1;
  for (const char ch : text) lines += ch == '\n' ? 1 : 0;
  for (const supervisor::ConfigIssue& issue : result.issues) {
    Check(issue.line >= 0 && static_cast<std::size_t>(issue.line) <= lines);
    Check(!issue.message.empty());
  }
  return 0;
}
