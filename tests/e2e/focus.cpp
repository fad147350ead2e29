/*
 * Helpers that move and read keyboard focus in the program's main window from the test process.
 * Focus and capture are read through GetGUIThreadInfo of the window's own thread, since GetFocus
 * only sees the calling thread. FocusedControl maps whichever inner window has focus to the main
 * window's direct child and its control id; WaitForFocus and TabTo poll it, and
 * NoTabReachedThePage checks the engine record for Tab key calls, using an F2 press as a marker.
 */
#include "focus.h"

#include "input.h"

#include <string>
#include <vector>

namespace e2e {

::testing::AssertionResult BringToForeground(HWND window) {
  // The system may refuse SetForegroundWindow, so success is judged only by polling for up to
  // three seconds.
  if (GetForegroundWindow() != window) {
    SetForegroundWindow(window);
  }
  if (WaitUntil([&] { return GetForegroundWindow() == window; }, std::chrono::milliseconds(3000))) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "window " << window << " is not in front; " << GetForegroundWindow() << " is";
}

std::optional<GUITHREADINFO> GuiThreadInfoOf(HWND window) {
  const DWORD thread = GetWindowThreadProcessId(window, nullptr);
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  // A thread id of zero means the handle is not a window; either failure yields nothing, which
  // CaptureIn and FocusedWindowIn turn into null.
  if (thread == 0 || !GetGUIThreadInfo(thread, &info)) {
    return std::nullopt;
  }
  return info;
}

HWND CaptureIn(HWND window) {
  const std::optional<GUITHREADINFO> info = GuiThreadInfoOf(window);
  return info ? info->hwndCapture : nullptr;
}

HWND FocusedWindowIn(HWND window) {
  const std::optional<GUITHREADINFO> info = GuiThreadInfoOf(window);
  return info ? info->hwndFocus : nullptr;
}

std::optional<ControlId> FocusedControl(HWND mainWindow) {
  HWND focus = FocusedWindowIn(mainWindow);
  // Climbs from the focused window, e.g. an inner window of the web view, to the ancestor whose
  // parent is the main window; focus outside the main window climbs to null.
  while (focus != nullptr && GetParent(focus) != mainWindow) {
    focus = GetParent(focus);
  }
  if (focus == nullptr) {
    return std::nullopt;
  }
  // The child's dialog control id is read directly as a ControlId value.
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
  // At most six checks and five Tab presses; each control seen is added to `visited` for the
  // failure message.
  for (int presses = 0; presses <= 5; ++presses) {
    const std::optional<ControlId> before = FocusedControl(mainWindow);
    if (before == id) {
      return ::testing::AssertionSuccess();
    }
    visited += std::string(before ? ControlName(*before) : "(none)") + " ";
    if (!PressKey(VK_TAB)) {
      return ::testing::AssertionFailure() << "Tab could not be sent; focus went " << visited;
    }
    // Waiting for the focus to move before the next press keeps presses from queuing up and
    // skipping controls.
    if (!WaitUntil([&] { return FocusedControl(mainWindow) != before; })) {
      return ::testing::AssertionFailure() << "Tab did not move the focus; focus went " << visited;
    }
  }
  return ::testing::AssertionFailure() << ControlName(id) << " never got the focus; focus went " << visited;
}

::testing::AssertionResult NoTabReachedThePage(const EngineRecord& record) {
  // The second argument is compared with the virtual-key code in decimal, e.g. "113" for F2.
  const auto isKeyCall = [](const EngineCall& call, WORD key) {
    const bool keyCall =
        call.name == "wkeFireKeyDownEvent" || call.name == "wkeFireKeyUpEvent" || call.name == "wkeFireKeyPressEvent";
    const std::vector<std::string> words = Words(call.args);
    return keyCall && words.size() >= 2 && words[1] == std::to_string(key);
  };
  // The Tab scan runs only after the engine has recorded F2, so key events sent before it have had
  // time to reach the record.
  if (!PressKey(VK_F2)) {
    return ::testing::AssertionFailure() << "F2 could not be sent";
  }
  if (!record.WaitFor([&](const EngineCall& call) { return isKeyCall(call, VK_F2); })) {
    return ::testing::AssertionFailure() << "F2 did not reach the page";
  }
  // All calls in the record are scanned, so a Tab from any earlier point in the session fails the
  // check.
  for (const EngineCall& call : record.Calls()) {
    if (isKeyCall(call, VK_TAB)) {
      return ::testing::AssertionFailure() << "Tab reached the page: " << call.name << " " << call.args;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace e2e
