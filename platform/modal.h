#pragma once
// Code that may run a nested message loop (an engine callback, a message box) holds a
// ModalScope. While one is open, destroying a window is deferred: the open boxes are asked to
// close as if cancelled, and the window goes once the outermost scope has ended.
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

// Remembers that `hwnd` must be destroyed once the scopes have ended, and closes the boxes
// that this thread has open so that they end soon.
void DeferDestroy(HWND hwnd);

}  // namespace platform
