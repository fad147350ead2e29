#pragma once
// Closing the program's windows safely while code of anyone's may be running a nested message
// loop (an engine call or callback, the engine's own timers and windows, a message box).
//
// A close request is only recorded, wherever it arrives: in a window procedure, inside a box's
// loop or inside a loop of the engine's. The program's own message loop carries it out
// between two messages, after the DispatchMessageW that was running has returned, so no
// window procedure of anyone's is on the stack when the window and its engine view go.
// Meanwhile the request asks every nested loop to end: open boxes are closed as if cancelled
// and every window of the thread gets WM_CANCELMODE, as the system ends a menu or a capture.
#include <windows.h>

#include "platform/gui_thread.h"

namespace platform {

// Held by code that may run a nested message loop (every engine call and callback, every
// box). No window is destroyed while one is open, even from the program's own loop.
class ModalScope {
 public:
  ModalScope();
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;
  ~ModalScope();
};

// True while any ModalScope is open on the GUI thread.
bool InModalScope();

// Records that `hwnd` is to be destroyed, begins closing, closes the thread's open boxes (but
// not the program's own error report, which ends the process once it is read),
// sends WM_CANCELMODE to every window of the thread and posts `wake` to `hwnd`, so that the
// program's loop takes a message and gets to carry the request out. Returns at once.
void RequestClose(HWND hwnd, UINT wake);

// Destroys the windows whose close was requested. Called by the program's own loop between
// two messages; does nothing while a ModalScope is open.
void CarryOutCloseRequests();

// Closing has begun: a window of the program is going. From then on nothing may keep it open,
// so a page's boxes answer at once as if cancelled.
bool Closing();

// Everything above is for the GUI thread only (gui_thread.h).

}  // namespace platform
