#pragma once
// The thread that runs the program's windows.

namespace platform {

// True on the thread that started the process, which runs the program's windows; any thread
// may ask. Everything of the platform's state is for that thread only (see persistent.h).
bool OnGuiThread();

}  // namespace platform
