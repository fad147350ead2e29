/*
 * Describes the engine library's binary interface: opaque handle types, the settings and
 * window-feature records, the callback signatures, and one X-macro listing every export with its
 * return type and parameters. The list is expanded here three times: into a function-pointer alias
 * per export, an Export index per export ending in kExportCount, and an ExportType specialisation
 * that maps each index back to its alias. binding.cpp expands it once more into its name table, so
 * all four follow the same order. Resolve binds an export by its index, and Call invokes it
 * through the alias.
 */
#pragma once
// The engine library's binary interface, as the shell calls it: every export is __cdecl with
// an undecorated name, bool is the one-byte C++ bool, script values are 64-bit integers.
#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace engine {

// These are left incomplete, so View and String are distinct pointer types that cannot be mixed
// with each other or with the void* handles below.
struct ViewObject;
struct StringObject;
using View = ViewObject*;      // an engine view
using String = StringObject*;  // an engine-owned string, valid during one notification
using ExecState = void*;
using FrameHandle = void*;
using NetJob = void*;
using JsValue = int64_t;  // returned in EDX:EAX

// Returned by value from wkeGetCaretRect. host.cpp passes x and y as the corner and w and h as the
// extent to ClipToClient.
struct Rect {
  int x, y, w, h;
};

// Bits of the start-up settings record's mask. The program sets only this one: the engine may
// call the paint handler from a thread of its own.
inline constexpr uint32_t kMaskPaintOnAnyThread = 4;

// The start-up settings record.
struct Settings {
  // The fields before mask are left zero by Host::Create, which value-initialises the record and
  // sets only the mask.
  int32_t proxyType;
  char proxyHost[100];
  uint16_t proxyPort;
  char proxyUser[50];
  char proxyPassword[50];
  // Places mask at offset 208: the fields before it take 4 + 100 + 2 + 50 + 50 = 206 bytes, and
  // these 2 bytes make up the rest.
  uint8_t padding[2];
  uint32_t mask;
};
static_assert(sizeof(Settings) == 212, "the engine reads exactly 212 bytes");
// The offsets follow from the sizes. proxyPort at 104 comes after the 4-byte type and the 100-byte
// host; proxyUser at 106 follows the 2-byte port; proxyPassword at 156 is 50 bytes later. Any
// change to a field's type or order breaks these checks at compile time.
static_assert(offsetof(Settings, proxyPort) == 104 && offsetof(Settings, proxyUser) == 106 &&
                  offsetof(Settings, proxyPassword) == 156 && offsetof(Settings, mask) == 208,
              "field offsets are fixed by the engine");

// Passed by pointer to the new-window handler; each visibility flag is a one-byte bool, as the
// interface requires.
struct WindowFeatures {
  int x, y, width, height;
  bool menuBarVisible, statusBarVisible, toolBarVisible, locationBarVisible, scrollbarsVisible, resizable, fullscreen;
};

// The handlers that the engine calls back, each with the view and its registration's
// parameter first.
using PaintUpdatedHandler = void(__cdecl*)(View, void*, HDC, int x, int y, int cx, int cy);
using DocumentReadyHandler = void(__cdecl*)(View, void*, FrameHandle frame);
using TitleChangedHandler = void(__cdecl*)(View, void*, String title);
using UrlChangedHandler = void(__cdecl*)(View, void*, FrameHandle frame, String url);
using NavigationHandler = bool(__cdecl*)(View, void*, int type, String url);
using NewWindowHandler = View(__cdecl*)(View, void*, int type, String url, const WindowFeatures* features);
using LoadFinishedHandler = void(__cdecl*)(View, void*, String url, int result, String reason);
using ConsoleHandler = void(__cdecl*)(View, void*, int level, String message, String source, unsigned line,
                                      String stack);
using AlertHandler = void(__cdecl*)(View, void*, String message);
using ConfirmHandler = bool(__cdecl*)(View, void*, String message);
using PromptHandler = bool(__cdecl*)(View, void*, String message, String defaultValue, String reply);
using DownloadHandler = bool(__cdecl*)(View, void*, const char* url);
using UrlBeginHandler = bool(__cdecl*)(View, void*, const char* url, NetJob job);
using UrlEndHandler = void(__cdecl*)(View, void*, const char* url, NetJob job, void* data, int length);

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
  X(wkeOnPaintUpdated, void, (View, PaintUpdatedHandler, void*))               \
  X(wkeOnDocumentReady2, void, (View, DocumentReadyHandler, void*))            \
  X(wkeOnTitleChanged, void, (View, TitleChangedHandler, void*))               \
  X(wkeOnURLChanged2, void, (View, UrlChangedHandler, void*))                  \
  X(wkeOnNavigation, void, (View, NavigationHandler, void*))                   \
  X(wkeOnCreateView, void, (View, NewWindowHandler, void*))                    \
  X(wkeOnLoadingFinish, void, (View, LoadFinishedHandler, void*))              \
  X(wkeOnConsole, void, (View, ConsoleHandler, void*))                         \
  X(wkeOnAlertBox, void, (View, AlertHandler, void*))                          \
  X(wkeOnConfirmBox, void, (View, ConfirmHandler, void*))                      \
  X(wkeOnPromptBox, void, (View, PromptHandler, void*))                        \
  X(wkeOnDownload, void, (View, DownloadHandler, void*))                       \
  X(wkeOnLoadUrlBegin, void, (View, UrlBeginHandler, void*))                   \
  X(wkeOnLoadUrlEnd, void, (View, UrlEndHandler, void*))

// `params` is a parenthesised parameter list, so it takes no parentheses of its own.
#define TARNIVO_ENGINE_TYPE(name, ret, params) \
  using name##_fn = ret(__cdecl*) params;  // NOLINT(bugprone-macro-parentheses)
// Expands to one alias per export. For example, wkeResize_fn is void(__cdecl*)(View, int, int).
// The ENGINE macro instantiates Call with that alias, so each call is checked against the listed
// parameters.
TARNIVO_ENGINE_EXPORTS(TARNIVO_ENGINE_TYPE)
#undef TARNIVO_ENGINE_TYPE

enum Export : int {
// The index of an export is k_ followed by its name. The enumerators follow the list's order from
// zero, so kExportCount equals the number of exports and sizes the name and address tables in
// binding.cpp.
#define TARNIVO_ENGINE_INDEX(name, ret, params) k_##name,
  TARNIVO_ENGINE_EXPORTS(TARNIVO_ENGINE_INDEX)
#undef TARNIVO_ENGINE_INDEX
      kExportCount
};

// An export's function type by its number: ExportType<k_wkeResize>::type is wkeResize_fn.
template <Export which>
struct ExportType;
// One explicit specialisation per listed export; an index with no entry has no type and fails to
// compile. Register in callbacks.cpp uses this to get a registration's exact signature from
// Args::kRegistration.
#define TARNIVO_ENGINE_EXPORT_TYPE(name, ret, params) \
  template <>                                         \
  struct ExportType<k_##name> {                       \
    using type = name##_fn;                           \
  };
TARNIVO_ENGINE_EXPORTS(TARNIVO_ENGINE_EXPORT_TYPE)
#undef TARNIVO_ENGINE_EXPORT_TYPE

}  // namespace engine
