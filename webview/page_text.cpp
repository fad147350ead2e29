#include "webview/page_text.h"

#include "platform/text.h"

namespace webview {

std::wstring DisplayText(const std::string& message) {
  std::wstring text = platform::Widen(message);
  if (text.size() <= kDisplayLimit) return text;
  size_t keep = kDisplayLimit;
  const wchar_t last = text[keep - 1];
  if (last >= 0xD800 && last <= 0xDBFF) --keep;  // never half a character
  text.resize(keep);
  text += L"\u2026";
  return text;
}

}  // namespace webview
