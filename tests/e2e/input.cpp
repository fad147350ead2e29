#include "input.h"

#include "wait.h"

namespace e2e {
namespace {

bool SendKey(WORD virtualKey, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return SendInput(1, &input, sizeof(input)) == 1;
}

bool SendMouse(DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  return SendInput(1, &input, sizeof(input)) == 1;
}

}  // namespace

::testing::AssertionResult BringToForeground(HWND window) {
  if (GetForegroundWindow() != window) {
    SetForegroundWindow(window);
  }
  if (WaitUntil([&] { return GetForegroundWindow() == window; }, std::chrono::milliseconds(3000))) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "window " << window << " is not in front; " << GetForegroundWindow() << " is";
}

bool KeyDown(WORD virtualKey) { return SendKey(virtualKey, false); }

bool KeyUp(WORD virtualKey) { return SendKey(virtualKey, true); }

bool PressKey(WORD virtualKey) { return KeyDown(virtualKey) && KeyUp(virtualKey); }

bool PressKeyWith(WORD modifier, WORD virtualKey) {
  const bool pressed = KeyDown(modifier) && PressKey(virtualKey);
  return KeyUp(modifier) && pressed;
}

bool MoveMouseTo(POINT screen) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  INPUT input{};
  input.type = INPUT_MOUSE;
  // Absolute coordinates run over 0..65535 across the primary screen; rounding up lands the
  // pointer on the intended pixel and not the one before it.
  input.mi.dx = static_cast<LONG>((static_cast<long long>(screen.x) * 65536 + width - 1) / width);
  input.mi.dy = static_cast<LONG>((static_cast<long long>(screen.y) * 65536 + height - 1) / height);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  if (SendInput(1, &input, sizeof(input)) != 1) {
    return false;
  }
  return WaitUntil(
      [&] {
        POINT at{};
        return GetCursorPos(&at) && at.x == screen.x && at.y == screen.y;
      },
      std::chrono::milliseconds(2000));
}

bool LeftButtonDown() { return SendMouse(MOUSEEVENTF_LEFTDOWN); }

bool LeftButtonUp() { return SendMouse(MOUSEEVENTF_LEFTUP); }

bool ClickAt(POINT screen) { return MoveMouseTo(screen) && LeftButtonDown() && LeftButtonUp(); }

bool GlideMouseTo(POINT screen, int steps) {
  POINT from{};
  if (!GetCursorPos(&from)) {
    return false;
  }
  for (int step = 1; step <= steps; ++step) {
    const POINT at{from.x + (screen.x - from.x) * step / steps, from.y + (screen.y - from.y) * step / steps};
    if (!MoveMouseTo(at)) {
      return false;
    }
  }
  return true;
}

bool DoubleClickAt(POINT screen) { return ClickAt(screen) && LeftButtonDown() && LeftButtonUp(); }

POINT CentreOf(HWND window) {
  RECT rect{};
  if (!GetWindowRect(window, &rect)) {
    return {-1, -1};  // off every screen, so an input aimed there misses visibly
  }
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

}  // namespace e2e
