#pragma once
// Everything the platform remembers while the program runs, in one object.
//
// Lifetime: there is one AppState, reached through State(). It is built on its first use, and
// app_state.cpp uses it during static initialisation, so it exists before wWinMain runs, on the
// thread that starts the process. Building it allocates nothing from the heap, so even the
// allocator's report of a failure during start-up can reach it. It is never destroyed: a fatal
// error, the end processing and the engine's threads may reach it until the process is gone,
// and windows still alive at the end are left to the process together with it, instead of being
// torn down by a static destructor while their window procedures still point at them.
//
// Threads: the program runs its code on the thread that starts the process, the GUI thread,
// and every field is for that thread only, with two exceptions. guiThread is set while the
// state is built, before any other thread can call into the program, and never changes, so
// any thread may read it: the engine may call back on threads of its own, and OnGuiThread
// sends those calls away before they touch anything else. reserve belongs to the allocator,
// which may run out of memory on any thread, so it is given back with one atomic exchange.
#include <windows.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/components.h"
#include "platform/control.h"
#include "platform/window.h"

namespace platform {

struct AppState {
  AppState();
  AppState(const AppState&) = delete;
  AppState& operator=(const AppState&) = delete;

  // The thread that runs the program's windows: the one that starts the process.
  const DWORD guiThread = GetCurrentThreadId();
  // Address space taken while the state is built and given back when memory runs out, so that
  // the heap can still grow enough for the error's text and its box; null once given back.
  std::atomic<void*> reserve;

  // The hosted components registered before Run, after the platform's own kinds.
  std::vector<Component> components;
  // The folder of the program's executable, without a trailing backslash; empty until
  // InitRunDirectory has found it (and if it could not).
  std::string runDirectory;
  // The program's end step, run first by the end processing; may be null.
  Handler endStep = nullptr;
  bool oleInitialized = false;  // OleInitialize succeeded, so the end processing undoes it

  std::vector<std::unique_ptr<Window>> windows;  // kept until the end processing
  std::vector<HWND> loaded;                      // loaded and not yet destroyed
  bool loopStarted = false;                      // the message loop runs, or has run
  bool ended = false;                            // the end processing has begun

  int modalDepth = 0;                 // ModalScopes open
  std::vector<HWND> pendingDestroys;  // close requested; the loop destroys them
  bool closing = false;               // a window of the program is going
};

// The one state of the process. For the platform's own files.
AppState& State();

}  // namespace platform
