#pragma once
// The checks' results and their two forms: lines for a person and one JSON document for fleet
// tools. The JSON shape is an interface: {"folder", "result", "checks": [{"name", "result",
// "detail", ...measured values}]}.
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace check {

enum class Verdict { kPass, kWarn, kFail };

// A measured value: text, a whole number, a flag, a list of texts, or named numbers in order
// (the live start's step times).
using Timings = std::vector<std::pair<std::string, long long>>;
using Value = std::variant<std::string, long long, bool, std::vector<std::string>, Timings>;

// One check's outcome. Texts are UTF-8.
struct CheckResult {
  CheckResult() = default;
  explicit CheckResult(std::string checkName, Verdict checkVerdict = Verdict::kPass)
      : name(std::move(checkName)), verdict(checkVerdict) {}

  std::string name;
  Verdict verdict = Verdict::kPass;
  // False for a check that could not run because an earlier one failed; it counts as FAIL
  // (the folder is not usable) and the JSON says "checked": false.
  bool checked = true;
  std::string detail;
  std::vector<std::pair<std::string, Value>> values;

  CheckResult& Add(std::string key, Value value) {
    values.emplace_back(std::move(key), std::move(value));
    return *this;
  }
};

// "PASS", "WARN" or "FAIL".
const char* VerdictWord(Verdict verdict);

// The worst verdict of all checks; PASS when there are none.
Verdict Overall(const std::vector<CheckResult>& checks);

// One line per check and a summary line, each ending in a newline.
std::string RenderText(const std::string& folder, const std::vector<CheckResult>& checks);

// The JSON document, ending in a newline. Text that is not valid UTF-8 is repaired (U+FFFD).
std::string RenderJson(const std::string& folder, const std::vector<CheckResult>& checks);

}  // namespace check
