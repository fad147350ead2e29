#pragma once
// A message loop of the engine's own, as a context menu, a drag or a pop-up list runs.
#include <windows.h>

namespace devengine {

// Holds the mouse capture of the host window and dispatches everything until the capture goes
// (WM_CANCELMODE, another window taking it, the window being destroyed). Records "modal begin
// NAME" on entry and "modal end NAME" when the loop is over and the caller is about to go on.
void RunModalLoop(const char* name, HWND host);

// Arms a timer of the engine's own whose first message runs RunModalLoop("timer") on the
// newest view's host: a loop that the host never called into the engine for.
void ArmTimerModal();

}  // namespace devengine
