#pragma once

#include <windows.h>

#include <utility>

namespace e2e {

// Owns a kernel handle (file, process, thread); closes it once.
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(HANDLE handle) : m_handle(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
  UniqueHandle(UniqueHandle&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) {
      Reset();
      m_handle = std::exchange(other.m_handle, nullptr);
    }
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { Reset(); }

  HANDLE Get() const { return m_handle; }
  explicit operator bool() const { return m_handle != nullptr; }
  void Reset() {
    if (m_handle != nullptr) {
      CloseHandle(m_handle);
      m_handle = nullptr;
    }
  }

 private:
  HANDLE m_handle = nullptr;
};

// A directory search from FindFirstFileW; closed with FindClose.
class UniqueFind {
 public:
  explicit UniqueFind(HANDLE search) : m_search(search) {}
  UniqueFind(const UniqueFind&) = delete;
  UniqueFind& operator=(const UniqueFind&) = delete;
  ~UniqueFind() {
    if (m_search != INVALID_HANDLE_VALUE) {
      FindClose(m_search);
    }
  }
  HANDLE Get() const { return m_search; }
  explicit operator bool() const { return m_search != INVALID_HANDLE_VALUE; }

 private:
  HANDLE m_search;
};

// A module this process loaded (also as a data file); freed with FreeLibrary.
class UniqueModule {
 public:
  explicit UniqueModule(HMODULE module) : m_module(module) {}
  UniqueModule(UniqueModule&& other) noexcept : m_module(std::exchange(other.m_module, nullptr)) {}
  UniqueModule& operator=(UniqueModule&&) = delete;
  UniqueModule(const UniqueModule&) = delete;
  UniqueModule& operator=(const UniqueModule&) = delete;
  ~UniqueModule() { Reset(); }

  HMODULE Get() const { return m_module; }
  explicit operator bool() const { return m_module != nullptr; }
  void Reset() {
    if (m_module != nullptr) {
      FreeLibrary(m_module);
      m_module = nullptr;
    }
  }

 private:
  HMODULE m_module;
};

// The screen's device context from GetDC(NULL); released with ReleaseDC.
class ScreenDc {
 public:
  ScreenDc() : m_dc(GetDC(nullptr)) {}
  ScreenDc(const ScreenDc&) = delete;
  ScreenDc& operator=(const ScreenDc&) = delete;
  ~ScreenDc() {
    if (m_dc != nullptr) {
      ReleaseDC(nullptr, m_dc);
    }
  }
  HDC Get() const { return m_dc; }

 private:
  HDC m_dc;
};

// A memory device context from CreateCompatibleDC; deleted with DeleteDC.
class MemoryDc {
 public:
  explicit MemoryDc(HDC compatibleWith) : m_dc(CreateCompatibleDC(compatibleWith)) {}
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;
  ~MemoryDc() {
    if (m_dc != nullptr) {
      DeleteDC(m_dc);
    }
  }
  HDC Get() const { return m_dc; }

 private:
  HDC m_dc;
};

// A GDI object (bitmap, brush) this process created; deleted with DeleteObject.
class GdiObject {
 public:
  explicit GdiObject(HGDIOBJ object) : m_object(object) {}
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;
  ~GdiObject() {
    if (m_object != nullptr) {
      DeleteObject(m_object);
    }
  }
  HGDIOBJ Get() const { return m_object; }

 private:
  HGDIOBJ m_object;
};

// Selects an object into a DC for one scope and puts the previous one back, so the object can
// be deleted afterwards.
class SelectionScope {
 public:
  SelectionScope(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(SelectObject(dc, object)) {}
  SelectionScope(const SelectionScope&) = delete;
  SelectionScope& operator=(const SelectionScope&) = delete;
  ~SelectionScope() {
    if (m_previous != nullptr && m_previous != HGDI_ERROR) {
      SelectObject(m_dc, m_previous);
    }
  }
  bool Ok() const { return m_previous != nullptr && m_previous != HGDI_ERROR; }

 private:
  HDC m_dc;
  HGDIOBJ m_previous;
};

}  // namespace e2e
