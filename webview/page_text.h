#pragma once
// A page's text as a box shows it. The engine's texts may be of any length, so only as much of
// them is read as a box shows.
#include <cstddef>
#include <string>

namespace webview {

// The longest page text a box shows, in UTF-16 units; a longer one is cut.
inline constexpr size_t kDisplayLimit = 4096;

// A page's message for a box: at most kDisplayLimit UTF-16 units of it, never half a
// character, and "…" after a cut one. Null is empty. Reads no further than the limit.
std::wstring DisplayText(const wchar_t* message);

// The same cut without the mark, for a text the user may take over as it stands (a prompt's
// default value).
std::wstring CutText(const wchar_t* text);

}  // namespace webview
