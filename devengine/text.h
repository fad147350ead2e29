#pragma once
// Text conversions used at the engine's edges: UTF-8 inside, UTF-16 at the binary interface.
#include <string>
#include <string_view>

namespace devengine {

// Converts UTF-16 to UTF-8; unpaired surrogates become U+FFFD.
std::string WideToUtf8(std::wstring_view text);

// Converts UTF-8 to UTF-16; malformed bytes become U+FFFD, one per bad byte.
std::wstring Utf8ToWide(std::string_view text);

// Appends one code point as UTF-8; invalid code points are written as U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

// Lower-cases ASCII letters only: tag names, schemes and keywords are ASCII.
std::string ToLowerAscii(std::string_view text);

// True when needle occurs in haystack, ignoring ASCII case.
bool ContainsNoCase(std::string_view haystack, std::string_view needle);

}  // namespace devengine
