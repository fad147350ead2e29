#pragma once
// The one window procedure of the window classes whose windows each belong to one object.
#include <windows.h>

namespace platform {

// The window procedure of class T. The object comes as CreateWindowExW's last parameter and
// stays with its window from WM_NCCREATE on; each message from then on is one call of
//   LRESULT T::OnMessage(HWND, UINT, WPARAM, LPARAM)
// inside Guard::Run(T::kBoundary, body): the exception boundary of whoever owns the class, so
// no exception unwinds into the window system. WM_NCDESTROY cuts the link before it is
// delivered, so it is the last message the object hears. Messages that arrive before
// WM_NCCREATE (WM_GETMINMAXINFO) and after WM_NCDESTROY get the system's default.
template <typename T, typename Guard>
LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
  if (msg == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lp);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  return Guard::Run(T::kBoundary, [&] { return self->OnMessage(hwnd, msg, wp, lp); });
}

}  // namespace platform
