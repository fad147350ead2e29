#pragma once
// The live start's verdict from what its child process said and how it ended. The child writes
// one line per event on its standard output:
//   step NAME          a step begins
//   done NAME MS       it ended after MS milliseconds
//   title TEXT         the title the engine reported for the test page
//   fail NAME TEXT     the step failed, and why
#include <cstdint>
#include <optional>
#include <string>

#include "check/report.h"

namespace check {

// The live start's limit: an engine that has not finished by then hangs.
inline constexpr int kLiveStartSeconds = 20;

// The title of the checker's test page; UTF-8, with a character outside ASCII on purpose.
inline constexpr char kTestPageTitle[] = "Tarnivo check page \xC3\xBC";

// How the child ended: its exit code, or nothing when it was ended at the time limit.
struct ChildEnd {
  std::optional<uint32_t> exitCode;
};

CheckResult JudgeLiveStart(const std::string& output, const ChildEnd& end);

// "0xC0000005 (access violation)" and the like for an NTSTATUS exit code.
std::string StatusText(uint32_t code);

}  // namespace check
