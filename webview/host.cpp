/*
 * Hosts an engine view in a child window and passes traffic both ways between them. Create
 * registers the class, makes the window, initialises the engine and creates the view. It then
 * records the view in a process-wide map so callbacks can find this Host through FromView, and
 * sets handlers and options; only after that does OnMessage forward input, focus, sizing and
 * painting to the engine. Detach removes the map entry and destroys the view, called from the
 * destructor or on WM_NCDESTROY. Properties are read and written by number, and settings written
 * while a view exists go to it at once.
 */
#include "webview/host.h"

#include <imm.h>

#include <algorithm>
#include <map>
#include <utility>

#include "platform/fatal.h"
#include "platform/handles.h"
#include "platform/modal.h"
#include "platform/persistent.h"
#include "platform/text.h"
#include "platform/window_class.h"
#include "platform/window_proc.h"
#include "webview/binding.h"
#include "webview/callbacks.h"
#include "webview/input.h"

namespace webview {
namespace {

constexpr wchar_t kClass[] = L"TarnivoWebView";
// What the address and title properties read until the engine reports a URL or title of its own.
constexpr char kUrlPlaceholder[] = "about:blank";
constexpr char kTitlePlaceholder[] = "(untitled)";
constexpr char kDefaultUserAgent[] =
    "Mozilla/5.0 (Windows NT 6.1; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/69.0.2171.99 "
    "Safari/537.36";

// The engine views and the controls that own them (see platform/persistent.h).
std::map<engine::View, Host*>& Views() { return platform::Persistent<std::map<engine::View, Host*>>(); }

}  // namespace

Host::Host() : m_url(kUrlPlaceholder), m_title(kTitlePlaceholder), m_userAgent(kDefaultUserAgent) {}

Host::~Host() { Detach(); }

// Returns null for a view that was never recorded or has been detached; the callbacks then answer
// with the unraised value.
Host* Host::FromView(engine::View view) {
  auto it = Views().find(view);
  return it == Views().end() ? nullptr : it->second;
}

bool Host::Create(HWND parent, int id, const platform::Entry& entry) {
  // No background brush: the engine paints every pixel.
  const platform::WindowClass windowClass{kClass, platform::WindowProc<Host, platform::ProgramBoundary>, CS_DBLCLKS,
                                          LoadCursorW(nullptr, IDC_ARROW)};
  // If registration fails there is no window, and Create reports false; the engine failures below
  // still count as created.
  if (!platform::RegisterWindowClass(windowClass)) return false;
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
  if (entry.takesFocus) style |= WS_TABSTOP;
  if (entry.disabled) style |= WS_DISABLED;
  m_hwnd = CreateWindowExW(0, kClass, L"", style, entry.left, entry.top, entry.width, entry.height, parent,
                           platform::ChildId(id), GetModuleHandleW(nullptr), this);
  if (!m_hwnd) return false;

  // Every field but the mask stays zero, since the engine reads the whole record.
  engine::Settings settings{};
  settings.mask = engine::kMaskPaintOnAnyThread;
  ENGINE(wkeInitializeEx)(&settings);
  // An engine call may run a message loop of its own, and the window may be destroyed meanwhile.
  // In that case no view is attached and the control stays an empty, created window.
  if (!IsWindow(m_hwnd)) return true;
  m_view = ENGINE(wkeCreateWebView)();
  if (!m_view) return true;  // no view: the control stays an empty child window
  // The view is recorded before any handler is set, so a callback that arrives during the calls
  // below already finds this Host.
  Views()[m_view] = this;
  ENGINE(wkeSetHandle)(m_view, m_hwnd);
  ENGINE(wkeOnPaintUpdated)(m_view, OnPaintUpdated, m_hwnd);
  ENGINE(wkeSetTransparent)(m_view, false);
  // From here on, OnMessage forwards messages to the engine; the handle and paint handler they
  // need are already set.
  m_attached = true;
  RECT rc{};
  GetClientRect(m_hwnd, &rc);
  // The client rectangle starts at 0, 0, so right and bottom are the width and height.
  ENGINE(wkeResize)(m_view, rc.right - rc.left, rc.bottom - rc.top);
  ENGINE(wkeSetNavigationToNewWindowEnable)(m_view, true);
  ENGINE(wkeSetNpapiPluginsEnabled)(m_view, true);
  ENGINE(wkeSetMemoryCacheEnable)(m_view, true);
  ENGINE(wkeSetCspCheckEnable)(m_view, false);
  RegisterCallbacks(m_view);
  return true;
}

void Host::Detach() {
  // The null check makes a second call do nothing; the destructor and WM_NCDESTROY may both reach
  // here.
  if (!m_view) return;
  // The flag drops and the map entry goes before the engine is told, so messages or callbacks
  // raised during the destroy calls find no view.
  m_attached = false;
  const engine::View view = std::exchange(m_view, nullptr);
  Views().erase(view);
  ENGINE(wkeSetHandle)(view, nullptr);
  ENGINE(wkeDestroyWebView)(view);
}

void Host::LoadAddress(const char* address) {
  if (!m_view) return;
  const std::wstring wide = platform::Widen(address ? address : "");
  ENGINE(wkeLoadURLW)(m_view, wide.c_str());
}

void Host::GoBack() {
  if (m_view) ENGINE(wkeGoBack)(m_view);
}

void Host::GoForward() {
  if (m_view) ENGINE(wkeGoForward)(m_view);
}

// Answers only this control's own property numbers and returns false for every other number.
bool Host::ReadOwn(int number, platform::PropValue& value) const {
  switch (number) {
    case kAddress:
      value = m_url;
      return true;
    case kTitle:
      value = m_title;
      return true;
    case kCancelF5Reload:
      value = m_f5Locked;
      return true;
    case kCookiesDisabled:
      value = m_cookiesDisabled;
      return true;
    case kCachePath:
      value = m_cachePath;
      return true;
    case kCookiePath:
      value = m_cookiePath;
      return true;
    case kUserAgent:
      value = m_userAgent;
      return true;
  }
  return false;
}

bool Host::WriteOwn(int number, const platform::PropValue& value) {
  // A value of the wrong type for its property is refused with false and changes nothing.
  const bool* flag = std::get_if<bool>(&value);
  const std::string* text = std::get_if<std::string>(&value);
  switch (number) {
    case kCancelF5Reload:
      if (!flag) return false;
      m_f5Locked = *flag;
      return true;
    case kCookiesDisabled:
      if (!flag) return false;
      m_cookiesDisabled = *flag;
      // The property means disabled, while the export takes enabled, hence the negation.
      if (m_view) ENGINE(wkeSetCookieEnabled)(m_view, !*flag);
      return true;
    case kCachePath:
    case kCookiePath:
      if (!text) return false;
      WriteFolder(number, *text);
      return true;
    case kUserAgent:
      if (!text) return false;
      m_userAgent = *text;
      if (m_view) ENGINE(wkeSetUserAgentW)(m_view, platform::Widen(*text).c_str());
      return true;
  }
  return false;  // 8 and 9 are read-only; 0 to 7 belong to the platform
}

// The path is stored even without a view. A missing folder is created with one CreateDirectoryW
// call; a failure is shown in a box, and the path is still handed to the engine.
void Host::WriteFolder(int number, const std::string& folder) {
  (number == kCachePath ? m_cachePath : m_cookiePath) = folder;
  if (!m_view) return;
  const std::wstring wide = platform::Widen(folder);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES && !CreateDirectoryW(wide.c_str(), nullptr)) {
    const wchar_t* text = number == kCachePath ? L"自动创建缓存文件夹失败,请检查创建目录的权限"
                                               : L"自动创建Cookie文件夹失败,请检查创建目录的权限";
    platform::ModalScope modal;
    MessageBoxW(nullptr, text, L"错误", MB_ICONERROR);
  }
  if (!m_view) return;  // the box ran a loop of its own: the view may have gone meanwhile
  if (number == kCachePath) {
    ENGINE(wkeSetLocalStorageFullPath)(m_view, wide.c_str());
  } else {
    ENGINE(wkeSetCookieJarPath)(m_view, wide.c_str());
  }
}

