#include "log_text.h"

#include "heartbeat.h"

#include <algorithm>

namespace supervisor {

std::string LogLine(std::string_view utcTime, std::string_view event, std::string_view details) {
  std::string line(utcTime);
  line += ' ';
  line += event;
  if (!details.empty()) {
    line += ' ';
    for (const char c : details) line += c == '\r' || c == '\n' ? ' ' : c;
  }
  line += "\r\n";
  return line;
}

std::vector<std::string> DumpsToDelete(std::vector<std::string> names, int keep) {
  std::sort(names.begin(), names.end());
  const std::size_t kept = static_cast<std::size_t>(std::max(keep, 0));
  if (names.size() <= kept) return {};
  names.resize(names.size() - kept);
  return names;
}

std::string DumpName(int year, int month, int day, int hour, int minute, int second, unsigned pid) {
  const auto part = [](int value, int width) { return Padded(static_cast<unsigned>(value), width); };
  return "Tarnivo-" + part(year, 4) + part(month, 2) + part(day, 2) + "-" + part(hour, 2) + part(minute, 2) +
         part(second, 2) + "-" + std::to_string(pid) + ".dmp";
}

}  // namespace supervisor
