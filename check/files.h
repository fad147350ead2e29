#pragma once
// The few file-system calls the checker makes, on wide paths.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace check {

// The checker's own executable.
std::wstring ModuleFile();

// Everything before the last backslash.
std::wstring FolderOf(const std::wstring& path);

// The absolute form of a path; the path itself when the system cannot make one.
std::wstring FullPath(const std::wstring& path);

bool IsFolder(const std::wstring& path);
bool IsFile(const std::wstring& path);

// The whole file, or nothing with `error` set to the system's error code.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::wstring& path, DWORD& error);

// Writes the bytes to a new file (replacing one); false on failure.
bool WriteWholeFile(const std::wstring& path, const std::string& bytes);

// The system's own words for an error code, as UTF-8, with the number: "text (error 2)".
std::string ErrorText(DWORD error);

}  // namespace check
