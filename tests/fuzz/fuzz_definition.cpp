// Fuzzes the window-definition parser with the program's own table of kinds. Whatever the
// text, parsing either refuses it with a reason or yields a window entry first and uniquely
// named controls, and never reads or writes out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "platform/definition.h"
#include "platform/schemas.h"

namespace {

std::vector<platform::KindSchema> Kinds() {
  // The web view registers a kind without settings of its own.
  return {platform::WindowSchema(), platform::ButtonSchema(), platform::TimerSchema(), {"webview", {}, {}}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<platform::KindSchema> kinds = Kinds();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const platform::ParseResult result = platform::ParseDefinition(text, kinds);
  if (result.definition.has_value() == !result.error.empty()) std::abort();
  if (!result.definition) return 0;
  const auto& entries = result.definition->entries;
  if (entries.empty() || entries[0].kind != "window") std::abort();
  std::set<std::string> names;
  for (size_t i = 1; i < entries.size(); ++i) {
    if (entries[i].kind == "window" || !names.insert(entries[i].name).second) std::abort();
    // The typed readers accept whatever the parser let through.
    (void)entries[i].Integer("interval", 0);
    (void)entries[i].Colour("background", 0);
    (void)entries[i].Boolean("visible", true);
  }
  (void)entries[0].Colour("background", 0);
  return 0;
}
