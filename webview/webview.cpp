/*
 * Runs the web view control: a child window of a class registered once, with an engine view
 * created for it in Create and recorded in a map from engine view to control so that engine
 * callbacks can find their control. Proc reaches the control through the window's user data, which
 * is set at WM_NCCREATE, and hands messages to OnMessage only while m_attached is true; OnMessage
 * turns input, focus, size, cursor, IME and paint messages into engine calls. Properties 8 to 14
 * are kept in fields and, where a view exists, also pushed to the engine as they are written.
 * Detach, run at WM_NCDESTROY or in the destructor, unhooks and destroys the view.
 */
#include "webview/webview.h"

#include <imm.h>

#include <algorithm>
#include <map>
#include <utility>

#include "platform/fatal.h"
#include "platform/handles.h"
#include "platform/text.h"
#include "webview/binding.h"
#include "webview/callbacks.h"
#include "webview/input.h"

namespace webview {
namespace {

constexpr wchar_t kClass[] = L"TarnivoWebView";
constexpr UINT kVkF5 = 0x74;
constexpr char kUrlPlaceholder[] = "about:blank";
constexpr char kTitlePlaceholder[] = "(untitled)";
constexpr char kDefaultUserAgent[] =
    "Mozilla/5.0 (Windows NT 6.1; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/69.0.2171.99 "
    "Safari/537.36";

// A function-local static, built on first use; Create adds an entry and Detach erases it, so
// FromView returns null for a destroyed view.
std::map<engine::View, WebView*>& Views() {
  static std::map<engine::View, WebView*> views;
  return views;
}

// The lambda runs only on the first call, so the proc of that call is the one registered; an atom
// of 0 is kept too, and every later call then returns false.
bool RegisterHostClass(WNDPROC proc) {
  static const ATOM atom = [proc] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    // CS_DBLCLKS makes the window receive the WM_*BUTTONDBLCLK messages that OnMouse treats as
    // presses.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClass;
    return RegisterClassExW(&wc);  // no background brush: the engine paints every pixel
  }();
  return atom != 0;
}

}  // namespace

// The placeholders are what properties 8 and 9 read until the engine's default answers set a real
// address and title.
WebView::WebView() : m_url(kUrlPlaceholder), m_title(kTitlePlaceholder), m_userAgent(kDefaultUserAgent) {}

WebView::~WebView() { Detach(); }

WebView* WebView::FromView(engine::View view) {
  auto it = Views().find(view);
  return it == Views().end() ? nullptr : it->second;
}

// Passing this as the creation parameter lets Proc store the pointer at WM_NCCREATE, before any
// later message of the window. Returns false only when class registration or window creation
// fails; without an engine view the call still returns true.
bool WebView::Create(HWND parent, int id, const platform::Entry& entry) {
  if (!RegisterHostClass(Proc)) return false;
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
  if (entry.takesFocus) style |= WS_TABSTOP;
  if (entry.disabled) style |= WS_DISABLED;
  m_hwnd = CreateWindowExW(0, kClass, L"", style, entry.left, entry.top, entry.width, entry.height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), this);
  if (!m_hwnd) return false;

  engine::Settings settings{};
  settings.mask = 4;
  ENGINE(wkeInitializeEx)(&settings);
  if (!IsWindow(m_hwnd)) return true;
  m_view = ENGINE(wkeCreateWebView)();
  if (!m_view) return true;  // no view: the control stays an empty child window
  // The map entry goes in before RegisterCallbacks, so a notification can never arrive for a view
  // FromView does not know.
  Views()[m_view] = this;
  ENGINE(wkeSetHandle)(m_view, m_hwnd);
  ENGINE(wkeOnPaintUpdated)(m_view, OnPaintUpdated, m_hwnd);
  ENGINE(wkeSetTransparent)(m_view, false);
  // Proc passes messages on only from here, so OnMessage may call the engine with m_view
  // unchecked.
  m_attached = true;
  RECT rc{};
  GetClientRect(m_hwnd, &rc);
  // WM_SIZE messages sent during CreateWindowExW arrived before m_attached and went to
  // DefWindowProcW, so the view takes the client size here.
  ENGINE(wkeResize)(m_view, rc.right - rc.left, rc.bottom - rc.top);
  ENGINE(wkeSetNavigationToNewWindowEnable)(m_view, true);
  ENGINE(wkeSetNpapiPluginsEnabled)(m_view, true);
  ENGINE(wkeSetMemoryCacheEnable)(m_view, true);
  ENGINE(wkeSetCspCheckEnable)(m_view, false);
  RegisterCallbacks(m_view);
  return true;
}

