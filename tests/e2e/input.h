#pragma once

// Input from outside the program: real keyboard and mouse input through SendInput, input posted
// to one window, and the ways a test clicks.

#include <windows.h>

#include <string_view>

namespace e2e {

// Real keyboard input through SendInput; each returns false when the system refused it.
bool KeyDown(WORD virtualKey);
bool KeyUp(WORD virtualKey);
bool PressKey(WORD virtualKey);
// The key pressed and released while a modifier (VK_SHIFT, VK_MENU, ...) is held.
bool PressKeyWith(WORD modifier, WORD virtualKey);

// Real mouse input through SendInput: one event of MOUSEEVENTF_ flags at the pointer.
bool SendMouseInput(DWORD flags, DWORD data = 0);

// Real mouse input through SendInput, in screen pixels; the move returns true once the cursor
// is there.
bool MoveMouseTo(POINT screen);
bool LeftButtonDown();
bool LeftButtonUp();
// Moves the pointer from where it is to the point in small steps, as a hand would.
bool GlideMouseTo(POINT screen, int steps = 10);
// One notch of the wheel (WHEEL_DELTA) away from the user, or a negative delta towards.
bool TurnWheel(int delta);

// Input posted to one window, as the system queues it for the focus: a key press (down and
// up), and one WM_CHAR per UTF-16 unit, as typing does after translation.
bool PostKeyPress(HWND target, WORD virtualKey);
bool PostChars(HWND target, std::wstring_view text);

// The ways a test clicks, each for its own purpose:
// - ClickAt and DoubleClickAt: the real mouse at a screen point, as a user clicks.
bool ClickAt(POINT screen);
bool DoubleClickAt(POINT screen);
// - ClickButton: BM_CLICK sent to a push button; returns once the button's handler has run.
bool ClickButton(HWND button);
// - PostClick: BM_CLICK posted; returns at once, for a handler that may open a box or end the
//   program before it would answer.
bool PostClick(HWND button);
// - PostClickNotification: only the button's BN_CLICKED, posted to its parent as WM_COMMAND,
//   without the press and release that BM_CLICK makes: a dialog's loop acts on it directly, and
//   it takes the mouse capture from nobody (a modal loop that holds the mouse would end on a
//   press for a reason of its own).
bool PostClickNotification(HWND button);

// Centre of a window in screen pixels.
POINT CentreOf(HWND window);

}  // namespace e2e
