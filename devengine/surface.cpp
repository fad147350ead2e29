/*
 * Keeps one memory DC for the surface's life and swaps a new DIB section into it whenever the size
 * changes. Release tears down the selection, then the bitmap, then the DC.
 */
#include "surface.h"

#include <algorithm>

namespace devengine {

bool Surface::Resize(int width, int height) {
  // Zero or negative sizes become 1, e.g. a 0 x 0 request gives a 1 x 1 bitmap.
  width = std::max(width, 1);
  height = std::max(height, 1);
  // The same size with a bitmap present changes nothing. After a failed resize there is no bitmap,
  // so the same size is tried again.
  if (m_bitmap && width == m_width && height == m_height) return true;
  if (!m_dc) {
    m_dc.reset(CreateCompatibleDC(nullptr));
    if (!m_dc) return false;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // negative: rows run top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  // The new bitmap is made before the old one is let go, so a failed CreateDIBSection keeps the
  // old bitmap and size.
  platform::UniqueBitmap bitmap(CreateDIBSection(m_dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap) return false;
  m_selection.reset();  // the old bitmap must leave the DC before it is deleted
  m_bitmap = std::move(bitmap);
  m_selection = platform::SelectionScope(m_dc.get(), m_bitmap.get());
  // When selection fails the surface is left without a bitmap while m_width and m_height keep
  // their old values.
  if (!m_selection) {
    m_bitmap.reset();
    return false;
  }
  m_width = width;
  m_height = height;
  return true;
}

void Surface::Release() {
  m_selection.reset();
  m_bitmap.reset();
  m_dc.reset();
  m_width = 0;
  m_height = 0;
}

}  // namespace devengine