// May run twice (WM_NCDESTROY, then the destructor); the exchange makes the second call return at
// once. m_attached drops first so messages sent during destruction bypass the engine, and the map
// entry goes before the view is destroyed.
void WebView::Detach() {
  if (!m_view) return;
  m_attached = false;
  const engine::View view = std::exchange(m_view, nullptr);
  Views().erase(view);
  ENGINE(wkeSetHandle)(view, nullptr);
  ENGINE(wkeDestroyWebView)(view);
}

void WebView::LoadAddress(const char* address) {
  if (!m_view) return;
  // A null address loads an empty string.
  const std::wstring wide = platform::Widen(address ? address : "");
  ENGINE(wkeLoadURLW)(m_view, wide.c_str());
}

void WebView::GoBack() {
  if (m_view) ENGINE(wkeGoBack)(m_view);
}

void WebView::GoForward() {
  if (m_view) ENGINE(wkeGoForward)(m_view);
}

// Reads from the fields, so the values are there with or without an engine view; numbers outside 8
// to 14 return false and leave value untouched.
bool WebView::ReadOwn(int number, platform::PropValue& value) const {
  switch (number) {
    case 8:
      value = m_url;
      return true;
    case 9:
      value = m_title;
      return true;
    case 10:
      value = m_f5Locked;
      return true;
    case 11:
      value = m_cookiesDisabled;
      return true;
    case 12:
      value = m_cachePath;
      return true;
    case 13:
      value = m_cookiePath;
      return true;
    case 14:
      value = m_userAgent;
      return true;
  }
  return false;
}

// A value of the wrong type returns false and changes nothing: 10 and 11 take a bool, 12 to 14 a
// string.
bool WebView::WriteOwn(int number, const platform::PropValue& value) {
  const bool* flag = std::get_if<bool>(&value);
  const std::string* text = std::get_if<std::string>(&value);
  switch (number) {
    case 10:
      if (!flag) return false;
      m_f5Locked = *flag;
      return true;
    case 11:
      if (!flag) return false;
      m_cookiesDisabled = *flag;
      // The engine takes whether cookies are enabled, the inverse of the stored flag.
      if (m_view) ENGINE(wkeSetCookieEnabled)(m_view, !*flag);
      return true;
    case 12:
    case 13:
      if (!text) return false;
      WriteFolder(number, *text);
      return true;
    case 14:
      if (!text) return false;
      m_userAgent = *text;
      if (m_view) ENGINE(wkeSetUserAgentW)(m_view, platform::Widen(*text).c_str());
      return true;
  }
  return false;  // 8 and 9 are read-only; 0 to 7 belong to the platform
}

