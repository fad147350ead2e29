#include "check/report.h"

#include <algorithm>

#include "platform/text.h"

namespace check {
namespace {

std::string JsonValue(const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return JsonString(*text);
  if (const auto* number = std::get_if<long long>(&value)) return std::to_string(*number);
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
  std::string out;
  if (const auto* list = std::get_if<std::vector<std::string>>(&value)) {
    out = "[";
    for (size_t i = 0; i < list->size(); ++i) out += (i ? ", " : "") + JsonString((*list)[i]);
    return out + "]";
  }
  const auto& timings = std::get<Timings>(value);
  out = "{";
  for (size_t i = 0; i < timings.size(); ++i) {
    out += (i ? ", " : "") + JsonString(timings[i].first) + ": " + std::to_string(timings[i].second);
  }
  return out + "}";
}

}  // namespace

const char* VerdictWord(Verdict verdict) {
  switch (verdict) {
    case Verdict::kPass:
      return "PASS";
    case Verdict::kWarn:
      return "WARN";
    case Verdict::kFail:
      return "FAIL";
  }
  return "FAIL";
}

Verdict Overall(const std::vector<CheckResult>& checks) {
  Verdict worst = Verdict::kPass;
  for (const CheckResult& c : checks) worst = std::max(worst, c.verdict);
  return worst;
}

std::string RenderText(const std::string& folder, const std::vector<CheckResult>& checks) {
  std::string out = "Checking " + folder + "\n";
  int counts[3] = {};
  int notChecked = 0;
  for (const CheckResult& c : checks) {
    if (c.checked) {
      ++counts[static_cast<int>(c.verdict)];
    } else {
      ++notChecked;
    }
    std::string name = c.name;
    name.resize(std::max<size_t>(name.size(), 18), ' ');
    out += std::string(VerdictWord(c.verdict)) + "  " + name + c.detail + "\n";
  }
  out += std::string("Result: ") + VerdictWord(Overall(checks)) + " (" + std::to_string(counts[2]) + " failed, " +
         (notChecked > 0 ? std::to_string(notChecked) + " not checked, " : "") + std::to_string(counts[1]) +
         " with warnings, " + std::to_string(counts[0]) + " passed)\n";
  return out;
}

std::string RenderJson(const std::string& folder, const std::vector<CheckResult>& checks) {
  std::string out = "{\"folder\": " + JsonString(folder) + ", \"result\": " + JsonString(VerdictWord(Overall(checks))) +
                    ", \"checks\": [";
  for (size_t i = 0; i < checks.size(); ++i) {
    const CheckResult& c = checks[i];
    out += i ? ",\n  " : "\n  ";
    out += "{\"name\": " + JsonString(c.name) + ", \"result\": " + JsonString(VerdictWord(c.verdict)) +
           ", \"detail\": " + JsonString(c.detail);
    if (!c.checked) out += ", \"checked\": false";
    for (const auto& [key, value] : c.values) out += ", " + JsonString(key) + ": " + JsonValue(value);
    out += "}";
  }
  return out + "\n]}\n";
}

std::string JsonString(const std::string& utf8) {
  // The round trip through UTF-16 replaces whatever is not valid UTF-8 (a name read from a
  // damaged file), so the document is always valid UTF-8.
  const std::string text = platform::Narrow(platform::Widen(utf8));
  static const char hex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    switch (ch) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          out += "\\u00";
          out += hex[byte >> 4];
          out += hex[byte & 0xF];
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

}  // namespace check
