#pragma once

#include <windows.h>

#include <chrono>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "program.h"
#include "wait.h"

namespace e2e {

// Child-window ids of the main window's controls, in definition order.
enum class ControlId : int {
  Next = 1,
  Back = 2,
  Close = 3,
  Minimize = 4,
  IdleTimer = 5,
  Web = 6,
  LayoutTimer = 7,
};

// The control's name as the window definition spells it, for messages.
const char* ControlName(ControlId id);
void PrintTo(ControlId id, std::ostream* out);

// Registered class of the program's main window.
inline constexpr wchar_t kMainWindowClass[] = L"TarnivoWindow";

// Top-level windows of a process, visible or not; an empty class name takes every class.
std::vector<HWND> TopLevelWindowsOf(DWORD processId, std::wstring_view className = {});

// The visible ones among them.
std::vector<HWND> VisibleWindowsOf(DWORD processId, std::wstring_view className = {});

// The process's main window, visible or not; null while there is none.
HWND FindMainWindow(DWORD processId);

// Waits until the process shows its main window; null if it does not in time or exits first.
HWND WaitForVisibleMainWindow(const Program& program, std::chrono::milliseconds timeout = kDefaultTimeout);

// A control of the main window by its id; null when missing.
HWND ControlOf(HWND window, ControlId id);

// Whether a push button is drawn pressed (BM_GETSTATE), which it is from the press until the
// release.
bool IsPushed(HWND button);

// Registered class name of any window.
std::wstring ClassNameOf(HWND window);

// Whether the window's class has this name; class names compare without case.
bool HasClass(HWND window, std::wstring_view className);

// Window text read through WM_GETTEXT, which works across processes.
std::wstring TextOf(HWND window);

// Waits until the window's text equals the expected one; the last text read.
std::wstring WaitForText(HWND window, std::wstring_view expected);

// Waits until the window no longer exists.
bool WaitForWindowGone(HWND window, std::chrono::milliseconds timeout = kDefaultTimeout);

}  // namespace e2e
