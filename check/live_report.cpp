/*
 * Turns the live start child's line-by-line report and the way it ended into a live_start result.
 * JudgeLiveStart splits the output into lines and tracks the step begun but not yet done. It also
 * collects step timings, the first failure and the page title, then picks one verdict from the
 * exit state. StatusText and Hex8 format the exit code for that verdict and for the report.
 */
#include "check/live_report.h"

#include <string_view>

namespace check {
namespace {

// Always eight upper-case hex digits after 0x, highest nibble first, so 0x1F gives 0x0000001F.
std::string Hex8(uint32_t value) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text = "0x";
  for (int shift = 28; shift >= 0; shift -= 4) text += digits[(value >> shift) & 0xF];
  return text;
}

// The first word of `line` after `prefix`, and the rest.
bool Split(std::string_view line, std::string_view prefix, std::string& word, std::string& rest) {
  // Returns false and leaves word and rest untouched when the prefix is absent; with no space
  // after the word, rest is empty, so "done load" yields word "load" and rest "".
  if (line.substr(0, prefix.size()) != prefix) return false;
  line.remove_prefix(prefix.size());
  const size_t space = line.find(' ');
  word = std::string(line.substr(0, space));
  rest = space == std::string_view::npos ? std::string() : std::string(line.substr(space + 1));
  return true;
}

}  // namespace

std::string StatusText(uint32_t code) {
  const char* name = nullptr;
  switch (code) {
    case 0xC0000005:
      name = "access violation";
      break;
    case 0xC000001D:
      name = "illegal instruction";
      break;
    case 0xC0000094:
      name = "integer division by zero";
      break;
    case 0xC00000FD:
      name = "stack overflow";
      break;
    case 0xC0000409:
      name = "stack buffer overrun";
      break;
    case 0xC0000374:
      name = "heap corruption";
      break;
    case 0xC0000135:
      name = "a DLL was not found";
      break;
    case 0xC0000139:
      name = "an entry point was not found";
      break;
    case 0x80000003:
      name = "breakpoint";
      break;
    default:
      break;
  }
  // Codes outside the table come back as bare hex, for example 0x00000001.
  return name ? Hex8(code) + " (" + name + ")" : Hex8(code);
}

CheckResult JudgeLiveStart(const std::string& output, const ChildEnd& end) {
  CheckResult result{"live_start", Verdict::kFail};
  Timings steps;
  std::string current;  // the step begun and not yet done
  std::string title;
  bool titleSeen = false;
  std::string failedStep;
  std::string failure;
  size_t start = 0;
  // Lines end at \n with a trailing \r dropped; a last line without a newline is still read
  // because stop falls back to the output's size.
  while (start < output.size()) {
    size_t stop = output.find('\n', start);
    if (stop == std::string::npos) stop = output.size();
    std::string line = output.substr(start, stop - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    start = stop + 1;
    std::string word;
    std::string rest;
    if (Split(line, "step ", word, rest)) {
      current = word;
    } else if (Split(line, "done ", word, rest)) {
      long long ms = 0;
      // Only the leading digits of rest count: "done load 125 ms" gives 125 and no digits give 0;
      // stopping once past 100000000 keeps the value far from overflow.
      for (const char c : rest) {
        if (c < '0' || c > '9') break;
        ms = ms * 10 + (c - '0');
        if (ms > 100000000) break;
      }
      steps.emplace_back(word, ms);
      // A done for a different step leaves current alone, so a hang or crash is still blamed on
      // the step that is open.
      if (word == current) current.clear();
    } else if (line.rfind("title ", 0) == 0) {
      title = line.substr(6);
      titleSeen = true;
    } else if (Split(line, "fail ", word, rest) && failedStep.empty()) {
      failedStep = word;
      failure = rest;
    }
  }
  result.Add("steps", steps);
  if (titleSeen) result.Add("title", title);

  // The checks run in order: a reported failure, a timeout (no exit code), a crash status
  // (0xC0000000 and up, or breakpoint), a nonzero code or an unfinished step, then a missing
  // title; an empty verdict means a pass. For example, code 0xC0000005 with step show open gives
  // "crashed with 0xC0000005 (access violation) in step show".
  std::string verdict;
  if (!failedStep.empty()) {
    verdict = "failed in step " + failedStep + ": " + failure;
  } else if (!end.exitCode) {
    failedStep = current.empty() ? "unknown" : current;
    verdict = "no answer within " + std::to_string(kLiveStartSeconds) + " s: the engine hangs in step " + failedStep;
  } else if (*end.exitCode >= 0xC0000000 || *end.exitCode == 0x80000003) {
    failedStep = current.empty() ? "end" : current;
    verdict = "the engine crashed with " + StatusText(*end.exitCode) + " in step " + failedStep;
  } else if (*end.exitCode != 0 || !current.empty()) {
    failedStep = current.empty() ? "end" : current;
    verdict = "the test process ended with code " + std::to_string(*end.exitCode) + " in step " + failedStep;
  } else if (!titleSeen) {
    failedStep = "read_title";
    verdict = "the test process ended without reading the page's title";
  }
  if (end.exitCode) result.Add("exit_code", Hex8(*end.exitCode));
  if (!verdict.empty()) {
    result.Add("failed_step", failedStep);
    result.detail = "the engine did not start a view: " + verdict +
                    ". The shell would fail the same way; use an engine version that starts here.";
    return result;
  }
  result.verdict = Verdict::kPass;
  // The pass message sums the reported step times; a step that began but was never done adds
  // nothing.
  long long total = 0;
  for (const auto& step : steps) total += step.second;
  result.detail = "the engine loaded, started a view, showed a test page titled \"" + title + "\" and closed it in " +
                  std::to_string(total) + " ms.";
  return result;
}

}  // namespace check
