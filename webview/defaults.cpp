// What the web view answers a page when the program's handlers leave a notification alone.
#include <utility>

#include "platform/text.h"
#include "webview/binding.h"
#include "webview/dialogs.h"
#include "webview/jquery.h"
#include "webview/webview.h"

namespace webview {
namespace {

Notification* g_current = nullptr;

// Runs the jQuery check and, when the page has none, appends the script that loads it.
void EnsureJquery(engine::View view) {
  const engine::JsValue value = ENGINE(wkeRunJSW)(view, kJqueryCheckScript);
  const engine::ExecState state = ENGINE(wkeGlobalExec)(view);
  const wchar_t* text = ENGINE(jsToStringW)(state, value);
  if (ShowsJquery(text ? platform::Narrow(text) : std::string())) return;
  ENGINE(wkeRunJSW)(view, kJqueryInjectScript);
}

void WriteReply(void* reply, const std::string& text) {
  const std::wstring wide = platform::Widen(text);
  ENGINE(wkeSetStringW)(static_cast<engine::String>(reply), wide.c_str(), wide.size());
}

}  // namespace

const char* const kNotificationEvents[kNotificationCount] = {
    "documentready", "titlechanged", "urlchanged", "navigation", "newwindow", "loadfinished", "console",
    "alert",         "confirm",      "prompt",     "download",   "urlbegin",  "urlend"};

Notification* CurrentNotification() { return g_current; }

void WebView::Notify(Notification& notification) {
  Notification* outer = std::exchange(g_current, &notification);
  Raise(kNotificationEvents[notification.id]);
  g_current = outer;
  ApplyDefault(notification);
}

void WebView::ApplyDefault(Notification& n) {
  const auto& v = n.values;
  switch (n.id) {
    case kTitleChanged:
      m_title = v[0];  // the main window's caption stays as it is
      return;
    case kUrlChanged:
      m_url = v[0];
      return;
    case kLoadFinished:
      if (m_view) EnsureJquery(m_view);
      return;
    case kPrompt:
      if (n.answered) {
        if (n.answer) WriteReply(n.reply, n.answerText);
        return;
      }
      // OK writes the typed text; Cancel leaves the engine's answer untouched. The engine is
      // told the prompt was accepted either way.
      if (auto typed = ShowPrompt(v[0], v[1])) WriteReply(n.reply, *typed);
      n.answer = true;
      return;
    default:
      break;
  }
  if (n.answered) return;
  switch (n.id) {
    case kNavigation:
    case kNewWindow:
      n.answer = true;  // every navigation proceeds; a new window opens in this view
      return;
    case kAlert:
      ShowAlert(v[0]);
      return;
    case kConfirm:
      n.answer = ShowConfirm(v[0]);
      return;
    default:
      n.answer = false;  // downloads refused, requests unchanged, the rest needs no answer
      return;
  }
}

}  // namespace webview
