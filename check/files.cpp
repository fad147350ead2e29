/*
 * Wraps the checker's file-system work on wide paths: finding its own executable, normalising
 * folder paths, testing what a path names, reading and writing whole files, and turning error
 * codes into text. ReadWholeFile reports failures through its error argument, which callers pass
 * to ErrorText.
 */
#include "check/files.h"

#include <algorithm>

#include "platform/handles.h"
#include "platform/text.h"

namespace check {
namespace {

// The largest engine file read whole; real engines are some tens of MiB.
constexpr LONGLONG kMaxFileBytes = 512LL * 1024 * 1024;

}  // namespace

std::wstring ModuleFile() {
  // Grow the buffer until the whole path fits: a cut path would name the wrong folder.
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    // A result equal to the buffer size means the path was cut. The buffer doubles from MAX_PATH
    // (260, 520, … 33280) and gives up once it is 32768 or more and still too small.
    if (n < buffer.size()) return buffer.substr(0, n);
    if (buffer.size() >= 32768) return {};
    buffer.resize(buffer.size() * 2);
  }
}

std::wstring FolderOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  // A path without a separator gives an empty folder, and C:\x.exe gives C: without the backslash.
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

std::wstring FullPath(const std::wstring& path) {
  const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return path;
  std::wstring full(needed, L'\0');
  const DWORD n = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
  // A second result at or above needed means the answer changed between the calls, as when the
  // current directory moves; the path is then returned unchanged.
  if (n == 0 || n >= needed) return path;
  full.resize(n);
  // A root keeps its backslash ("C:\"); any other folder is named without one.
  while (full.size() > 3 && (full.back() == L'\\' || full.back() == L'/')) full.pop_back();
  return full;
}

bool IsFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::wstring& path, DWORD& error) {
  // Shares read and delete but not write, so opening fails while another handle holds the file
  // open for writing.
  const platform::UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    error = GetLastError();
    return std::nullopt;
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size)) {
    error = GetLastError();
    return std::nullopt;
  }
  if (size.QuadPart > kMaxFileBytes) {
    error = ERROR_FILE_TOO_LARGE;
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size.QuadPart));
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD read = 0;
    // ReadFile takes a DWORD count, so reads go in pieces of at most 16 MiB.
    const auto chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1 << 24));
    if (!ReadFile(file.get(), bytes.data() + done, chunk, &read, nullptr)) {
      error = GetLastError();
      return std::nullopt;
    }
    if (read == 0) break;  // the file shrank meanwhile
    done += read;
  }
  bytes.resize(done);
  return bytes;
}

bool WriteWholeFile(const std::wstring& path, const std::string& bytes) {
  const platform::UniqueHandle file(
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  DWORD written = 0;
  // True only when one WriteFile call wrote every byte. CREATE_ALWAYS has already emptied any old
  // file, so on failure it holds only what was written.
  return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

std::string ErrorText(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD n =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring words = n > 0 && text != nullptr ? std::wstring(text, n) : L"";
  if (text != nullptr) LocalFree(text);
  // Trailing line breaks, spaces and periods are dropped so the text fits inside a sentence. A
  // message ending ".\r\n" for code 5 becomes that message plus " (error 5)". With no system text,
  // just "error 5" is returned.
  while (!words.empty() &&
         (words.back() == L'\n' || words.back() == L'\r' || words.back() == L' ' || words.back() == L'.')) {
    words.pop_back();
  }
  const std::string number = "error " + std::to_string(error);
  return words.empty() ? number : platform::Narrow(words) + " (" + number + ")";
}

}  // namespace check
