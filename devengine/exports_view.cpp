// Exports that start the engine, create and destroy views and take settings.
#include <cwchar>

#include "export_support.h"
#include "start_fault.h"

using namespace devengine;

namespace {

// Settings that have no effect here share these two helpers: the call is recorded with its value
// and nothing else happens.
void RecordFlag(const char* name, View* view, bool value) { Record(CallLine(name, view).Bool(value)); }

void RecordFolder(const char* name, View* view, const wchar_t* text) { Record(CallLine(name, view).Wide(text)); }

}  // namespace

void __cdecl wkeInitializeEx(const Settings* settings) noexcept {
  // The settings are recorded through Hex over the sizeof(Settings) bytes at the pointer, not
  // field by field.
  Record(RecordLine("wkeInitializeEx").Hex(settings, sizeof(Settings)));
  StartFault();
  // An engine slow to start (TARNIVO_ENGINE_START_DELAY_MS, for the supervisor's tests): the
  // host's window comes that much later.
  wchar_t delay[16] = {};
  // GetEnvironmentVariableW returns 0 when the variable is unset, and the needed size when 16 wide
  // characters are too few, so only 1 to 15 means the value fit with its terminator. For example,
  // "250" gives length 3 and a 250 ms sleep; text that is not a number parses as 0 and sleeps 0.
  const DWORD length = GetEnvironmentVariableW(L"TARNIVO_ENGINE_START_DELAY_MS", delay, 16);
  if (length > 0 && length < 16) {
    const unsigned long milliseconds = wcstoul(delay, nullptr, 10);
    Record(RecordLine("startdelay").Unsigned(milliseconds));
    Sleep(static_cast<DWORD>(milliseconds));
  }
  // Initialize runs only after StartFault and any delay, so the delay postpones everything the
  // engine does at start.
  Engine::Instance().Initialize();
}

View* __cdecl wkeCreateWebView() noexcept {
  View* view = Engine::Instance().CreateView();
  // The new view is recorded by its ViewToken rather than by its address.
  Record(RecordLine("wkeCreateWebView").Word("->").Word(Engine::Instance().ViewToken(view)));
  return view;
}

void __cdecl wkeDestroyWebView(View* view) noexcept {
  Record(CallLine("wkeDestroyWebView", view));
  // The call is recorded before DestroyView, while the view can still be named in the record.
  Engine::Instance().DestroyView(view);
}

void __cdecl wkeSetHandle(View* view, HWND window) noexcept {
  Record(CallLine("wkeSetHandle", view).Pointer(window));
  // When Live yields nothing, only the record is written.
  if (const auto live = Live(view)) live->SetHost(window);
}

// Pages are always drawn opaque; the flag is only recorded.
void __cdecl wkeSetTransparent(View* view, bool transparent) noexcept {
  RecordFlag("wkeSetTransparent", view, transparent);
}

void __cdecl wkeResize(View* view, int width, int height) noexcept {
  Record(CallLine("wkeResize", view).Int(width).Int(height));
  if (const auto live = Live(view)) live->Resize(width, height);
}

void __cdecl wkeSetNavigationToNewWindowEnable(View* view, bool enable) noexcept {
  RecordFlag("wkeSetNavigationToNewWindowEnable", view, enable);
}

void __cdecl wkeSetNpapiPluginsEnabled(View* view, bool enable) noexcept {
  RecordFlag("wkeSetNpapiPluginsEnabled", view, enable);
}

void __cdecl wkeSetMemoryCacheEnable(View* view, bool enable) noexcept {
  RecordFlag("wkeSetMemoryCacheEnable", view, enable);
}

void __cdecl wkeSetCspCheckEnable(View* view, bool enable) noexcept {
  RecordFlag("wkeSetCspCheckEnable", view, enable);
}

void __cdecl wkeSetCookieEnabled(View* view, bool enable) noexcept { RecordFlag("wkeSetCookieEnabled", view, enable); }

void __cdecl wkeSetLocalStorageFullPath(View* view, const wchar_t* folder) noexcept {
  RecordFolder("wkeSetLocalStorageFullPath", view, folder);
}

void __cdecl wkeSetCookieJarPath(View* view, const wchar_t* folder) noexcept {
  RecordFolder("wkeSetCookieJarPath", view, folder);
}

void __cdecl wkeSetUserAgentW(View* view, const wchar_t* userAgent) noexcept {
  RecordFolder("wkeSetUserAgentW", view, userAgent);
}