// The path is stored even without a view. With a view, a folder that does not exist is created,
// and if that fails an error box is shown, but the path still goes to the engine. CreateDirectoryW
// makes only the last level, so a missing parent folder also leads to the box.
void WebView::WriteFolder(int number, const std::string& folder) {
  (number == 12 ? m_cachePath : m_cookiePath) = folder;
  if (!m_view) return;
  const std::wstring wide = platform::Widen(folder);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES && !CreateDirectoryW(wide.c_str(), nullptr)) {
    const wchar_t* text = number == 12 ? L"自动创建缓存文件夹失败,请检查创建目录的权限"
                                       : L"自动创建Cookie文件夹失败,请检查创建目录的权限";
    MessageBoxW(nullptr, text, L"错误", MB_ICONERROR);
  }
  if (number == 12) {
    ENGINE(wkeSetLocalStorageFullPath)(m_view, wide.c_str());
  } else {
    ENGINE(wkeSetCookieJarPath)(m_view, wide.c_str());
  }
}

LRESULT CALLBACK WebView::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // WM_NCCREATE comes before the other creation messages and carries the pointer given to
  // CreateWindowExW.
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  auto* self = reinterpret_cast<WebView*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (msg == WM_NCDESTROY && self) {
    // Stop handing messages to the engine, then let the engine view go with its window.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->Detach();
    self->m_hwnd = nullptr;
    return DefWindowProcW(hwnd, msg, wp, lp);
  }
  // Messages before WM_NCCREATE, before Create's engine setup, or of a control without a view get
  // only default handling.
  if (!self || !self->m_attached) return DefWindowProcW(hwnd, msg, wp, lp);
  return platform::Boundary("WEB", [&] { return self->OnMessage(msg, wp, lp); });
}

// A message the engine reports as handled returns 0; any other falls through to DefWindowProcW.
LRESULT WebView::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      if (OnKey(msg, wp, lp)) return 0;
      break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
      if (OnMouse(msg, wp, lp)) return 0;
      break;
    case WM_MOUSEWHEEL: {
      // Wheel positions are screen coordinates, unlike other mouse messages; the delta is the
      // signed high word, e.g. 0xFF88 gives -120.
      POINT pt{LowCoordinate(static_cast<uint32_t>(lp)), HighCoordinate(static_cast<uint32_t>(lp))};
      ScreenToClient(m_hwnd, &pt);
      const int delta = static_cast<short>(HIWORD(wp));
      if (ENGINE(wkeFireMouseWheelEvent)(m_view, pt.x, pt.y, delta, MouseFlags(LOWORD(wp)))) return 0;
      break;
    }
    case WM_CONTEXTMENU: {
      POINT pt{-1, -1};
      // lp is -1 when the menu comes from the keyboard; the engine then gets -1, -1 unchanged.
      if (lp != -1) {
        pt = {LowCoordinate(static_cast<uint32_t>(lp)), HighCoordinate(static_cast<uint32_t>(lp))};
        ScreenToClient(m_hwnd, &pt);
      }
      unsigned flags = 0;
      // A negative GetKeyState means the key is down; 0x04 and 0x08 are the kEngineShift and
      // kEngineControl values.
      if (GetKeyState(VK_SHIFT) < 0) flags |= 0x04;
      if (GetKeyState(VK_CONTROL) < 0) flags |= 0x08;
      if (ENGINE(wkeFireContextMenuEvent)(m_view, pt.x, pt.y, flags)) return 0;
      break;
    }
    case WM_SETFOCUS:
      ENGINE(wkeSetFocus)(m_view);
      return 0;
    case WM_KILLFOCUS:
      ENGINE(wkeKillFocus)(m_view);
      return 0;
    case WM_IME_STARTCOMPOSITION:
      OnImeStart();
      // break, not return, so DefWindowProcW still handles the composition start after the windows
      // are placed.
      break;
    case WM_SETCURSOR: {
      LRESULT result = 0;
      if (ENGINE(wkeFireWindowsMessage)(m_view, m_hwnd, msg, wp, lp, &result)) return result;
      break;
    }
    case WM_SIZE:
      // The low and high words are the new client width and height; the whole area is invalidated
      // without erasing, as WM_ERASEBKGND does nothing.
      ENGINE(wkeResize)(m_view, LOWORD(lp), HIWORD(lp));
      InvalidateRect(m_hwnd, nullptr, FALSE);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the engine's surface covers the whole client area
    case WM_PAINT:
      OnPaint();
      return 0;
  }
  return DefWindowProcW(m_hwnd, msg, wp, lp);
}

