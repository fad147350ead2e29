#pragma once
// Code that may run a nested message loop (an engine call or callback, a message box) holds a
// ModalScope. While one is open, destroying a window is deferred: the open boxes are asked to
// close as if cancelled, modal loops are told to end (WM_CANCELMODE, as the system ends a menu
// or a capture), and the window goes once the outermost scope has ended.
#include <windows.h>

namespace platform {

class ModalScope {
 public:
  ModalScope();
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;
  ~ModalScope();
};

// True while any ModalScope is open on the GUI thread.
bool InModalScope();

// Remembers that `hwnd` must be destroyed once the scopes have ended, closes the boxes that
// this thread has open and sends WM_CANCELMODE to the window and its descendants, so that
// every nested loop ends soon.
void DeferDestroy(HWND hwnd);

// Closing has begun: a window of the program is going. From then on nothing may keep it open,
// so a page's boxes answer at once as if cancelled.
void BeginClosing();
bool Closing();

// True on the thread that runs the program's windows (the one that started the process).
// Everything above is for that thread only.
bool OnGuiThread();

}  // namespace platform
