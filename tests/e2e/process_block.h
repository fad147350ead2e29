#pragma once
// What the tests read from another 32-bit process's own block (its PEB) from outside.
#include <windows.h>

#include <optional>
#include <string>

namespace e2e {

// The current directory of the process, read from its process parameters, with the trailing
// backslash the system keeps there; nothing when it cannot be read.
std::optional<std::wstring> CurrentDirectoryOf(HANDLE process);

// The system (ANSI) code page the process runs with; nothing when it cannot be read.
std::optional<unsigned> AnsiCodePageOf(HANDLE process);

}  // namespace e2e
