/*
 * Builds the text the supervisor writes: log lines, a one-line summary of the engine check's JSON
 * output, dump file names, and which dumps to delete. Nothing here touches files. DumpName's
 * fixed-width, year-first fields make the names sort by time, and DumpsToDelete relies on that.
 */
#include "log_text.h"

#include "heartbeat.h"
#include "platform/json.h"

#include <algorithm>

namespace supervisor {

using platform::JsonValue;
using platform::ParseJson;

std::string LogLine(std::string_view utcTime, std::string_view event, std::string_view details) {
  std::string line(utcTime);
  line += ' ';
  line += event;
  if (!details.empty()) {
    line += ' ';
    // Only the details are cleaned; the time and the event name are copied as given.
    for (const char c : details) line += c == '\r' || c == '\n' ? ' ' : c;
  }
  line += "\r\n";
  return line;
}

// Sorting puts the oldest first, so the leading names are the ones returned. With five names and
// keep 3, the two oldest come back; a negative keep counts as 0 and returns every name.
std::vector<std::string> DumpsToDelete(std::vector<std::string> names, int keep) {
  std::sort(names.begin(), names.end());
  const std::size_t kept = static_cast<std::size_t>(std::max(keep, 0));
  if (names.size() <= kept) return {};
  names.resize(names.size() - kept);
  return names;
}

std::string CheckSummary(std::string_view output) {
  constexpr std::size_t kLimit = 400;
  std::string summary;
  if (const auto document = ParseJson(output)) {
    const JsonValue* result = document->Find("result");
    const JsonValue* text = document->Find("summary");
    if (text != nullptr && text->type == JsonValue::Type::String) {
      summary = text->text;
    } else if (result != nullptr && result->type == JsonValue::Type::String) {
      summary = result->text;
      if (const JsonValue* checks = document->Find("checks")) {
        for (const JsonValue& check : checks->items) {
          const JsonValue* verdict = check.Find("result");
          // Only checks whose result text equals the overall result are listed; a check without a
          // name still adds the separator.
          if (verdict == nullptr || verdict->text != result->text) continue;
          const JsonValue* name = check.Find("name");
          const JsonValue* detail = check.Find("detail");
          summary += "; ";
          if (name != nullptr) summary += name->text;
          if (detail != nullptr && !detail->text.empty()) summary += ": " + detail->text;
        }
      }
    }
  }
  // Output that does not parse, a document with neither string, or an empty summary falls back to
  // the raw output.
  if (summary.empty()) summary = std::string(output);
  for (char& c : summary) {
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  }
  while (!summary.empty() && summary.back() == ' ') summary.pop_back();
  if (summary.size() > kLimit) {
    // Cut at a character boundary, so the line stays valid UTF-8.
    std::size_t cut = kLimit;
    while (cut > 0 && (static_cast<unsigned char>(summary[cut]) & 0xC0) == 0x80) --cut;
    summary = summary.substr(0, cut) + "...";
  }
  return summary;
}

std::string DumpName(int year, int month, int day, int hour, int minute, int second, unsigned pid) {
  const auto part = [](int value, int width) { return Padded(static_cast<unsigned>(value), width); };
  return "Tarnivo-" + part(year, 4) + part(month, 2) + part(day, 2) + "-" + part(hour, 2) + part(minute, 2) +
         part(second, 2) + "-" + std::to_string(pid) + ".dmp";
}

}  // namespace supervisor
