#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "engine_record.h"
#include "main_window.h"
#include "wait.h"

namespace e2e {

// Makes the window the foreground window, so that keyboard input goes to its thread; succeeds
// once the system reports it in front.
::testing::AssertionResult BringToForeground(HWND window);

// What the system reports of the GUI thread that owns the window (focus, capture, move loop);
// nothing when it cannot be read.
std::optional<GUITHREADINFO> GuiThreadInfoOf(HWND window);

// The window holding the mouse capture in the thread that owns the given window.
HWND CaptureIn(HWND window);

// The window that has the keyboard focus in the thread that owns the given window; null when
// that thread has no focus window.
HWND FocusedWindowIn(HWND window);

// The control of the main window that has the focus, counting windows inside a control as the
// control; nothing when the focus is elsewhere.
std::optional<ControlId> FocusedControl(HWND mainWindow);

// Waits until the given control has the focus.
bool WaitForFocus(HWND mainWindow, ControlId id, std::chrono::milliseconds timeout = kDefaultTimeout);

// Brings the window to the front and presses Tab until the control has the focus, at most once
// round the five focusable controls; fails, saying where the focus went, when it never got there.
::testing::AssertionResult TabTo(HWND mainWindow, ControlId id);

// Presses a key the page does receive (F2) with the web view focused, waits until the engine
// has it, and then checks that no Tab key event ever reached the page: whatever Tab keys
// pressed before it caused is in the record by then.
::testing::AssertionResult NoTabReachedThePage(const EngineRecord& record);

}  // namespace e2e
