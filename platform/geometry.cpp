#include "platform/geometry.h"

namespace platform {
namespace {

// The outer rectangle, in the parent's client coordinates for a child window.
RECT OuterRect(HWND hwnd) {
  RECT rc{};
  if (!GetWindowRect(hwnd, &rc)) return rc;
  const HWND parent = (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd) : nullptr;
  if (parent) MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rc), 2);
  return rc;
}

}  // namespace

int ReadProp(HWND hwnd, Prop prop) {
  const RECT rc = OuterRect(hwnd);
  switch (prop) {
    case Prop::Left:
      return rc.left;
    case Prop::Top:
      return rc.top;
    case Prop::Width:
      return rc.right - rc.left;
    case Prop::Height:
      return rc.bottom - rc.top;
  }
  return 0;
}

void WriteProp(HWND hwnd, Prop prop, long long value) {
  const RECT rc = OuterRect(hwnd);
  int x = rc.left;
  int y = rc.top;
  int cx = rc.right - rc.left;
  int cy = rc.bottom - rc.top;
  switch (prop) {
    case Prop::Left:
      x = ClampPosition(value);
      break;
    case Prop::Top:
      y = ClampPosition(value);
      break;
    case Prop::Width:
      cx = ClampSize(value);
      break;
    case Prop::Height:
      cy = ClampSize(value);
      break;
  }
#ifndef TARNIVO_LITERAL_WRITES
  // A write that leaves the rectangle exactly as it is changes nothing on screen, so it does
  // not go to the window manager: the layout's steady ticks then cost reads only. Comparing
  // with the live rectangle read just above (not with anything remembered) keeps every outside
  // change visible to the very next write. The benchmark's literal build performs every write.
  if (x == rc.left && y == rc.top && cx == rc.right - rc.left && cy == rc.bottom - rc.top) return;
#endif
  if (prop == Prop::Width || prop == Prop::Height) {
    SetWindowPos(hwnd, nullptr, 0, 0, cx, cy, SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE);
  } else {
    MoveWindow(hwnd, x, y, cx, cy, TRUE);
  }
}

}  // namespace platform
