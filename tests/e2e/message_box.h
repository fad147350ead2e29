#pragma once

#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

#include "wait.h"

namespace e2e {

// The stock icon a message box shows.
enum class BoxIcon { None, Error, Warning, Information, Question, Unrecognised };

const char* BoxIconName(BoxIcon icon);

// What a message box shows, read from outside.
struct MessageBoxView {
  HWND window = nullptr;
  HWND owner = nullptr;
  std::wstring caption;
  std::wstring text;
  // Ids of the visible push buttons (IDOK, IDCANCEL, IDYES, ...), in child order.
  std::vector<int> buttons;
};

// Registered class of the system's dialog boxes, message boxes included.
inline constexpr wchar_t kDialogClass[] = L"#32770";

// Visible message boxes of a process.
std::vector<HWND> MessageBoxesOf(DWORD processId);

// Waits for a visible message box of the process; null if none came in time.
HWND WaitForMessageBox(DWORD processId, std::chrono::milliseconds timeout = kDefaultTimeout);

// Reads caption, text, owner and buttons.
MessageBoxView ReadMessageBox(HWND box);

// Identifies the icon by comparing the pixels on the screen with the stock icons drawn here
// (icon handles of another process cannot be compared directly).
BoxIcon IdentifyIcon(HWND box);

// Clicks a button of the box the way a user would; false when the box has no such button.
bool PressMessageBoxButton(HWND box, int buttonId);

}  // namespace e2e
