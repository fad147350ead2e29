#pragma once
// The engine library's binary interface, as the shell calls it: every export is __cdecl with
// an undecorated name, bool is the one-byte C++ bool, script values are 64-bit integers.
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "webview/notification_list.h"

namespace engine {

struct ViewObject;
struct StringObject;
using View = ViewObject*;      // an engine view
using String = StringObject*;  // an engine-owned string, valid during one notification
using ExecState = void*;
using FrameHandle = void*;
using NetJob = void*;
using JsValue = int64_t;  // returned in EDX:EAX

struct Rect {
  int x, y, w, h;
};

// The start-up settings record.
struct Settings {
  int32_t proxyType;
  char proxyHost[100];
  uint16_t proxyPort;
  char proxyUser[50];
  char proxyPassword[50];
  uint8_t padding[2];
  uint32_t mask;
};
static_assert(sizeof(Settings) == 212, "the engine reads exactly 212 bytes");
static_assert(offsetof(Settings, proxyPort) == 104 && offsetof(Settings, proxyUser) == 106 &&
                  offsetof(Settings, proxyPassword) == 156 && offsetof(Settings, mask) == 208,
              "field offsets are fixed by the engine");

struct WindowFeatures {
  int x, y, width, height;
  bool menuBarVisible, statusBarVisible, toolBarVisible, locationBarVisible, scrollbarsVisible, resizable, fullscreen;
};

// The paint handler; the page notifications' handler types come from their list.
using PaintUpdated = void(__cdecl*)(View, void*, HDC, int, int, int, int);

// Each notification's handler type, <name>Handler: the view and the registration's parameter
// come first.
#define TARNIVO_HANDLER_TYPE(P, name, event, registration, answer, fallback, ...) \
  using name##Handler = answer(__cdecl*)(View, void*, TARNIVO_EACH(TARNIVO_FIELD_TYPE, TARNIVO_COMMA, __VA_ARGS__));
TARNIVO_NOTIFICATIONS(TARNIVO_HANDLER_TYPE, _)
#undef TARNIVO_HANDLER_TYPE

// A registration export's row of the export list below.
#define TARNIVO_REGISTRATION_EXPORT(X, name, event, registration, ...) \
  X(registration, void, (View, name##Handler, void*))

// Every export the shell uses: name, return type, parameter list.
#define TARNIVO_ENGINE_EXPORTS(X)                                              \
  X(wkeInitializeEx, void, (const Settings*))                                  \
  X(wkeCreateWebView, View, ())                                                \
  X(wkeDestroyWebView, void, (View))                                           \
  X(wkeSetHandle, void, (View, HWND))                                          \
  X(wkeSetTransparent, void, (View, bool))                                     \
  X(wkeResize, void, (View, int, int))                                         \
  X(wkeSetNavigationToNewWindowEnable, void, (View, bool))                     \
  X(wkeSetNpapiPluginsEnabled, void, (View, bool))                             \
  X(wkeSetMemoryCacheEnable, void, (View, bool))                               \
  X(wkeSetCspCheckEnable, void, (View, bool))                                  \
  X(wkeRepaintIfNeeded, void, (View))                                          \
  X(wkeGetViewDC, HDC, (View))                                                 \
  X(wkeFireKeyDownEvent, bool, (View, unsigned, unsigned, bool))               \
  X(wkeFireKeyUpEvent, bool, (View, unsigned, unsigned, bool))                 \
  X(wkeFireKeyPressEvent, bool, (View, unsigned, unsigned, bool))              \
  X(wkeFireMouseEvent, bool, (View, unsigned, int, int, unsigned))             \
  X(wkeFireMouseWheelEvent, bool, (View, int, int, int, unsigned))             \
  X(wkeFireContextMenuEvent, bool, (View, int, int, unsigned))                 \
  X(wkeFireWindowsMessage, bool, (View, HWND, UINT, WPARAM, LPARAM, LRESULT*)) \
  X(wkeSetFocus, void, (View))                                                 \
  X(wkeKillFocus, void, (View))                                                \
  X(wkeGetCaretRect, Rect, (View))                                             \
  X(wkeLoadURLW, void, (View, const wchar_t*))                                 \
  X(wkeGoBack, bool, (View))                                                   \
  X(wkeGoForward, bool, (View))                                                \
  X(wkeReload, void, (View))                                                   \
  X(wkeGetStringW, const wchar_t*, (String))                                   \
  X(wkeSetStringW, void, (String, const wchar_t*, size_t))                     \
  X(wkeRunJSW, JsValue, (View, const wchar_t*))                                \
  X(wkeGlobalExec, ExecState, (View))                                          \
  X(jsToStringW, const wchar_t*, (ExecState, JsValue))                         \
  X(wkeSetCookieEnabled, void, (View, bool))                                   \
  X(wkeSetLocalStorageFullPath, void, (View, const wchar_t*))                  \
  X(wkeSetCookieJarPath, void, (View, const wchar_t*))                         \
  X(wkeSetUserAgentW, void, (View, const wchar_t*))                            \
  X(wkeOnPaintUpdated, void, (View, PaintUpdated, void*))                      \
  TARNIVO_NOTIFICATIONS(TARNIVO_REGISTRATION_EXPORT, X)

// `params` is a parenthesised parameter list, so it takes no parentheses of its own.
#define TARNIVO_ENGINE_TYPE(name, ret, params) \
  using name##_fn = ret(__cdecl*) params;  // NOLINT(bugprone-macro-parentheses)
TARNIVO_ENGINE_EXPORTS(TARNIVO_ENGINE_TYPE)
#undef TARNIVO_ENGINE_TYPE

enum Export : int {
#define TARNIVO_ENGINE_INDEX(name, ret, params) k_##name,
  TARNIVO_ENGINE_EXPORTS(TARNIVO_ENGINE_INDEX)
#undef TARNIVO_ENGINE_INDEX
      kExportCount
};

}  // namespace engine
