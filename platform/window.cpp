/*
 * Builds a program window and its controls from a definition and handles the window's messages.
 * Build takes the first entry as the window itself, registers its class and creates it, then turns
 * each later entry into a child control, stacks the controls and orders the focus cycle. The
 * window procedure sends WM_COMMAND to the control with the matching id. A close, whether from
 * WM_CLOSE or from Esc, is only requested through RequestClose, so the window is destroyed later
 * by the program's own loop. m_lastFocus and m_focusCycle keep focus across deactivation and let
 * Enter move it on.
 */
#include "platform/window.h"

#include <algorithm>

#include "platform/app.h"
#include "platform/components.h"
#include "platform/fatal.h"
#include "platform/modal.h"
#include "platform/props.h"
#include "platform/text.h"
#include "platform/window_class.h"
#include "platform/window_proc.h"

namespace platform {
namespace {

constexpr wchar_t kDefaultClass[] = L"TarnivoWindow";
constexpr wchar_t kProgramIcon[] = L"DEFAULT_ICON";

// Frame styles by the definition's border style number.
void FrameStyles(const Entry& entry, DWORD& style, DWORD& exStyle) {
  const int border = entry.Integer("border", 0);
  style = border == 0 ? WS_POPUP : WS_OVERLAPPED | WS_CAPTION;
  if (border == 1 || border == 3 || border == 5) style |= WS_THICKFRAME;
  if (border == 3 || border == 4) exStyle |= WS_EX_TOOLWINDOW;
  if (border == 5 || border == 6) exStyle |= WS_EX_CLIENTEDGE;
  // Without a title bar there is nowhere to show a system menu.
  if (border != 0 && entry.Boolean("controlbox", true)) style |= WS_SYSMENU;
  if (entry.Boolean("minbutton", true)) style |= WS_MINIMIZEBOX;
  if (entry.Boolean("maxbutton", false)) style |= WS_MAXIMIZEBOX;
  style |= WS_CLIPCHILDREN;
  // A tool window without WS_EX_APPWINDOW stays off the taskbar.
  exStyle |= entry.Boolean("taskbar", true) ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW;
  if (entry.Boolean("topmost", false)) exStyle |= WS_EX_TOPMOST;
}

// A focus target must be both visible and enabled.
bool Usable(HWND hwnd) { return hwnd && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd); }

}  // namespace

