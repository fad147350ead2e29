#pragma once
// Owners for the Win32 handles the engine creates; each releases its handle the right way.
#include <windows.h>

#include <utility>

namespace devengine {

// Move-only owner of one handle; Traits says what "none" is and how to release.
template <typename Traits>
class Unique {
 public:
  using Handle = typename Traits::Handle;

  Unique() = default;
  explicit Unique(Handle handle) : m_handle(handle) {}
  ~Unique() { Reset(); }
  Unique(Unique&& other) noexcept : m_handle(other.Release()) {}
  Unique& operator=(Unique&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  Unique(const Unique&) = delete;
  Unique& operator=(const Unique&) = delete;

  Handle Get() const { return m_handle; }
  explicit operator bool() const { return m_handle != Traits::None(); }

  // Gives up ownership without releasing.
  Handle Release() { return std::exchange(m_handle, Traits::None()); }

  // Releases the owned handle, if any, and takes the new one.
  void Reset(Handle handle = Traits::None()) {
    if (m_handle != Traits::None()) Traits::Close(m_handle);
    m_handle = handle;
  }

 private:
  Handle m_handle = Traits::None();
};

// CreateFileW gives INVALID_HANDLE_VALUE, not null, on failure.
struct FileTraits {
  using Handle = HANDLE;
  static Handle None() { return INVALID_HANDLE_VALUE; }
  static void Close(Handle handle) { CloseHandle(handle); }
};

// Fonts, bitmaps and other GDI objects; must not be selected into a DC when released.
template <typename H>
struct GdiObjectTraits {
  using Handle = H;
  static Handle None() { return nullptr; }
  static void Close(Handle handle) { DeleteObject(handle); }
};

// A DC from CreateCompatibleDC; released with DeleteDC, never ReleaseDC.
struct MemoryDcTraits {
  using Handle = HDC;
  static Handle None() { return nullptr; }
  static void Close(Handle handle) { DeleteDC(handle); }
};

// A window the engine created itself (its control window).
struct WindowTraits {
  using Handle = HWND;
  static Handle None() { return nullptr; }
  static void Close(Handle handle) { DestroyWindow(handle); }
};

using UniqueFile = Unique<FileTraits>;
using UniqueFont = Unique<GdiObjectTraits<HFONT>>;
using UniqueBitmap = Unique<GdiObjectTraits<HBITMAP>>;
using UniqueMemoryDc = Unique<MemoryDcTraits>;
using UniqueWindow = Unique<WindowTraits>;

// Selects an object into a DC and puts the previous one back when it goes away.
class Selection {
 public:
  Selection() = default;
  Selection(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(SelectObject(dc, object)) {
    if (m_previous == nullptr || m_previous == HGDI_ERROR) m_dc = nullptr;
  }
  ~Selection() { Restore(); }
  Selection(Selection&& other) noexcept : m_dc(std::exchange(other.m_dc, nullptr)), m_previous(other.m_previous) {}
  Selection& operator=(Selection&& other) noexcept {
    if (this != &other) {
      Restore();
      m_dc = std::exchange(other.m_dc, nullptr);
      m_previous = other.m_previous;
    }
    return *this;
  }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

  // False when SelectObject failed; nothing is restored then.
  bool Selected() const { return m_dc != nullptr; }

  // Puts the previous object back now.
  void Restore() {
    if (m_dc != nullptr) SelectObject(m_dc, m_previous);
    m_dc = nullptr;
  }

 private:
  HDC m_dc = nullptr;
  HGDIOBJ m_previous = nullptr;
};

}  // namespace devengine
