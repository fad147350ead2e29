#pragma once
// The plain window that covers the primary monitor while the shell is not running: black, one
// centred line of text, topmost, no frame and nothing that leads to the desktop.
#include <windows.h>

#include <string>

#include "platform/handles.h"

namespace supervisor {

class OutOfServiceWindow {
 public:
  static constexpr char kBoundary[] = "out of service";

  explicit OutOfServiceWindow(std::wstring text) : m_text(std::move(text)) {}

  // Covers the screen (creating the window the first time); false when it could not.
  bool Show();
  void Hide();
  bool Shown() const { return m_window && IsWindowVisible(m_window.get()); }

  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void Paint(HWND window);

  std::wstring m_text;
  platform::UniqueWindow m_window;
  platform::UniqueFont m_font;
};

}  // namespace supervisor
