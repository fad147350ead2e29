/*
 * Reads the main window's outer rectangle on screen and its five controls' rectangles in the
 * parent's client area, packs them into a LayoutSnapshot, and prints both for failure messages.
 * TakeLayout reads once. TakeSettledLayout repeats TakeLayout around a WM_NULL round trip through
 * the window's thread until two reads match, so a read made halfway through a layout tick is
 * dropped.
 */
#include "layout_snapshot.h"

#include "main_window.h"

namespace e2e {

std::ostream& operator<<(std::ostream& out, const Box& box) {
  // Prints left,top and then width x height; a window at 100,120 that is 1720 by 920 shows as
  // (100,120 1720x920).
  return out << "(" << box.left << "," << box.top << " " << box.width << "x" << box.height << ")";
}

Box ScreenBoxOf(HWND window) {
  RECT rect{};
  if (!GetWindowRect(window, &rect)) {
    return {};
  }
  // A failed read gives the all-zero Box. Width and height come from the corners: a right edge of
  // 1820 and a left edge of 100 give a width of 1720.
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

Box BoxInParentOf(HWND child) {
  RECT rect{};
  HWND parent = GetParent(child);
  if (parent == nullptr || !GetWindowRect(child, &rect)) {
    return {};
  }
  SetLastError(ERROR_SUCCESS);
  // The RECT's two corners are treated as two POINTs, and both are turned from screen coordinates
  // into the parent's client coordinates.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

std::ostream& operator<<(std::ostream& out, const LayoutSnapshot& layout) {
  return out << "window " << layout.window << (layout.visible ? "" : " hidden") << (layout.iconic ? " iconic" : "")
             << ", next " << layout.next << ", back " << layout.back << ", close " << layout.close << ", minimize "
             << layout.minimize << ", WEB " << layout.web;
}

std::optional<LayoutSnapshot> TakeLayout(HWND window) {
  HWND next = ControlOf(window, ControlId::Next);
  HWND back = ControlOf(window, ControlId::Back);
  HWND close = ControlOf(window, ControlId::Close);
  HWND minimize = ControlOf(window, ControlId::Minimize);
  HWND web = ControlOf(window, ControlId::Web);
  if (next == nullptr || back == nullptr || close == nullptr || minimize == nullptr || web == nullptr) {
    return std::nullopt;
  }
  LayoutSnapshot layout;
  layout.visible = IsWindowVisible(window) != FALSE;
  layout.iconic = IsIconic(window) != FALSE;
  layout.window = ScreenBoxOf(window);
  layout.next = BoxInParentOf(next);
  layout.back = BoxInParentOf(back);
  layout.close = BoxInParentOf(close);
  layout.minimize = BoxInParentOf(minimize);
  layout.web = BoxInParentOf(web);
  // The reads above give zero boxes for a window destroyed in the meantime, so a window that is
  // gone by now yields nothing rather than a zero layout.
  if (!IsWindow(window)) {
    return std::nullopt;
  }
  return layout;
}

std::optional<LayoutSnapshot> TakeSettledLayout(HWND window) {
  std::optional<LayoutSnapshot> previous = TakeLayout(window);
  // At most 20 round trips. When a read returns nothing, previous becomes empty and the loop ends
  // with nothing.
  for (int attempt = 0; previous && attempt < 20; ++attempt) {
    // If the first read caught a tick halfway, the tick has finished before the thread answers,
    // and the second read differs unless the rest of the tick changed nothing.
    DWORD_PTR ignored = 0;
    if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &ignored)) {
      return std::nullopt;
    }
    std::optional<LayoutSnapshot> current = TakeLayout(window);
    if (current == previous) {
      return current;
    }
    previous = current;
  }
  return std::nullopt;
}

}  // namespace e2e
