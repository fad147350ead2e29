#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "program.h"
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

// Clicks a button of the box; false when the box has no such button. The click is posted, as
// its notification, because the box's owner may end its process once the box returns.
bool PressMessageBoxButton(HWND box, int buttonId);

// How the user leaves a box: one of its buttons, a key, the close request (WM_CLOSE) or
// Close from the system menu (SC_CLOSE).
enum class Leave { OkButton, CancelButton, EscKey, EnterKey, CloseRequest, CloseCommand };

// Leaves the box that way. A key is posted, as the system queues it for the focus, to
// `keyTarget`, or to the box itself when that is null (the box's loop then hands it on).
bool LeaveBox(HWND box, Leave how, HWND keyTarget = nullptr);

// The text of the program's "DLL ERROR" box: the engine library is missing (no function named),
// or it lacks the named function.
std::wstring DllErrorText(std::wstring_view missingFunction = {});

// Whether the box is the "DLL ERROR" box with this text: its caption, the text, OK alone and
// the error icon (read from the screen, so looked at until the box has drawn it).
::testing::AssertionResult IsDllErrorBox(HWND box, std::wstring_view text);

// Checks the "DLL ERROR" box as above, presses OK and expects the program to end with exit
// code 1.
void ExpectDllErrorThenExitCodeOne(const Program& program, HWND box, std::wstring_view text);

}  // namespace e2e
