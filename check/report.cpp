/*
 * Turns a list of check results into the two report forms. RenderText builds one padded line per
 * check plus a summary of counts, and RenderJson streams the same results through the JSON writer,
 * adding each check's measured values after its fixed keys. Both take the top verdict from
 * Overall, and VerdictWord supplies the word for every verdict.
 */
#include "check/report.h"

#include <algorithm>

#include "platform/json.h"

namespace check {
namespace {

// Tries each variant alternative in turn; once the four others are ruled out, only Timings is
// left, so std::get cannot fail. Timings are written as an object keyed by step name, in their
// stored order.
void WriteValue(platform::JsonWriter& out, const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    out.String(*text);
  } else if (const auto* number = std::get_if<long long>(&value)) {
    out.Number(*number);
  } else if (const auto* flag = std::get_if<bool>(&value)) {
    out.Bool(*flag);
  } else if (const auto* list = std::get_if<std::vector<std::string>>(&value)) {
    out.BeginArray();
    for (const std::string& item : *list) out.String(item);
    out.EndArray();
  } else {
    out.BeginObject();
    for (const auto& [step, milliseconds] : std::get<Timings>(value)) {
      out.Key(step);
      out.Number(milliseconds);
    }
    out.EndObject();
  }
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
  // Reached only for a value outside the three enumerators, such as one cast from an integer; it
  // reports as FAIL.
  return "FAIL";
}

Verdict Overall(const std::vector<CheckResult>& checks) {
  Verdict worst = Verdict::kPass;
  // Enumerators compare by their underlying values (PASS 0, WARN 1, FAIL 2), so std::max keeps the
  // worst; an empty list stays PASS.
  for (const CheckResult& c : checks) worst = std::max(worst, c.verdict);
  return worst;
}

std::string RenderText(const std::string& folder, const std::vector<CheckResult>& checks) {
  std::string out = "Checking " + folder + "\n";
  // Indexed by the verdict's value: counts[0] passed, counts[1] warnings, counts[2] failed. A
  // check that did not run goes only into notChecked, yet its verdict still counts in Overall.
  int counts[3] = {};
  int notChecked = 0;
  for (const CheckResult& c : checks) {
    if (c.checked) {
      ++counts[static_cast<int>(c.verdict)];
    } else {
      ++notChecked;
    }
    std::string name = c.name;
    // Pads the name to 18 characters so the details line up, e.g. "screen" gains 12 spaces; a
    // longer name is kept whole.
    name.resize(std::max<size_t>(name.size(), 18), ' ');
    out += std::string(VerdictWord(c.verdict)) + "  " + name + c.detail + "\n";
  }
  out += std::string("Result: ") + VerdictWord(Overall(checks)) + " (" + std::to_string(counts[2]) + " failed, " +
         (notChecked > 0 ? std::to_string(notChecked) + " not checked, " : "") + std::to_string(counts[1]) +
         " with warnings, " + std::to_string(counts[0]) + " passed)\n";
  return out;
}

std::string RenderJson(const std::string& folder, const std::vector<CheckResult>& checks) {
  platform::JsonWriter out(platform::JsonWriter::Layout::kReadable);
  out.BeginObject();
  out.Key("folder");
  out.String(folder);
  out.Key("result");
  out.String(VerdictWord(Overall(checks)));
  out.Key("checks");
  out.BeginArray(platform::JsonWriter::Items::kOnLines);
  for (const CheckResult& c : checks) {
    out.BeginObject();
    out.Key("name");
    out.String(c.name);
    out.Key("result");
    out.String(VerdictWord(c.verdict));
    out.Key("detail");
    out.String(c.detail);
    // The key appears only for a check that did not run, so the usual object carries no "checked"
    // key.
    if (!c.checked) {
      out.Key("checked");
      out.Bool(false);
    }
    for (const auto& [key, value] : c.values) {
      out.Key(key);
      WriteValue(out, value);
    }
    out.EndObject();
  }
  out.EndArray();
  out.EndObject();
  return out.Text() + "\n";
}

}  // namespace check