bool WebView::OnKey(UINT msg, WPARAM wp, LPARAM lp) {
  const auto code = static_cast<unsigned>(wp);
  const unsigned flags = KeyFlags(static_cast<uint32_t>(lp));
  const bool system = msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP;
  switch (msg) {
    case WM_KEYDOWN:
      // F5 reloads first and is then still passed to the engine as a key press; m_f5Locked only
      // stops the reload.
      if (code == kVkF5 && !m_f5Locked) ENGINE(wkeReload)(m_view);
      [[fallthrough]];
    case WM_SYSKEYDOWN:
      return ENGINE(wkeFireKeyDownEvent)(m_view, code, flags, system);
    case WM_KEYUP:
    case WM_SYSKEYUP:
      return ENGINE(wkeFireKeyUpEvent)(m_view, code, flags, system);
    default:
      // Only WM_CHAR reaches here, sent as a key press with the system flag false.
      return ENGINE(wkeFireKeyPressEvent)(m_view, code, flags, false);
  }
}

bool WebView::OnMouse(UINT msg, WPARAM wp, LPARAM lp) {
  // A double click's second press is a press like any other.
  const bool down = msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN ||
                    msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
  const bool up = msg == WM_LBUTTONUP || msg == WM_RBUTTONUP || msg == WM_MBUTTONUP;
  // A press takes focus and mouse capture, so a drag that leaves the window keeps reporting;
  // capture is released only if this window still holds it.
  if (down) {
    SetFocus(m_hwnd);
    SetCapture(m_hwnd);
  } else if (up && GetCapture() == m_hwnd) {
    ReleaseCapture();
  }
  // Signed, as a captured mouse left of or above the client area gives negative values.
  const int x = LowCoordinate(static_cast<uint32_t>(lp));
  const int y = HighCoordinate(static_cast<uint32_t>(lp));
  return ENGINE(wkeFireMouseEvent)(m_view, msg, x, y, MouseFlags(static_cast<uint32_t>(wp)));
}

void WebView::OnPaint() {
  platform::PaintScope paint(m_hwnd);
  RECT client{};
  GetClientRect(m_hwnd, &client);
  RECT dirty{};
  // Nothing is drawn when the dirty region lies outside the client area.
  if (!IntersectRect(&dirty, &paint.Dirty(), &client)) return;
  ENGINE(wkeRepaintIfNeeded)(m_view);
  const HDC source = ENGINE(wkeGetViewDC)(m_view);
  if (!source) return;
  // Copies only the dirty rectangle, at the same position, from the engine's surface.
  BitBlt(paint.Dc(), dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top, source, dirty.left,
         dirty.top, SRCCOPY);
}

void WebView::OnImeStart() {
  const HIMC context = ImmGetContext(m_hwnd);
  if (!context) return;
  const engine::Rect caret = ENGINE(wkeGetCaretRect)(m_view);
  COMPOSITIONFORM composition{};
  // The composition window is forced to the caret, and the candidate list is kept off the caret's
  // rectangle so it does not cover the text being typed.
  composition.dwStyle = CFS_POINT | CFS_FORCE_POSITION;
  composition.ptCurrentPos = {caret.x, caret.y};
  ImmSetCompositionWindow(context, &composition);
  CANDIDATEFORM candidate{};
  candidate.dwIndex = 0;
  candidate.dwStyle = CFS_EXCLUDE;
  candidate.ptCurrentPos = {caret.x, caret.y};
  candidate.rcArea = {caret.x, caret.y, caret.x + caret.w, caret.y + caret.h};
  ImmSetCandidateWindow(context, &candidate);
  ImmReleaseContext(m_hwnd, context);
}

}  // namespace webview
