#pragma once
// Turns window-message parameters into the flags the engine takes with input events.
#include <cstdint>

namespace webview {

// The engine's flags of input events.
inline constexpr unsigned kEngineLeftButton = 0x01;
inline constexpr unsigned kEngineRightButton = 0x02;
inline constexpr unsigned kEngineShift = 0x04;
inline constexpr unsigned kEngineControl = 0x08;
inline constexpr unsigned kEngineMiddleButton = 0x10;
inline constexpr unsigned kEngineExtendedKey = 0x0100;
inline constexpr unsigned kEngineRepeat = 0x4000;

// Key flags: kEngineRepeat when the key was already down (auto-repeat), kEngineExtendedKey for
// an extended key.
unsigned KeyFlags(uint32_t lParam);

// Key-state flags of a mouse or wheel message: left 0x1, right 0x2, Shift 0x4, Ctrl 0x8,
// middle 0x10.
unsigned MouseFlags(uint32_t keyState);

// A rectangle by its edges, in the view's client coordinates.
struct Area {
  int left, top, right, bottom;
};

// A rectangle that the engine gives by origin and size, cut to a client area of `width` by
// `height` at 0, 0. The engine's values may be anything, so the edges are computed in 64 bits
// and never overflow; nothing is left when right <= left or bottom <= top.
Area ClipToClient(int x, int y, int w, int h, int width, int height);

// A coordinate packed into a message: the signed 16-bit low or high word.
int LowCoordinate(uint32_t packed);
int HighCoordinate(uint32_t packed);

}  // namespace webview
