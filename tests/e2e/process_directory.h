#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace e2e {

// The current directory of another 32-bit process, read from its process parameters, with the
// trailing backslash the system keeps there; nothing when it cannot be read.
std::optional<std::wstring> CurrentDirectoryOf(HANDLE process);

}  // namespace e2e
