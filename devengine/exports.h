/*
 * Declares the engine's exported C functions with the devengine types from abi.h. Each function
 * looks up the view behind its handle and does nothing for a dead one. Most also append a line to
 * the call record. Key, wheel and context-menu calls are recorded and answered false. Loads,
 * strings and scripts go through the view, EngineString and the engine's script results.
 */
#pragma once
// The exported functions, declared once so that every definition is checked against them.
// All are __cdecl with undecorated names (node.def lists them); none lets an exception out.
#include "abi.h"

extern "C" {

// Start-up and views.
void __cdecl wkeInitializeEx(const devengine::Settings* settings) noexcept;
devengine::View* __cdecl wkeCreateWebView() noexcept;
void __cdecl wkeDestroyWebView(devengine::View* view) noexcept;
void __cdecl wkeSetHandle(devengine::View* view, HWND window) noexcept;
void __cdecl wkeSetTransparent(devengine::View* view, bool transparent) noexcept;
void __cdecl wkeResize(devengine::View* view, int width, int height) noexcept;
void __cdecl wkeSetNavigationToNewWindowEnable(devengine::View* view, bool enable) noexcept;
void __cdecl wkeSetNpapiPluginsEnabled(devengine::View* view, bool enable) noexcept;
void __cdecl wkeSetMemoryCacheEnable(devengine::View* view, bool enable) noexcept;
void __cdecl wkeSetCspCheckEnable(devengine::View* view, bool enable) noexcept;
void __cdecl wkeSetCookieEnabled(devengine::View* view, bool enable) noexcept;
void __cdecl wkeSetLocalStorageFullPath(devengine::View* view, const wchar_t* folder) noexcept;
void __cdecl wkeSetCookieJarPath(devengine::View* view, const wchar_t* folder) noexcept;
void __cdecl wkeSetUserAgentW(devengine::View* view, const wchar_t* userAgent) noexcept;

// Painting and input.
void __cdecl wkeRepaintIfNeeded(devengine::View* view) noexcept;
// Null for a destroyed or unknown view.
HDC __cdecl wkeGetViewDC(devengine::View* view) noexcept;
// These three only record the call and always return false.
bool __cdecl wkeFireKeyDownEvent(devengine::View* view, unsigned virtualKey, unsigned flags, bool systemKey) noexcept;
bool __cdecl wkeFireKeyUpEvent(devengine::View* view, unsigned virtualKey, unsigned flags, bool systemKey) noexcept;
bool __cdecl wkeFireKeyPressEvent(devengine::View* view, unsigned charCode, unsigned flags, bool systemKey) noexcept;
// A button-down message may first run an armed fault or modal loop, and the result comes from the
// view's OnMouse.
bool __cdecl wkeFireMouseEvent(devengine::View* view, unsigned message, int x, int y, unsigned flags) noexcept;
// Always returns false.
bool __cdecl wkeFireMouseWheelEvent(devengine::View* view, int x, int y, int delta, unsigned flags) noexcept;
// May run an armed fault or modal loop, then returns false.
bool __cdecl wkeFireContextMenuEvent(devengine::View* view, int x, int y, unsigned flags) noexcept;
// Handles only WM_SETCURSOR, storing TRUE through result when it is not null; every other message
// returns false.
bool __cdecl wkeFireWindowsMessage(devengine::View* view, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   LRESULT* result) noexcept;
void __cdecl wkeSetFocus(devengine::View* view) noexcept;
void __cdecl wkeKillFocus(devengine::View* view) noexcept;
// Always the same rectangle, {10, 20, 2, 16}.
devengine::Rect __cdecl wkeGetCaretRect(devengine::View* view) noexcept;

// Pages, strings and scripts.
void __cdecl wkeLoadURLW(devengine::View* view, const wchar_t* url) noexcept;
// False when the view is dead or the history cannot move; the outcome is recorded after "->".
bool __cdecl wkeGoBack(devengine::View* view) noexcept;
bool __cdecl wkeGoForward(devengine::View* view) noexcept;
void __cdecl wkeReload(devengine::View* view) noexcept;
// L"" for a null string; otherwise the pointer stays valid only as long as the EngineString.
const wchar_t* __cdecl wkeGetStringW(devengine::EngineString* string) noexcept;
// Copies exactly length characters; a null text empties the string.
void __cdecl wkeSetStringW(devengine::EngineString* string, const wchar_t* text, size_t length) noexcept;
// The result is the script's answer text interned in the engine's ScriptResults.
devengine::JsValue __cdecl wkeRunJSW(devengine::View* view, const wchar_t* script) noexcept;
// Returns the same non-null address for every view.
devengine::JsExecState __cdecl wkeGlobalExec(devengine::View* view) noexcept;
// Ignores the state and looks up the value's text in ScriptResults.
const wchar_t* __cdecl jsToStringW(devengine::JsExecState state, devengine::JsValue value) noexcept;

// Notification registrations: (view, handler, param); a null handler unregisters.
void __cdecl wkeOnPaintUpdated(devengine::View* view, devengine::PaintUpdatedHandler handler, void* param) noexcept;
void __cdecl wkeOnDocumentReady2(devengine::View* view, devengine::DocumentReadyHandler handler, void* param) noexcept;
void __cdecl wkeOnTitleChanged(devengine::View* view, devengine::TitleChangedHandler handler, void* param) noexcept;
void __cdecl wkeOnURLChanged2(devengine::View* view, devengine::UrlChangedHandler handler, void* param) noexcept;
void __cdecl wkeOnNavigation(devengine::View* view, devengine::NavigationHandler handler, void* param) noexcept;
void __cdecl wkeOnCreateView(devengine::View* view, devengine::CreateViewHandler handler, void* param) noexcept;
void __cdecl wkeOnLoadingFinish(devengine::View* view, devengine::LoadingFinishHandler handler, void* param) noexcept;
void __cdecl wkeOnConsole(devengine::View* view, devengine::ConsoleHandler handler, void* param) noexcept;
void __cdecl wkeOnAlertBox(devengine::View* view, devengine::AlertHandler handler, void* param) noexcept;
void __cdecl wkeOnConfirmBox(devengine::View* view, devengine::ConfirmHandler handler, void* param) noexcept;
void __cdecl wkeOnPromptBox(devengine::View* view, devengine::PromptHandler handler, void* param) noexcept;
void __cdecl wkeOnDownload(devengine::View* view, devengine::DownloadHandler handler, void* param) noexcept;
void __cdecl wkeOnLoadUrlBegin(devengine::View* view, devengine::LoadUrlBeginHandler handler, void* param) noexcept;
void __cdecl wkeOnLoadUrlEnd(devengine::View* view, devengine::LoadUrlEndHandler handler, void* param) noexcept;

}  // extern "C"
