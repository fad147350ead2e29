#include "webview/page_text.h"

#include <windows.h>

#include "platform/text.h"

namespace webview {

std::wstring DisplayText(const std::string& message) {
  std::wstring text = platform::Widen(message);
  if (text.size() <= kDisplayLimit) return text;
  size_t keep = kDisplayLimit;
  if (IS_HIGH_SURROGATE(text[keep - 1])) --keep;  // never half a character
  text.resize(keep);
  text += L"\u2026";
  return text;
}

}  // namespace webview