LRESULT Host::OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // The view lives exactly as long as the main window: a close request to its own window (the
  // engine holds that handle and may send one for a page's window.close()) is not obeyed,
  // and not passed on either, since a page must not be able to close the kiosk.
  if (msg == WM_CLOSE) return 0;
  if (msg == WM_NCDESTROY) {
    // No message reaches this object any more; the engine view goes with its window.
    Detach();
    m_hwnd = nullptr;
  }
  // Before Create attaches a view, and after Detach, the window gets only default processing.
  if (!m_attached) return DefWindowProcW(hwnd, msg, wp, lp);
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
      // A wheel message carries screen coordinates, unlike the other mouse messages. The delta is
      // signed, hence the cast through short: a HIWORD of 0xFF88 reads as -120.
      POINT pt{LowCoordinate(static_cast<uint32_t>(lp)), HighCoordinate(static_cast<uint32_t>(lp))};
      ScreenToClient(m_hwnd, &pt);
      const int delta = static_cast<short>(HIWORD(wp));
      if (ENGINE(wkeFireMouseWheelEvent)(m_view, pt.x, pt.y, delta, MouseFlags(LOWORD(wp)))) return 0;
      break;
    }
    case WM_CONTEXTMENU: {
      // lp is -1 when the menu is requested from the keyboard; the engine then gets -1, -1
      // unconverted.
      POINT pt{-1, -1};
      if (lp != -1) {
        pt = {LowCoordinate(static_cast<uint32_t>(lp)), HighCoordinate(static_cast<uint32_t>(lp))};
        ScreenToClient(m_hwnd, &pt);
      }
      unsigned flags = 0;
      if (GetKeyState(VK_SHIFT) < 0) flags |= kEngineShift;
      if (GetKeyState(VK_CONTROL) < 0) flags |= kEngineControl;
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
      break;
    case WM_SETCURSOR: {
      LRESULT result = 0;
      if (ENGINE(wkeFireWindowsMessage)(m_view, m_hwnd, msg, wp, lp, &result)) return result;
      break;
    }
    case WM_SIZE:
      // These are the new client width and height. The whole window is invalidated so the next
      // WM_PAINT copies the resized surface.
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

bool Host::OnKey(UINT msg, WPARAM wp, LPARAM lp) {
  const auto code = static_cast<unsigned>(wp);
  const unsigned flags = KeyFlags(static_cast<uint32_t>(lp));
  const bool system = msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP;
  switch (msg) {
    case WM_KEYDOWN:
      // F5 reloads unless the cancel-F5 property is set; the key-down still goes to the page
      // either way.
      if (code == VK_F5 && !m_f5Locked) ENGINE(wkeReload)(m_view);
      [[fallthrough]];
    case WM_SYSKEYDOWN:
      return ENGINE(wkeFireKeyDownEvent)(m_view, code, flags, system);
    case WM_KEYUP:
    case WM_SYSKEYUP:
      return ENGINE(wkeFireKeyUpEvent)(m_view, code, flags, system);
    default:
      // Only WM_CHAR reaches this case, given the messages OnMessage routes here.
      return ENGINE(wkeFireKeyPressEvent)(m_view, code, flags, false);
  }
}

bool Host::OnMouse(UINT msg, WPARAM wp, LPARAM lp) {
  // A double click's second press is a press like any other.
  const bool down = msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN ||
                    msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
  const bool up = msg == WM_LBUTTONUP || msg == WM_RBUTTONUP || msg == WM_MBUTTONUP;
  if (down) {
    // A press gives the view keyboard focus and captures the mouse, so a drag that leaves the
    // window still delivers its moves and release. A release frees the capture only when this
    // window holds it.
    SetFocus(m_hwnd);
    SetCapture(m_hwnd);
  } else if (up && GetCapture() == m_hwnd) {
    ReleaseCapture();
  }
  const int x = LowCoordinate(static_cast<uint32_t>(lp));
  const int y = HighCoordinate(static_cast<uint32_t>(lp));
  return ENGINE(wkeFireMouseEvent)(m_view, msg, x, y, MouseFlags(static_cast<uint32_t>(wp)));
}

void Host::OnPaint() {
  platform::PaintScope paint(m_hwnd);
  RECT client{};
  GetClientRect(m_hwnd, &client);
  RECT dirty{};
  // The dirty rectangle is cut to the client area; if nothing remains, the engine is not asked to
  // repaint.
  if (!IntersectRect(&dirty, &paint.Dirty(), &client)) return;
  ENGINE(wkeRepaintIfNeeded)(m_view);
  const HDC source = ENGINE(wkeGetViewDC)(m_view);
  if (!source) return;
  // The view was resized to the client area, so the same rectangle is copied from the engine's DC
  // to the window.
  BitBlt(paint.Dc(), dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top, source, dirty.left,
         dirty.top, SRCCOPY);
}

// Places the IME windows at the page's caret: the composition window at the caret's top-left
// corner, and the candidate list kept off the caret rectangle, both in client coordinates.
void Host::OnImeStart() {
  const HIMC context = ImmGetContext(m_hwnd);
  // Without an input context there is nothing to place.
  if (!context) return;
  const engine::Rect caret = ENGINE(wkeGetCaretRect)(m_view);
  // The engine's rectangle, kept inside the view whatever its values.
  RECT client{};
  GetClientRect(m_hwnd, &client);
  const Area area = ClipToClient(caret.x, caret.y, caret.w, caret.h, client.right, client.bottom);
  COMPOSITIONFORM composition{};
  composition.dwStyle = CFS_POINT | CFS_FORCE_POSITION;
  composition.ptCurrentPos = {area.left, area.top};
  ImmSetCompositionWindow(context, &composition);
  CANDIDATEFORM candidate{};
  candidate.dwIndex = 0;
  candidate.dwStyle = CFS_EXCLUDE;
  candidate.ptCurrentPos = {area.left, area.top};
  candidate.rcArea = {area.left, area.top, area.right, area.bottom};
  ImmSetCandidateWindow(context, &candidate);
  // The context taken by ImmGetContext is released before returning.
  ImmReleaseContext(m_hwnd, context);
}

}  // namespace webview
