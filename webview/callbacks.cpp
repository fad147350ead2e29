#include "webview/callbacks.h"

#include <exception>
#include <string>

#include "platform/fatal.h"
#include "platform/modal.h"
#include "platform/text.h"
#include "webview/binding.h"
#include "webview/webview.h"

namespace webview {
namespace {

std::string Text(engine::String s) {
  if (!s) return {};
  const wchar_t* text = ENGINE(wkeGetStringW)(s);
  return text ? platform::Narrow(text) : std::string();
}

std::string Number(long long n) { return std::to_string(n); }

std::string Pointer(const void* p) { return Number(static_cast<long long>(reinterpret_cast<uintptr_t>(p))); }

// Raises one notification for the view's control and returns its answer. A box or a handler
// may run a nested message loop here, so window destruction waits until this returns; and no
// exception may travel back into the engine.
bool Raise(engine::View view, NotificationId id, std::vector<std::string> values, engine::String reply = nullptr) {
  WebView* control = WebView::FromView(view);
  if (!control) return false;
  platform::ModalScope modal;
  try {
    Notification notification;
    notification.id = id;
    notification.values = std::move(values);
    notification.reply = reply;
    control->Notify(notification);
    return notification.answer;
  } catch (const std::exception& e) {
    TARNIVO_FATAL(e.what(), "WEB");
  }
}

void __cdecl OnDocumentReady(engine::View view, void*, engine::FrameHandle frame) {
  Raise(view, kDocumentReady, {Pointer(frame)});
}

void __cdecl OnTitleChanged(engine::View view, void*, engine::String title) {
  Raise(view, kTitleChanged, {Text(title)});
}

void __cdecl OnUrlChanged(engine::View view, void*, engine::FrameHandle frame, engine::String url) {
  Raise(view, kUrlChanged, {Text(url), Pointer(frame)});
}

bool __cdecl OnNavigation(engine::View view, void*, int type, engine::String url) {
  return Raise(view, kNavigation, {Number(type), Text(url)});
}

engine::View __cdecl OnCreateView(engine::View view, void*, int type, engine::String url,
                                  const engine::WindowFeatures*) {
  // Serving a new window means loading its page in this same view.
  return Raise(view, kNewWindow, {Number(type), Text(url)}) ? view : nullptr;
}

void __cdecl OnLoadingFinish(engine::View view, void*, engine::String url, int result, engine::String reason) {
  Raise(view, kLoadFinished, {Text(url), Number(result), Text(reason)});
}

void __cdecl OnConsole(engine::View view, void*, int level, engine::String message, engine::String source,
                       unsigned line, engine::String stack) {
  Raise(view, kConsole, {Number(level), Number(line), Text(message), Text(source), Text(stack)});
}

void __cdecl OnAlert(engine::View view, void*, engine::String message) { Raise(view, kAlert, {Text(message)}); }

bool __cdecl OnConfirm(engine::View view, void*, engine::String message) {
  return Raise(view, kConfirm, {Text(message)});
}

bool __cdecl OnPrompt(engine::View view, void*, engine::String message, engine::String defaultValue,
                      engine::String result) {
  return Raise(view, kPrompt, {Text(message), Text(defaultValue)}, result);
}

bool __cdecl OnDownload(engine::View view, void*, const char* url) { return Raise(view, kDownload, {url ? url : ""}); }

bool __cdecl OnLoadUrlBegin(engine::View view, void*, const char* url, engine::NetJob job) {
  return Raise(view, kUrlBegin, {url ? url : "", Pointer(job)});
}

void __cdecl OnLoadUrlEnd(engine::View view, void*, const char* url, engine::NetJob job, void* data, int length) {
  Raise(view, kUrlEnd, {url ? url : "", Pointer(job), Pointer(data), Number(length)});
}

}  // namespace

void __cdecl OnPaintUpdated(engine::View, void* param, HDC, int x, int y, int cx, int cy) {
  const RECT rc{x, y, x + cx, y + cy};
  InvalidateRect(static_cast<HWND>(param), &rc, FALSE);
}

void RegisterCallbacks(engine::View view) {
  ENGINE(wkeOnDocumentReady2)(view, OnDocumentReady, nullptr);
  ENGINE(wkeOnTitleChanged)(view, OnTitleChanged, nullptr);
  ENGINE(wkeOnURLChanged2)(view, OnUrlChanged, nullptr);
  ENGINE(wkeOnNavigation)(view, OnNavigation, nullptr);
  ENGINE(wkeOnCreateView)(view, OnCreateView, nullptr);
  ENGINE(wkeOnLoadingFinish)(view, OnLoadingFinish, nullptr);
  ENGINE(wkeOnConsole)(view, OnConsole, nullptr);
  ENGINE(wkeOnAlertBox)(view, OnAlert, nullptr);
  ENGINE(wkeOnConfirmBox)(view, OnConfirm, nullptr);
  ENGINE(wkeOnPromptBox)(view, OnPrompt, nullptr);
  ENGINE(wkeOnDownload)(view, OnDownload, nullptr);
  ENGINE(wkeOnLoadUrlBegin)(view, OnLoadUrlBegin, nullptr);
  ENGINE(wkeOnLoadUrlEnd)(view, OnLoadUrlEnd, nullptr);
}

}  // namespace webview
