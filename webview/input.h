#pragma once
// Turns window-message parameters into the flags the engine takes with input events.
#include <cstdint>

namespace webview {

// Key flags: 0x4000 when the key was already down (auto-repeat), 0x100 for an extended key.
unsigned KeyFlags(uint32_t lParam);

// Key-state flags of a mouse or wheel message: left 0x1, right 0x2, Shift 0x4, Ctrl 0x8,
// middle 0x10.
unsigned MouseFlags(uint32_t keyState);

// A coordinate packed into a message: the signed 16-bit low or high word.
int LowCoordinate(uint32_t packed);
int HighCoordinate(uint32_t packed);

}  // namespace webview
