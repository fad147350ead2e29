#include "platform/modal.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/fatal.h"
#include "platform/persistent.h"

namespace platform {
namespace {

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

// Every window of the thread, the engine's own pop-ups included, and all their descendants:
// whichever of them runs a loop (a menu, a drag, a pop-up list) ends it on WM_CANCELMODE.
BOOL CALLBACK CancelModeWithChildren(HWND hwnd, LPARAM) {
  EnumChildWindows(hwnd, CancelMode, 0);
  SendMessageW(hwnd, WM_CANCELMODE, 0, 0);
  return TRUE;
}

// Closing the program's windows (see persistent.h).
struct ClosingState {
  int modalDepth = 0;                 // ModalScopes open
  std::vector<HWND> pendingDestroys;  // close requested; the loop destroys them
  bool closing = false;               // a window of the program is going
};

ClosingState& State() { return Persistent<ClosingState>(); }

}  // namespace

ModalScope::ModalScope() { ++State().modalDepth; }

ModalScope::~ModalScope() { --State().modalDepth; }

bool InModalScope() { return State().modalDepth > 0; }

void RequestClose(HWND hwnd, UINT wake) {
  ClosingState& state = State();
  state.closing = true;
  std::vector<HWND>& pending = state.pendingDestroys;
  if (std::find(pending.begin(), pending.end(), hwnd) == pending.end()) pending.push_back(hwnd);
  const DWORD thread = GetCurrentThreadId();
  // The program's own error report stays until it is read; it ends the process itself.
  if (!FatalBoxOpen()) EnumThreadWindows(thread, CloseBox, 0);
  EnumThreadWindows(thread, CancelModeWithChildren, 0);
  PostMessageW(hwnd, wake, 0, 0);
}

void CarryOutCloseRequests() {
  ClosingState& state = State();
  if (state.modalDepth > 0 || state.pendingDestroys.empty()) return;
  for (HWND hwnd : std::exchange(state.pendingDestroys, {})) {
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
  }
}

bool Closing() { return State().closing; }

}  // namespace platform
