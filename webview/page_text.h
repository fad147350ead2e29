#pragma once
// A page's text as a box shows it.
#include <cstddef>
#include <string>

namespace webview {

// The longest page text a box shows, in UTF-16 units; a longer one is cut and ends in "…".
inline constexpr size_t kDisplayLimit = 4096;

// A page's message as UTF-16, cut to kDisplayLimit (never inside a surrogate pair).
std::wstring DisplayText(const std::string& message);

}  // namespace webview
