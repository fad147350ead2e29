#include "webview/defaults.h"

#include "platform/modal.h"
#include "platform/text.h"
#include "webview/binding.h"
#include "webview/dialogs.h"
#include "webview/host.h"
#include "webview/jquery.h"
#include "webview/page_text.h"

namespace webview {
namespace {

// Runs the jQuery check and, when the page has none, appends the script that loads it.
void EnsureJquery(engine::View view) {
  const engine::JsValue value = ENGINE(wkeRunJSW)(view, kJqueryCheckScript);
  const engine::ExecState state = ENGINE(wkeGlobalExec)(view);
  const wchar_t* text = ENGINE(jsToStringW)(state, value);
  if (ShowsJquery(text ? platform::Narrow(text) : std::string())) return;
  ENGINE(wkeRunJSW)(view, kJqueryInjectScript);
}

// Writes a prompt's reply into the engine's result string; a null one gets nothing.
void WriteReply(engine::String reply, const std::string& text) {
  if (!reply) return;
  const std::wstring wide = platform::Widen(text);
  ENGINE(wkeSetStringW)(reply, wide.c_str(), wide.size());
}

}  // namespace

const wchar_t* EngineText::Wide() const { return handle ? ENGINE(wkeGetStringW)(handle) : nullptr; }

std::string EngineText::Text() const {
  const wchar_t* wide = Wide();
  return wide ? platform::Narrow(wide) : std::string();
}

void Answer(Host&, const DocumentReadyArgs&) {}

// The property keeps the title; the main window's caption stays empty.
void Answer(Host& host, const TitleChangedArgs& args) { host.SetTitle(args.title.Text()); }

void Answer(Host& host, const UrlChangedArgs& args) { host.SetAddress(args.url.Text()); }

// Every navigation proceeds.
bool Answer(Host&, const NavigationArgs&) { return true; }

// A page meant for a new window opens in this same view.
engine::View Answer(Host& host, const NewWindowArgs&) { return host.EngineView(); }

void Answer(Host& host, const LoadFinishedArgs&) {
  if (const engine::View view = host.EngineView()) EnsureJquery(view);
}

void Answer(Host&, const ConsoleArgs&) {}

// Once closing has begun, a page's boxes answer at once as if cancelled, so that a page raising
// boxes cannot keep the window open. The box shows no more of a text than kDisplayLimit, so no
// more is read.
void Answer(Host&, const AlertArgs& args) {
  if (!platform::Closing()) ShowAlert(DisplayText(args.message.Wide()));
}

bool Answer(Host&, const ConfirmArgs& args) {
  return !platform::Closing() && ShowConfirm(DisplayText(args.message.Wide()));
}

// OK writes the typed text; Cancel leaves the engine's reply untouched. The engine is told the
// prompt was accepted either way, as when its box is cancelled.
bool Answer(Host&, const PromptArgs& args) {
  if (platform::Closing()) return true;
  const std::wstring message = DisplayText(args.message.Wide());
  if (auto typed = ShowPrompt(message, CutText(args.defaultValue.Wide()))) WriteReply(args.reply.handle, *typed);
  return true;
}

// Downloads are refused.
bool Answer(Host&, const DownloadArgs&) { return false; }

// Requests go ahead unchanged.
bool Answer(Host&, const UrlBeginArgs&) { return false; }

void Answer(Host&, const UrlEndArgs&) {}

}  // namespace webview
