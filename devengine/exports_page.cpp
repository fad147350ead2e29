// Exports for loading pages, moving through history, engine strings and scripts.
#include "engine_string.h"
#include "export_support.h"
#include "script_stub.h"
#include "text.h"

using namespace devengine;

namespace {

// What wkeGlobalExec hands out: never dereferenced by anyone, only needs to be non-null.
int g_execState = 0;

// The top-level window around the view's host window as it is when a page is asked for:
// "host <visible> <left> <top>", so a test can tell what the user could see at that moment.
// Nothing when the view has no host window.
void RecordHost(HWND host) {
  const HWND top = host == nullptr ? nullptr : GetAncestor(host, GA_ROOT);
  RECT box{};
  if (top == nullptr || !GetWindowRect(top, &box)) return;
  Record(RecordLine("host").Bool(IsWindowVisible(top) != FALSE).Int(box.left).Int(box.top));
}

}  // namespace

void __cdecl wkeLoadURLW(View* view, const wchar_t* url) noexcept {
  Record(CallLine("wkeLoadURLW", view).Wide(url));
  if (const auto live = Live(view)) {
    RecordHost(live->Host());
    live->Load(url == nullptr ? "" : WideToUtf8(url), kOther, true);
  }
}

bool __cdecl wkeGoBack(View* view) noexcept {
  const auto live = Live(view);
  const bool moved = live && live->GoBack();
  Record(CallLine("wkeGoBack", view).Word("->").Bool(moved));
  return moved;
}

bool __cdecl wkeGoForward(View* view) noexcept {
  const auto live = Live(view);
  const bool moved = live && live->GoForward();
  Record(CallLine("wkeGoForward", view).Word("->").Bool(moved));
  return moved;
}

void __cdecl wkeReload(View* view) noexcept {
  Record(CallLine("wkeReload", view));
  if (const auto live = Live(view)) live->Reload();
}

// Not recorded: hosts read every string of every notification.
const wchar_t* __cdecl wkeGetStringW(EngineString* string) noexcept {
  return string == nullptr ? L"" : string->text.c_str();
}

void __cdecl wkeSetStringW(EngineString* string, const wchar_t* text, size_t length) noexcept {
  Record(RecordLine("wkeSetStringW").Pointer(string).Wide(text, length).Unsigned(length));
  if (string == nullptr) return;
  if (text == nullptr) {
    string->text.clear();
  } else {
    string->text.assign(text, length);
  }
}

JsValue __cdecl wkeRunJSW(View* view, const wchar_t* script) noexcept {
  Record(CallLine("wkeRunJSW", view).Wide(script));
  const auto live = Live(view);
  const std::string text = ScriptResultText(script == nullptr ? "" : WideToUtf8(script), live && live->HasJQuery());
  return Engine::Instance().Scripts().Intern(Utf8ToWide(text));
}

JsExecState __cdecl wkeGlobalExec(View* view) noexcept {
  Record(CallLine("wkeGlobalExec", view));
  return &g_execState;
}

const wchar_t* __cdecl jsToStringW(JsExecState, JsValue value) noexcept {
  const wchar_t* text = Engine::Instance().Scripts().Text(value);
  Record(RecordLine("jsToStringW").Wide(text));
  return text;
}
