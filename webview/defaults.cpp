// What the web view answers a page when the program's handlers leave a notification alone.
#include <utility>

#include "platform/modal.h"
#include "platform/text.h"
#include "webview/binding.h"
#include "webview/dialogs.h"
#include "webview/host.h"
#include "webview/jquery.h"
#include "webview/page_text.h"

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

// Writes a prompt's answer into the engine's result string; a null one gets nothing.
void WriteReply(engine::String reply, const std::string& text) {
  if (!reply) return;
  const std::wstring wide = platform::Widen(text);
  ENGINE(wkeSetStringW)(reply, wide.c_str(), wide.size());
}

// A page box's answer once closing has begun: the cancel answer, at once and without a box,
// so that a page raising boxes cannot keep the window open. False when not closing.
bool AnswerWhileClosing(Notification& n) {
  if (!platform::Closing()) return false;
  // Alert: nothing to answer; confirm: Cancel; prompt: accepted with the result untouched,
  // as when its box is cancelled.
  n.answer = n.id == kPrompt;
  return true;
}

}  // namespace

const char* const kNotificationEvents[kNotificationCount] = {
#define TARNIVO_NOTIFICATION_EVENT(P, name, event, ...) event,
    TARNIVO_NOTIFICATIONS(TARNIVO_NOTIFICATION_EVENT, _)
#undef TARNIVO_NOTIFICATION_EVENT
};

const wchar_t* EngineText::Wide() const { return handle ? ENGINE(wkeGetStringW)(handle) : nullptr; }

std::string EngineText::Text() const {
  const wchar_t* wide = Wide();
  return wide ? platform::Narrow(wide) : std::string();
}

Notification* CurrentNotification() { return g_current; }

void Host::Notify(Notification& notification) {
  Notification* outer = std::exchange(g_current, &notification);
  Raise(kNotificationEvents[notification.id]);
  g_current = outer;
  ApplyDefault(notification);
}

void Host::ApplyDefault(Notification& n) {
  switch (n.id) {
    case kTitleChanged:
      m_title = std::get<TitleChangedArgs>(n.args).title.Text();  // the main window's caption stays
      return;
    case kUrlChanged:
      m_url = std::get<UrlChangedArgs>(n.args).url.Text();
      return;
    case kLoadFinished:
      if (m_view) EnsureJquery(m_view);
      return;
    case kAlert:
    case kConfirm:
    case kPrompt:
      if (AnswerWhileClosing(n)) return;
      break;
    default:
      break;
  }
  if (n.id == kPrompt) {
    const PromptArgs& prompt = std::get<PromptArgs>(n.args);
    if (n.answered) {
      if (n.answer) WriteReply(prompt.reply.handle, n.answerText);
      return;
    }
    // OK writes the typed text; Cancel leaves the engine's answer untouched. The engine is
    // told the prompt was accepted either way.
    // The box shows no more of either text than kDisplayLimit, so no more is read.
    const std::wstring message = DisplayText(prompt.message.Wide());
    if (auto typed = ShowPrompt(message, CutText(prompt.defaultValue.Wide()))) WriteReply(prompt.reply.handle, *typed);
    n.answer = true;
    return;
  }
  if (n.answered) return;
  switch (n.id) {
    case kNavigation:
    case kNewWindow:
      n.answer = true;  // every navigation proceeds; a new window opens in this view
      return;
    case kAlert:
      ShowAlert(DisplayText(std::get<AlertArgs>(n.args).message.Wide()));
      return;
    case kConfirm:
      n.answer = ShowConfirm(DisplayText(std::get<ConfirmArgs>(n.args).message.Wide()));
      return;
    default:
      n.answer = false;  // downloads refused, requests unchanged, the rest needs no answer
      return;
  }
}

}  // namespace webview
