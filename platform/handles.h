#pragma once
// The one set of move-only owners for Win32 handles, shared by the program, the development
// engine, the tests and the tools. Owners read like std::unique_ptr (get, reset, release, a
// test for "holds one"); each handle kind's traits say what "none" is and how it is released.
// Children destroyed with their parent window stay unwrapped: the parent's destruction is their
// release, and a second DestroyWindow would act on a handle that may have been reused.
#include <windows.h>

#include <utility>

namespace platform {

// Owns one handle; Traits::Valid tells a held handle from none, Traits::Close releases it.
template <typename Traits>
class Unique {
 public:
  using Handle = typename Traits::Handle;

  Unique() = default;
  explicit Unique(Handle handle) : m_handle(handle) {}
  ~Unique() { reset(); }
  Unique(Unique&& other) noexcept : m_handle(other.release()) {}
  Unique& operator=(Unique&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  Unique(const Unique&) = delete;
  Unique& operator=(const Unique&) = delete;

  Handle get() const { return m_handle; }
  explicit operator bool() const { return Traits::Valid(m_handle); }

  // Gives up ownership without releasing.
  Handle release() { return std::exchange(m_handle, Handle{}); }

  // Releases the owned handle, if any, and takes the new one.
  void reset(Handle handle = Handle{}) {
    if (Traits::Valid(m_handle)) Traits::Close(m_handle);
    m_handle = handle;
  }

 private:
  Handle m_handle{};
};

// Handles whose failure value is null.
template <typename H, auto Release>
struct NullTraits {
  using Handle = H;
  static bool Valid(Handle handle) { return handle != nullptr; }
  static void Close(Handle handle) { Release(handle); }
};

// Kernel objects and searches: CreateFileW, CreateToolhelp32Snapshot and FindFirstFileW fail
// with INVALID_HANDLE_VALUE, OpenProcess with null; neither is ever released.
template <auto Release>
struct KernelTraits {
  using Handle = HANDLE;
  static bool Valid(Handle handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }
  static void Close(Handle handle) { Release(handle); }
};

// GDI objects must not be selected into a DC when released (see SelectionScope).
using UniqueBitmap = Unique<NullTraits<HBITMAP, DeleteObject>>;
using UniqueBrush = Unique<NullTraits<HBRUSH, DeleteObject>>;
using UniqueFont = Unique<NullTraits<HFONT, DeleteObject>>;
using UniqueIcon = Unique<NullTraits<HICON, DestroyIcon>>;
// A DC from CreateCompatibleDC; one from GetDC is a UniqueWindowDc.
using UniqueMemoryDc = Unique<NullTraits<HDC, DeleteDC>>;
using UniqueModule = Unique<NullTraits<HMODULE, FreeLibrary>>;
// A top-level window this code created; never a child (see the note at the top).
using UniqueWindow = Unique<NullTraits<HWND, DestroyWindow>>;
// Files, processes, threads, snapshots.
using UniqueHandle = Unique<KernelTraits<CloseHandle>>;
using UniqueFind = Unique<KernelTraits<FindClose>>;

// A DC from GetDC: ReleaseDC needs the window it came from (null for the whole screen).
class UniqueWindowDc {
 public:
  explicit UniqueWindowDc(HWND window) : m_window(window), m_dc(GetDC(window)) {}
  ~UniqueWindowDc() {
    if (m_dc != nullptr) ReleaseDC(m_window, m_dc);
  }
  UniqueWindowDc(const UniqueWindowDc&) = delete;
  UniqueWindowDc& operator=(const UniqueWindowDc&) = delete;

  HDC get() const { return m_dc; }
  explicit operator bool() const { return m_dc != nullptr; }

 private:
  HWND m_window;
  HDC m_dc;
};

// Selects an object into a DC and puts the previous one back when it goes away, so the object
// can be deleted afterwards. Movable, so that a long-lived DC can keep its selection as a member.
class SelectionScope {
 public:
  SelectionScope() = default;
  SelectionScope(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(SelectObject(dc, object)) {
    if (m_previous == nullptr || m_previous == HGDI_ERROR) m_dc = nullptr;
  }
  ~SelectionScope() { reset(); }
  SelectionScope(SelectionScope&& other) noexcept
      : m_dc(std::exchange(other.m_dc, nullptr)), m_previous(other.m_previous) {}
  SelectionScope& operator=(SelectionScope&& other) noexcept {
    if (this != &other) {
      reset();
      m_dc = std::exchange(other.m_dc, nullptr);
      m_previous = other.m_previous;
    }
    return *this;
  }
  SelectionScope(const SelectionScope&) = delete;
  SelectionScope& operator=(const SelectionScope&) = delete;

  // False when SelectObject failed; nothing is restored then.
  explicit operator bool() const { return m_dc != nullptr; }

  // Puts the previous object back now.
  void reset() {
    if (m_dc != nullptr) SelectObject(m_dc, m_previous);
    m_dc = nullptr;
  }

 private:
  HDC m_dc = nullptr;
  HGDIOBJ m_previous = nullptr;
};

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
