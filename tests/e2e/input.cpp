/*
 * Drives the program from outside, either as a user would through SendInput or by posting messages
 * straight to one window. Keyboard helpers send one INPUT per key event, carrying both the virtual
 * key and its scan code. Mouse moves convert pixels to the absolute 0..65535 scale and then poll
 * the cursor until it arrives, so later button events land where intended. The click helpers
 * choose between sending BM_CLICK, posting it, and posting only the parent's BN_CLICKED
 * notification.
 */
#include "input.h"

#include "wait.h"

namespace e2e {
namespace {

bool SendKey(WORD virtualKey, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  // The scan code is filled in alongside the virtual key, so the resulting key message carries the
  // scan code a physical press would.
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return SendInput(1, &input, sizeof(input)) == 1;
}

}  // namespace

bool KeyDown(WORD virtualKey) { return SendKey(virtualKey, false); }

bool KeyUp(WORD virtualKey) { return SendKey(virtualKey, true); }

bool PressKey(WORD virtualKey) { return KeyDown(virtualKey) && KeyUp(virtualKey); }

bool PressKeyWith(WORD modifier, WORD virtualKey) {
  // The modifier's key-up is evaluated first and so always runs, even when the inner press failed,
  // which keeps a held Shift from leaking into later input; the result is true only if every step
  // succeeded.
  const bool pressed = KeyDown(modifier) && PressKey(virtualKey);
  return KeyUp(modifier) && pressed;
}

bool SendMouseInput(DWORD flags, DWORD data) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  input.mi.mouseData = data;
  return SendInput(1, &input, sizeof(input)) == 1;
}

bool MoveMouseTo(POINT screen) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  INPUT input{};
  input.type = INPUT_MOUSE;
  // Absolute coordinates run over 0..65535 across the primary screen; rounding up lands the
  // pointer on the intended pixel and not the one before it.
  input.mi.dx = static_cast<LONG>((static_cast<long long>(screen.x) * 65536 + width - 1) / width);
  // The products are computed in 64 bits so they cannot overflow. For example, y 1 on a 1080-pixel
  // screen gives (65536 + 1079) / 1080 = 61, where plain truncation would give 60.
  input.mi.dy = static_cast<LONG>((static_cast<long long>(screen.y) * 65536 + height - 1) / height);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  if (SendInput(1, &input, sizeof(input)) != 1) {
    return false;
  }
  // SendInput only queues the move, so this polls until GetCursorPos reports the exact pixel,
  // giving up with false after two seconds.
  return WaitUntil(
      [&] {
        POINT at{};
        return GetCursorPos(&at) && at.x == screen.x && at.y == screen.y;
      },
      std::chrono::milliseconds(2000));
}

bool LeftButtonDown() { return SendMouseInput(MOUSEEVENTF_LEFTDOWN); }

bool LeftButtonUp() { return SendMouseInput(MOUSEEVENTF_LEFTUP); }

bool GlideMouseTo(POINT screen, int steps) {
  POINT from{};
  if (!GetCursorPos(&from)) {
    return false;
  }
  for (int step = 1; step <= steps; ++step) {
    // Each point lies step/steps of the way there, with integer division, so the last step lands
    // exactly on the target; from x 0 to 100 in 10 steps this gives 10, 20, … 100. With steps of
    // zero or less, nothing moves and the result is true.
    const POINT at{from.x + (screen.x - from.x) * step / steps, from.y + (screen.y - from.y) * step / steps};
    if (!MoveMouseTo(at)) {
      return false;
    }
  }
  return true;
}

bool TurnWheel(int delta) { return SendMouseInput(MOUSEEVENTF_WHEEL, static_cast<DWORD>(delta)); }

bool PostKeyPress(HWND target, WORD virtualKey) {
  // Scan code goes in bits 16–23 and the repeat count of 1 in bits 0–15. The key-up also sets bit
  // 30 (key was down) and bit 31 (being released), matching the WM_KEYUP layout.
  const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC)) << 16;
  return PostMessageW(target, WM_KEYDOWN, virtualKey, scan | 1) &&
         PostMessageW(target, WM_KEYUP, virtualKey, scan | 1 | (1 << 30) | static_cast<LPARAM>(0x80000000u));
}

bool PostChars(HWND target, std::wstring_view text) {
  for (wchar_t c : text) {
    // lParam 1 is a repeat count of one with no scan code; on a failed post, the characters before
    // it are already queued.
    if (!PostMessageW(target, WM_CHAR, c, 1)) {
      return false;
    }
  }
  return true;
}

bool ClickAt(POINT screen) { return MoveMouseTo(screen) && LeftButtonDown() && LeftButtonUp(); }

// The second press follows the first click at the same point with no move, so the system can pair
// the two as a double click.
bool DoubleClickAt(POINT screen) { return ClickAt(screen) && LeftButtonDown() && LeftButtonUp(); }

bool ClickButton(HWND button) {
  DWORD_PTR ignored = 0;
  // SMTO_ABORTIFHUNG and the 5-second limit make a hung or slow program produce false instead of
  // blocking the test indefinitely.
  return SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored) != 0;
}

bool PostClick(HWND button) { return PostMessageW(button, BM_CLICK, 0, 0) != FALSE; }

bool PostClickNotification(HWND button) {
  if (button == nullptr) {
    return false;
  }
  // Same WM_COMMAND shape a real click produces: the control id in the low word, BN_CLICKED in the
  // high word and the button's handle as lParam.
  const WPARAM clicked = MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED);
  return PostMessageW(GetParent(button), WM_COMMAND, clicked, reinterpret_cast<LPARAM>(button)) != FALSE;
}

POINT CentreOf(HWND window) {
  RECT rect{};
  if (!GetWindowRect(window, &rect)) {
    return {-1, -1};  // off every screen, so an input aimed there misses visibly
  }
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

}  // namespace e2e
