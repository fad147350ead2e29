#pragma once

#include <windows.h>

#include <gtest/gtest.h>

namespace e2e {

// Makes the window the foreground window, so that keyboard input goes to its thread; succeeds
// once the system reports it in front.
::testing::AssertionResult BringToForeground(HWND window);

// Real keyboard input through SendInput; each returns false when the system refused it.
bool KeyDown(WORD virtualKey);
bool KeyUp(WORD virtualKey);
bool PressKey(WORD virtualKey);
// The key pressed and released while a modifier (VK_SHIFT, VK_MENU, ...) is held.
bool PressKeyWith(WORD modifier, WORD virtualKey);

// Real mouse input through SendInput, in screen pixels; the move returns true once the cursor
// is there.
bool MoveMouseTo(POINT screen);
bool LeftButtonDown();
bool LeftButtonUp();
bool ClickAt(POINT screen);
// Moves the pointer from where it is to the point in small steps, as a hand would.
bool GlideMouseTo(POINT screen, int steps = 10);
bool DoubleClickAt(POINT screen);

// Centre of a window in screen pixels.
POINT CentreOf(HWND window);

}  // namespace e2e
