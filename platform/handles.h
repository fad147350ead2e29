#pragma once
// Move-only owners of system handles; each type knows its own release call.
#include <windows.h>

#include <utility>

namespace platform {

template <typename H, typename Traits>
class Unique {
 public:
  Unique() = default;
  explicit Unique(H h) : m_h(h) {}
  Unique(const Unique&) = delete;
  Unique& operator=(const Unique&) = delete;
  Unique(Unique&& other) noexcept : m_h(std::exchange(other.m_h, H{})) {}
  Unique& operator=(Unique&& other) noexcept {
    if (this != &other) reset(std::exchange(other.m_h, H{}));
    return *this;
  }
  ~Unique() { reset(); }
  H get() const { return m_h; }
  explicit operator bool() const { return m_h != H{}; }
  H release() { return std::exchange(m_h, H{}); }
  void reset(H h = H{}) {
    if (m_h) Traits::Close(m_h);
    m_h = h;
  }

 private:
  H m_h{};
};

struct GdiTraits {
  static void Close(HGDIOBJ h) { DeleteObject(h); }
};
struct IconTraits {
  static void Close(HICON h) { DestroyIcon(h); }
};
struct MemoryDcTraits {
  static void Close(HDC h) { DeleteDC(h); }
};
struct ModuleTraits {
  static void Close(HMODULE h) { FreeLibrary(h); }
};
struct WindowTraits {
  static void Close(HWND h) { DestroyWindow(h); }
};

using UniqueBitmap = Unique<HBITMAP, GdiTraits>;
using UniqueBrush = Unique<HBRUSH, GdiTraits>;
using UniqueFont = Unique<HFONT, GdiTraits>;
using UniqueIcon = Unique<HICON, IconTraits>;
using UniqueMemoryDc = Unique<HDC, MemoryDcTraits>;
using UniqueModule = Unique<HMODULE, ModuleTraits>;
using UniqueWindow = Unique<HWND, WindowTraits>;

// A BeginPaint/EndPaint pair for one WM_PAINT.
class PaintScope {
 public:
  explicit PaintScope(HWND hwnd) : m_hwnd(hwnd) { BeginPaint(hwnd, &m_ps); }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  ~PaintScope() { EndPaint(m_hwnd, &m_ps); }
  HDC Dc() const { return m_ps.hdc; }
  const RECT& Dirty() const { return m_ps.rcPaint; }

 private:
  HWND m_hwnd;
  PAINTSTRUCT m_ps{};
};

}  // namespace platform
