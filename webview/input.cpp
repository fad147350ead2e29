/*
 * Converts window-message parameters into engine input flags, clips engine rectangles to the
 * client area and unpacks signed coordinates; the functions keep no state.
 */
#include "webview/input.h"

#include <algorithm>

namespace webview {

// Example: lParam 0x41000001, a held extended key, gives kEngineRepeat | kEngineExtendedKey =
// 0x4100.
unsigned KeyFlags(uint32_t lParam) {
  unsigned flags = 0;
  if (lParam & (1u << 30)) flags |= kEngineRepeat;       // the previous key state
  if (lParam & (1u << 24)) flags |= kEngineExtendedKey;  // the extended-key bit
  return flags;
}

unsigned MouseFlags(uint32_t keyState) {
  // The message's MK_ bits: LBUTTON 0x1, RBUTTON 0x2, SHIFT 0x4, CONTROL 0x8, MBUTTON 0x10.
  struct Pair {
    uint32_t message;
    unsigned engine;
  };
  // Each pair carries equal values, so the result is keyState & 0x1F; higher bits such as the X
  // buttons are dropped.
  static constexpr Pair kMap[] = {{0x1, kEngineLeftButton},
                                  {0x2, kEngineRightButton},
                                  {0x4, kEngineShift},
                                  {0x8, kEngineControl},
                                  {0x10, kEngineMiddleButton}};
  unsigned flags = 0;
  for (const Pair& p : kMap) {
    if (keyState & p.message) flags |= p.engine;
  }
  return flags;
}

Area ClipToClient(int x, int y, int w, int h, int width, int height) {
  // Example: x -10, w 50, width 30 gives left 0 and right 30; a negative width or height clamps
  // both edges to 0.
  const auto clamp = [](int64_t v, int high) { return static_cast<int>(std::clamp<int64_t>(v, 0, std::max(high, 0))); };
  return {clamp(x, width), clamp(y, height), clamp(int64_t{x} + w, width), clamp(int64_t{y} + h, height)};
}

// The cast keeps the sign: 0xFFFF becomes -1, as for a point left of the origin.
int LowCoordinate(uint32_t packed) { return static_cast<int16_t>(packed & 0xFFFF); }

int HighCoordinate(uint32_t packed) { return static_cast<int16_t>((packed >> 16) & 0xFFFF); }

}  // namespace webview
