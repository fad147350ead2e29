/*
 * Copies a screen rectangle into a 32-bit top-down DIB section through a memory DC and keeps the
 * pixels in a plain vector, so later reads need no GDI objects. At maps a screen coordinate to an
 * index into that vector and repacks the pixel as a COLORREF.
 */
#include "screen_capture.h"

#include <cstring>
#include <stdexcept>

#include "platform/handles.h"

namespace e2e {

ScreenCapture ScreenCapture::Take(const RECT& area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  // An inverted or zero-sized rectangle is rejected before any GDI object is made.
  if (width <= 0 || height <= 0) {
    throw std::invalid_argument("empty screen area");
  }
  const platform::UniqueWindowDc screen(nullptr);
  const platform::UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const platform::UniqueBitmap bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (screen.get() == nullptr || memory.get() == nullptr || bitmap.get() == nullptr || bits == nullptr) {
    throw std::runtime_error("cannot prepare a screen copy");
  }
  {
    // The bitmap stays selected only for the copy; the scope ends before the bits are read.
    const platform::SelectionScope selected(memory.get(), bitmap.get());
    if (!selected ||
        !BitBlt(memory.get(), 0, 0, width, height, screen.get(), area.left, area.top, SRCCOPY | CAPTUREBLT)) {
      throw std::runtime_error("cannot copy the screen");
    }
  }
  // Flushes pending GDI work so the DIB bits hold the copied pixels before memcpy reads them.
  GdiFlush();
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  std::memcpy(pixels.data(), bits, pixels.size() * sizeof(uint32_t));
  return ScreenCapture(area, std::move(pixels));
}

bool ScreenCapture::Contains(int x, int y) const {
  return x >= m_area.left && x < m_area.right && y >= m_area.top && y < m_area.bottom;
}

COLORREF ScreenCapture::At(int x, int y) const {
  if (!Contains(x, y)) {
    throw std::out_of_range("pixel outside the captured area");
  }
  const auto width = static_cast<size_t>(m_area.right - m_area.left);
  // Row-major from the area's corner: with left 10, top 20 and width 100, pixel (15, 22) is index
  // 2 * 100 + 5 = 205.
  const uint32_t pixel = m_pixels[static_cast<size_t>(y - m_area.top) * width + static_cast<size_t>(x - m_area.left)];
  // DIB pixels are 0x00RRGGBB while COLORREF is 0x00BBGGRR, so the channels are taken apart and
  // repacked by RGB.
  return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

}  // namespace e2e
