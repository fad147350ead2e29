#pragma once
// The live start: the checker starts itself as a child process that loads the engine the way
// the shell does and shows a test page, so that a crash or a hang of the engine ends only that
// child.
#include <string>

#include "check/report.h"

namespace check {

// live_start: runs the child on the folder's node.dll and judges how it went.
CheckResult CheckLiveStart(const std::wstring& folder);

// The child's side (TarnivoCheck.exe --live-start-child ENGINE PAGE); returns its exit code.
int RunLiveStartChild(const std::wstring& engine, const std::wstring& page);

}  // namespace check
