#include "focus.h"

#include "input.h"

namespace e2e {

HWND FocusedWindowIn(HWND window) {
  const DWORD thread = GetWindowThreadProcessId(window, nullptr);
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  if (thread == 0 || !GetGUIThreadInfo(thread, &info)) {
    return nullptr;
  }
  return info.hwndFocus;
}

std::optional<ControlId> FocusedControl(HWND mainWindow) {
  HWND focus = FocusedWindowIn(mainWindow);
  while (focus != nullptr && GetParent(focus) != mainWindow) {
    focus = GetParent(focus);
  }
  if (focus == nullptr) {
    return std::nullopt;
  }
  return static_cast<ControlId>(GetDlgCtrlID(focus));
}

bool WaitForFocus(HWND mainWindow, ControlId id, std::chrono::milliseconds timeout) {
  return WaitUntil([&] { return FocusedControl(mainWindow) == id; }, timeout);
}

::testing::AssertionResult TabTo(HWND mainWindow, ControlId id) {
  if (::testing::AssertionResult front = BringToForeground(mainWindow); !front) {
    return front;
  }
  // Activation puts the focus in the window's first control; a Tab sent before that lands
  // would race it and seem to skip a control.
  if (!WaitUntil([&] { return FocusedControl(mainWindow).has_value(); })) {
    return ::testing::AssertionFailure() << "no control got the focus after activation";
  }
  std::string visited;
  for (int presses = 0; presses <= 5; ++presses) {
    const std::optional<ControlId> before = FocusedControl(mainWindow);
    if (before == id) {
      return ::testing::AssertionSuccess();
    }
    visited += std::string(before ? ControlName(*before) : "(none)") + " ";
    if (!PressKey(VK_TAB)) {
      return ::testing::AssertionFailure() << "Tab could not be sent; focus went " << visited;
    }
    if (!WaitUntil([&] { return FocusedControl(mainWindow) != before; })) {
      return ::testing::AssertionFailure() << "Tab did not move the focus; focus went " << visited;
    }
  }
  return ::testing::AssertionFailure() << ControlName(id) << " never got the focus; focus went " << visited;
}

}  // namespace e2e
