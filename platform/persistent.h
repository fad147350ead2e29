#pragma once
// The rule for what the platform remembers while the program runs.
//
// Each concern keeps its state in the one .cpp file that owns it (the loop and its end in
// app.cpp, closing in modal.cpp, the fatal report in fatal.cpp, the allocator's reserve in
// alloc.cpp, the GUI thread in gui_thread.cpp, the components in components.cpp, the run
// directory in rundir_win.cpp); other files read it through that file's small functions.
//
// Lifetime: every such state is a Persistent<T>: built on its first use in static storage,
// without the heap, so that even the allocator's report of a failure during start-up can reach
// it; and never destroyed, since a fatal error, the end processing and the engine's threads may
// reach it until the process is gone, and windows still alive at the end are left to the
// process together with it, instead of being torn down by a static destructor while their
// window procedures still point at them.
//
// Threads: the program runs its code on the thread that starts the process, the GUI thread,
// and all of this state is for that thread only, with two exceptions: the GUI thread's id,
// set during static initialisation before any other thread can call into the program and
// never changed, which any thread may read (the engine may call back on threads of its own);
// and the allocator's reserve and the fatal report's mark, which any thread may take with one
// atomic exchange.
#include <cstddef>
#include <new>

namespace platform {

// The one T of the process, built in place on first use and never destroyed.
template <typename T>
T& Persistent() {
  alignas(T) static std::byte storage[sizeof(T)];
  static T* const object = new (storage) T;
  return *object;
}

}  // namespace platform
