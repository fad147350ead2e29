#include "platform/gui_thread.h"

#include <windows.h>

namespace platform {
namespace {

// Static initialisation runs on the thread that starts the process, before any other thread
// can call into the program; the id never changes after.
const DWORD g_guiThread = GetCurrentThreadId();

}  // namespace

bool OnGuiThread() { return GetCurrentThreadId() == g_guiThread; }

}  // namespace platform