bool Window::Build(const Definition& definition, const HandlerLookup& lookup) {
  // The first entry describes the window itself and each later one a control, so Build expects at
  // least one entry.
  m_entry = definition.entries.front();
  auto created = m_entry.events.find("created");
  // Looked up now and run later by RaiseCreated.
  if (created != m_entry.events.end()) m_created = lookup(created->second);
  std::wstring className = Widen(m_entry.Text("classname"));
  if (className.empty()) className = kDefaultClass;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  const WindowClass windowClass{
      className.c_str(),
      WindowProc<Window, ProgramBoundary>,
      0,
      LoadCursorW(nullptr, IDC_ARROW),
      static_cast<HICON>(LoadImageW(instance, kProgramIcon, IMAGE_ICON, 32, 32, LR_SHARED)),
      static_cast<HICON>(LoadImageW(instance, kProgramIcon, IMAGE_ICON, 16, 16, LR_SHARED)),
  };
  if (!RegisterWindowClass(windowClass)) return false;

  DWORD style = 0;
  DWORD exStyle = 0;
  FrameStyles(m_entry, style, exStyle);
  int x = m_entry.left;
  int y = m_entry.top;
  // With startpos 1 the window is centred on the primary screen: on a 1920-pixel screen an
  // 800-pixel window starts at x = 560.
  if (m_entry.Integer("startpos", 0) == 1) {
    x = CentredStart(GetSystemMetrics(SM_CXSCREEN), m_entry.width);
    y = CentredStart(GetSystemMetrics(SM_CYSCREEN), m_entry.height);
  }
  // The brush is made before the window, so any erase message the window receives already finds
  // it.
  m_background.reset(CreateSolidBrush(m_entry.Colour("background", GetSysColor(COLOR_BTNFACE))));
  // During this call, WM_NCCREATE also sets m_hwnd, so messages sent during creation can use it.
  m_hwnd = CreateWindowExW(exStyle, className.c_str(), Widen(m_entry.Text("title")).c_str(), style, x, y, m_entry.width,
                           m_entry.height, nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (!m_hwnd) return false;
  // The system may adjust a new window's size; the definition's outer size is the one wanted.
  RECT rc{};
  GetWindowRect(m_hwnd, &rc);
  if (rc.right - rc.left != m_entry.width || rc.bottom - rc.top != m_entry.height) {
    SetWindowPos(m_hwnd, nullptr, 0, 0, m_entry.width, m_entry.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  LoadIcons(m_entry);

  std::vector<const Entry*> focusable;
  for (size_t i = 1; i < definition.entries.size(); ++i) {
    const Entry& entry = definition.entries[i];
    // An unknown kind, or a control that fails to create, makes the whole build return false.
    auto control = MakeControl(entry.kind);
    if (!control) return false;
    std::map<std::string, Handler> handlers;
    for (const auto& [event, name] : entry.events) handlers[event] = lookup(name);
    control->Bind(entry.name, entry.id, std::move(handlers));
    if (!control->Create(m_hwnd, entry.id, entry)) return false;
    // Only controls that can take focus and have a visible presence enter the focus cycle.
    if (entry.takesFocus && control->HasPresence()) focusable.push_back(&entry);
    // m_visible runs parallel to m_controls, index for index; ShowControls reads it.
    m_visible.push_back(entry.visible);
    m_controls.push_back(std::move(control));
  }
  // Stack the controls in definition order, the first on top.
  HWND previous = HWND_TOP;
  // Each control goes just below the one before it.
  for (const auto& control : m_controls) {
    SetWindowPos(control->Hwnd(), previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = control->Hwnd();
  }
  // Focus order ascending; equal orders go in reverse definition order.
  std::reverse(focusable.begin(), focusable.end());
  std::stable_sort(focusable.begin(), focusable.end(),
                   [](const Entry* a, const Entry* b) { return a->focusOrder < b->focusOrder; });
  for (const Entry* entry : focusable) m_focusCycle.push_back(Find(entry->name)->Hwnd());
  return true;
}

// These icons are loaded without LR_SHARED, so they are owned by m_bigIcon and m_smallIcon; if an
// icon is missing, the class icon stays.
void Window::LoadIcons(const Entry& entry) {
  std::wstring name = Widen(entry.Text("icon"));
  if (name.empty()) name = kProgramIcon;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  m_bigIcon.reset(static_cast<HICON>(LoadImageW(instance, name.c_str(), IMAGE_ICON, 32, 32, 0)));
  m_smallIcon.reset(static_cast<HICON>(LoadImageW(instance, name.c_str(), IMAGE_ICON, 16, 16, 0)));
  if (m_bigIcon) SendMessageW(m_hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_bigIcon.get()));
  if (m_smallIcon) SendMessageW(m_hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_smallIcon.get()));
}

void Window::ShowControls() {
  for (size_t i = 0; i < m_controls.size(); ++i) {
    // SW_SHOWNA shows a control without activating it.
    if (m_controls[i]->HasPresence() && m_visible[i]) ShowWindow(m_controls[i]->Hwnd(), SW_SHOWNA);
  }
}

void Window::RaiseCreated() {
  if (m_created) m_created();
}

// startpos 0 and 1 show the window normally, 2 minimised and 3 maximised; any other value shows it
// normally. Nothing happens once the window is gone.
void Window::ShowAtStart() {
  if (!IsWindow(m_hwnd) || !m_entry.visible) return;
  static const int kShow[] = {SW_SHOWNORMAL, SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED};
  const int start = m_entry.Integer("startpos", 0);
  ShowWindow(m_hwnd, start >= 0 && start <= 3 ? kShow[start] : SW_SHOWNORMAL);
  UpdateWindow(m_hwnd);
}

Control* Window::FindById(int id) const {
  for (const auto& control : m_controls) {
    if (control->Id() == id) return control.get();
  }
  return nullptr;
}

Control* Window::Find(std::string_view name) const {
  for (const auto& control : m_controls) {
    if (control->Name() == name) return control.get();
  }
  return nullptr;
}

// Does nothing after WM_NCDESTROY has cleared m_hwnd.
void Window::RequestDestroy() {
  if (m_hwnd) RequestClose(m_hwnd, kDestroyRequest);
}

bool Window::MoveFocus(bool backwards) {
  if (m_focusCycle.empty()) return false;
  const HWND focus = GetFocus();
  const int n = static_cast<int>(m_focusCycle.size());
  // current ends as the last cycle entry that holds the focus or contains it; when nothing
  // matches, the search starts at index 0 going forward or at n - 1 going backward.
  int current = -1;
  for (int i = 0; i < n; ++i) {
    if (focus && (m_focusCycle[i] == focus || IsChild(m_focusCycle[i], focus))) current = i;
  }
  for (int step = 1; step <= n; ++step) {
    const int next =
        current < 0 ? (backwards ? n - step : step - 1) : ((current + (backwards ? -step : step)) % n + n) % n;
    if (Usable(m_focusCycle[next])) {
      SetFocus(m_focusCycle[next]);
      return true;
    }
  }
  // Also true when no entry could take focus, so the key still counts as handled.
  return true;
}

bool Window::TakeKey(WPARAM key) {
  if (key == VK_ESCAPE && m_entry.Boolean("escclose", false)) {
    RequestDestroy();
    return true;
  }
  // Returns false only when the cycle is empty, so Enter then goes on to other handling.
  if (key == VK_RETURN && m_entry.Boolean("enterfocus", false)) return MoveFocus(false);
  return false;
}

void Window::OnActivate(bool active) {
  // On deactivation, remembers which child held focus so that it can be restored later.
  if (!active) {
    const HWND focus = GetFocus();
    if (focus && IsChild(m_hwnd, focus)) m_lastFocus = focus;
    return;
  }
  // A minimised window gives focus to no control.
  if (IsIconic(m_hwnd)) return;
  // The remembered child is used only if it is still a child of this window and usable; otherwise
  // focus goes to the first usable control in the cycle.
  if (m_lastFocus && IsChild(m_hwnd, m_lastFocus) && Usable(m_lastFocus)) {
    SetFocus(m_lastFocus);
    return;
  }
  auto first = std::find_if(m_focusCycle.begin(), m_focusCycle.end(), Usable);
  if (first != m_focusCycle.end()) SetFocus(*first);
}

LRESULT Window::OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NCCREATE:
      m_hwnd = hwnd;
      break;
    case WM_NCDESTROY:
      m_hwnd = nullptr;
      OnWindowDestroyed(hwnd);
      break;
    case WM_COMMAND:
      // A nonzero lp means a control sent the command, with its id in the low word and its
      // notification code in the high word; menu and accelerator commands are ignored.
      if (lp) {
        if (Control* control = FindById(LOWORD(wp))) control->OnCommand(HIWORD(wp));
      }
      return 0;
    case WM_ERASEBKGND: {
      RECT rc{};
      GetClientRect(m_hwnd, &rc);
      FillRect(reinterpret_cast<HDC>(wp), &rc, m_background.get());
      // Returning 1 tells the system the background is already erased.
      return 1;
    }
    case WM_LBUTTONDOWN:
      if (m_entry.Boolean("dragany", false)) {
        // Grabbing the bare background moves the window as a title bar would.
        POINT pt{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
        ClientToScreen(m_hwnd, &pt);
        // Capture is released first, and WM_NCLBUTTONDOWN with HTCAPTION starts the system's own
        // move loop, which runs until the button is let go.
        ReleaseCapture();
        SendMessageW(m_hwnd, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(pt.x, pt.y));
      }
      return 0;
    case WM_ACTIVATE:
      OnActivate(LOWORD(wp) != WA_INACTIVE);
      return 0;
    case WM_SETFOCUS:
      // Focus given to the window itself is passed on to a control.
      OnActivate(true);
      return 0;
    case WM_CLOSE:
      // The close query: nothing in the program refuses it, so the window goes, from the
      // program's own loop once this message and every loop around it have returned.
      RequestDestroy();
      return 0;
    // The wake message that RequestClose posts to this window.
    case kDestroyRequest:
      return 0;  // only wakes the program's loop, which then carries the request out
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace platform
