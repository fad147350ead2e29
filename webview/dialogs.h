#pragma once
// The boxes that answer a page's alert, confirm and prompt. None has an owner window, so the
// main window stays usable while one is open.
#include <optional>
#include <string>

namespace webview {

extern const wchar_t kAlertCaption[];
extern const wchar_t kConfirmCaption[];

// The texts come as the box shows them (see page_text.h).

// An information box with OK.
void ShowAlert(const std::wstring& message);

// A question box with OK and Cancel; true for OK.
bool ShowConfirm(const std::wstring& message);

// The input box; the typed text after OK (or Enter in the edit box), nothing after Cancel or
// the close button.
std::optional<std::string> ShowPrompt(const std::wstring& message, const std::wstring& defaultValue);

}  // namespace webview
