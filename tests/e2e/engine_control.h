#pragma once

#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine_record.h"
#include "wait.h"

namespace e2e {

// Hands a command (its words joined by TAB, UTF-8) to the development engine loaded in the
// process, through the engine's message-only control window; false when there is no such
// window or the message could not be delivered.
bool SendEngineCommand(DWORD processId, const std::vector<std::string>& words);

// Sends the command and waits until the engine records "done <first word>" one more time than
// before; false when it did not.
bool RunEngineCommand(DWORD processId, const EngineRecord& record, const std::vector<std::string>& words,
                      std::chrono::milliseconds timeout = kDefaultTimeout);

}  // namespace e2e
