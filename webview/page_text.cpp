#include "webview/page_text.h"

#include <wchar.h>

namespace webview {
namespace {

// The first kDisplayLimit units at most, never ending in the first half of a surrogate pair;
// `cut` tells whether anything was left out.
std::wstring Leading(const wchar_t* text, bool& cut) {
  cut = false;
  if (!text) return {};
  size_t keep = wcsnlen(text, kDisplayLimit + 1);
  if (keep <= kDisplayLimit) return std::wstring(text, keep);
  cut = true;
  keep = kDisplayLimit;
  const wchar_t last = text[keep - 1];
  if (last >= 0xD800 && last <= 0xDBFF) --keep;
  return std::wstring(text, keep);
}

}  // namespace

std::wstring DisplayText(const wchar_t* message) {
  bool cut = false;
  std::wstring text = Leading(message, cut);
  if (cut) text += L"\u2026";
  return text;
}

std::wstring CutText(const wchar_t* text) {
  bool cut = false;
  return Leading(text, cut);
}

}  // namespace webview
