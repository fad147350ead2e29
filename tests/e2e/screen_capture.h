#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace e2e {

// A copy of part of the screen, taken at one moment, addressed in screen pixels.
class ScreenCapture {
 public:
  // Copies the area from the screen; throws when the copy fails.
  static ScreenCapture Take(const RECT& area);

  // Colour of a screen pixel inside the area.
  COLORREF At(int x, int y) const;

  bool Contains(int x, int y) const;

 private:
  ScreenCapture(RECT area, std::vector<uint32_t> pixels) : m_area(area), m_pixels(std::move(pixels)) {}

  RECT m_area;
  // Top-down rows of 0x00RRGGBB.
  std::vector<uint32_t> m_pixels;
};

}  // namespace e2e
