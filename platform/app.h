#pragma once
// Start-up, the message loop and the end of the program.
#include <windows.h>

#include <span>

#include "platform/control.h"
#include "platform/window.h"

namespace platform {

// A handler function and the name by which the window definition binds it.
struct HandlerBinding {
  const char* name;
  Handler function;
};

// Runs the whole program: initialises OLE and the run directory, lets the hosted components
// initialise, loads the window from the RCDATA resource `definition`, runs the message loop
// and the end processing. Returns the exit code of the quit request.
int Run(std::span<const HandlerBinding> handlers, const wchar_t* definition, Handler endStep);

// The end processing: the program's end step, the platform's own resources, OLE. Runs once.
void RunEndProcessing();

// Whether the message loop runs, or has run.
bool LoopStarted();

// The window loaded at start-up; null before it exists.
Window* MainWindow();

// Keyboard handling that the loop applies before dispatching: Tab and Shift+Tab move the
// focus through the window's cycle (the key's release is taken too). True when the message
// was taken.
bool PreTranslate(MSG& msg);

// Called by a window once it is completely destroyed: when no window of the program is left
// and the loop has started, the quit request is posted.
void OnWindowDestroyed(HWND hwnd);

}  // namespace platform
