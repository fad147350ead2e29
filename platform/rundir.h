#pragma once
// The run directory: the folder of the program's own executable, computed once at start-up.
#include <string>
#include <string_view>

namespace platform {

// Everything before the last backslash of a full module path; empty when there is none.
// UTF-8 never uses the byte 0x5C inside a multibyte character, so a plain byte search is exact.
std::string DirectoryOfPath(std::string_view modulePath);

// The form of the run directory that SetCurrentDirectory understands: a bare drive ("E:")
// would select that drive's remembered directory, so it gets its root backslash.
std::string CurrentDirectoryForm(std::string_view runDirectory);

// Computes the run directory from the executable's path and makes it the current directory.
void InitRunDirectory();

// The run directory computed by InitRunDirectory, without a trailing backslash (may be empty).
const std::string& RunDirectory();

}  // namespace platform
