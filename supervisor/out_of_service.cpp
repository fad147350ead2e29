/*
 * Draws the out-of-service cover. Show builds the window once and raises it on every call, and
 * Hide only hides it so the next Show reuses it. OnMessage, reached through platform::WindowProc,
 * paints the text and refuses to close or minimize.
 */
#include "out_of_service.h"

#include "boundary.h"
#include "platform/window_proc.h"

namespace supervisor {
namespace {

constexpr wchar_t kClassName[] = L"TarnivoOutOfService";

}  // namespace

bool OutOfServiceWindow::Show() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!m_window) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = platform::WindowProc<OutOfServiceWindow, SupervisorBoundary>;
    windowClass.hInstance = instance;
    windowClass.hCursor = nullptr;  // no pointer over a screen nobody should use
    windowClass.lpszClassName = kClassName;
    // A class already registered by an earlier call is accepted.
    if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
    // The primary monitor: the shell's window opens there too.
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    // `this` is the creation parameter passed on to platform::WindowProc.
    m_window.reset(CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName, L"Tarnivo", WS_POPUP, 0, 0, width,
                                   height, nullptr, nullptr, instance, this));
    if (!m_window) return false;
    // A negative height asks for a character height: on a 1080-pixel screen that is 54 pixels. If
    // the font cannot be made, Paint uses the stock GUI font.
    m_font.reset(CreateFontW(-height / 20, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Segoe UI"));
  }
  ShowWindow(m_window.get(), SW_SHOW);
  // This is repeated on every Show, so the cover goes back above any window made topmost since.
  SetWindowPos(m_window.get(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  return true;
}

void OutOfServiceWindow::Hide() {
  if (m_window) ShowWindow(m_window.get(), SW_HIDE);
}

void OutOfServiceWindow::Paint(HWND window) {
  const platform::PaintScope paint(window);
  RECT area{};
  GetClientRect(window, &area);
  // The whole client area is filled each time, which is why WM_ERASEBKGND is left undone.
  FillRect(paint.Dc(), &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  SetBkMode(paint.Dc(), TRANSPARENT);
  SetTextColor(paint.Dc(), RGB(255, 255, 255));
  const platform::SelectionScope font(paint.Dc(),
                                      m_font ? static_cast<HGDIOBJ>(m_font.get()) : GetStockObject(DEFAULT_GUI_FONT));
  // DT_VCENTER takes effect only with DT_SINGLELINE; DT_NOPREFIX shows an ampersand as itself.
  DrawTextW(paint.Dc(), m_text.c_str(), static_cast<int>(m_text.size()), &area,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

LRESULT OutOfServiceWindow::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // painted whole in WM_PAINT
    case WM_CLOSE:
      return 0;  // Alt+F4 does not take it away; only the shell's return does
    case WM_SYSCOMMAND:
      // The system uses the low four bits of wParam, so they are masked off before comparing.
      if ((wParam & 0xFFF0) == SC_CLOSE || (wParam & 0xFFF0) == SC_MINIMIZE) return 0;
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace supervisor
