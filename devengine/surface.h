#pragma once
// The view's drawing surface: a 32-bit top-down DIB section selected into a memory DC.
#include "platform/handles.h"

namespace devengine {

// Owns the memory DC that the host copies from; the DC stays the same across resizes.
class Surface {
 public:
  Surface() = default;
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // Makes the bitmap width x height (at least 1 x 1); false when GDI refused.
  bool Resize(int width, int height);

  // Frees the bitmap and the DC in the order GDI needs.
  void Release();

  // The memory DC, or null before the first successful Resize.
  HDC Dc() const { return m_dc.get(); }
  int Width() const { return m_width; }
  int Height() const { return m_height; }

 private:
  // Declared in release order, last first: deselect, delete the bitmap, delete the DC.
  platform::UniqueMemoryDc m_dc;
  platform::UniqueBitmap m_bitmap;
  platform::SelectionScope m_selection;
  int m_width = 0;
  int m_height = 0;
};

}  // namespace devengine
