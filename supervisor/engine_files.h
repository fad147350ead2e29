#pragma once
// The files beside the shell that the supervisor looks at: the engine library for the
// heartbeat, and the engine check that tells a broken engine from an outside kill.
#include <string>

#include "heartbeat.h"
#include "policy.h"

namespace supervisor {

// Size, SHA-256 and file version of the engine library at `path`.
EngineFile ReadEngineFile(const std::wstring& path);

struct CheckResult {
  CheckOutcome outcome = CheckOutcome::Unavailable;
  std::string summary;  // one line for the log and the event
};

// Runs `checker --json FOLDER` without a window and waits up to 30 s: exit code 0 passed, 1 a
// check failed; a missing checker, a usage error, any other code or no end in time is
// Unavailable, and says why.
CheckResult RunEngineCheck(const std::wstring& checker, const std::wstring& folder);

}  // namespace supervisor
