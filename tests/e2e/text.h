#pragma once

#include <string>
#include <string_view>

namespace e2e {

// UTF-8 to UTF-16, for every text handed to a wide Win32 call; throws on invalid input.
std::wstring Widen(std::string_view utf8);

// UTF-16 to UTF-8, for messages and for comparing with the engine's record.
std::string Narrow(std::wstring_view wide);

// Case-insensitive comparison, as the system compares file paths and variable names.
bool EqualsIgnoringCase(std::wstring_view a, std::wstring_view b);

}  // namespace e2e
