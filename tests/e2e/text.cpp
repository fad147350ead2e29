/*
 * Converts text between UTF-8 and UTF-16 through Win32 and compares wide strings
 * case-insensitively by ordinal; each conversion asks for the needed length first, then fills a
 * buffer of exactly that size.
 */
#include "text.h"

#include <windows.h>

#include <stdexcept>

namespace e2e {

std::wstring Widen(std::string_view utf8) {
  // Empty input returns early, since a zero length from the sizing call would otherwise read as
  // failure.
  if (utf8.empty()) {
    return {};
  }
  const int size = static_cast<int>(utf8.size());
  // MB_ERR_INVALID_CHARS makes invalid bytes fail with zero instead of being replaced.
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
  if (length <= 0) {
    throw std::runtime_error("text is not valid UTF-8");
  }
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), length);
  return wide;
}

std::string Narrow(std::wstring_view wide) {
  if (wide.empty()) {
    return {};
  }
  const int size = static_cast<int>(wide.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) {
    throw std::runtime_error("text cannot be converted to UTF-8");
  }
  std::string utf8(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

bool EqualsIgnoringCase(std::wstring_view a, std::wstring_view b) {
  // Explicit lengths mean the views need no terminating null.
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

}  // namespace e2e
