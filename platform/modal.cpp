#include "platform/modal.h"

#include <algorithm>
#include <vector>

#include "platform/window.h"

namespace platform {
namespace {

// Initialised while the process starts, on the thread that then runs the windows.
const DWORD g_guiThread = GetCurrentThreadId();
int g_depth = 0;
bool g_closing = false;
std::vector<HWND> g_pending;

// Presses Cancel (or OK where there is none) on every dialog box of this thread.
BOOL CALLBACK CloseBox(HWND hwnd, LPARAM) {
  wchar_t cls[16] = {};
  if (GetClassNameW(hwnd, cls, 16) && lstrcmpW(cls, L"#32770") == 0) {
    const int id = GetDlgItem(hwnd, IDCANCEL) ? IDCANCEL : IDOK;
    PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
  }
  return TRUE;
}

BOOL CALLBACK CancelMode(HWND hwnd, LPARAM) {
  SendMessageW(hwnd, WM_CANCELMODE, 0, 0);
  return TRUE;
}

}  // namespace

ModalScope::ModalScope() { ++g_depth; }

ModalScope::~ModalScope() {
  if (--g_depth > 0) return;
  for (HWND hwnd : std::exchange(g_pending, {})) {
    if (IsWindow(hwnd)) PostMessageW(hwnd, kDestroyRequest, 0, 0);
  }
}

bool InModalScope() { return g_depth > 0; }

void DeferDestroy(HWND hwnd) {
  if (std::find(g_pending.begin(), g_pending.end(), hwnd) == g_pending.end()) g_pending.push_back(hwnd);
  EnumThreadWindows(GetCurrentThreadId(), CloseBox, 0);
  EnumChildWindows(hwnd, CancelMode, 0);
  SendMessageW(hwnd, WM_CANCELMODE, 0, 0);
}

void BeginClosing() { g_closing = true; }

bool Closing() { return g_closing; }

bool OnGuiThread() { return GetCurrentThreadId() == g_guiThread; }

}  // namespace platform
