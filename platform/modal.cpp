#include "platform/modal.h"

#include <algorithm>
#include <vector>

#include "platform/app_state.h"
#include "platform/window.h"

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

}  // namespace

ModalScope::ModalScope() { ++State().modalDepth; }

ModalScope::~ModalScope() {
  AppState& state = State();
  if (--state.modalDepth > 0) return;
  for (HWND hwnd : std::exchange(state.pendingDestroys, {})) {
    if (IsWindow(hwnd)) PostMessageW(hwnd, kDestroyRequest, 0, 0);
  }
}

bool InModalScope() { return State().modalDepth > 0; }

void DeferDestroy(HWND hwnd) {
  std::vector<HWND>& pending = State().pendingDestroys;
  if (std::find(pending.begin(), pending.end(), hwnd) == pending.end()) pending.push_back(hwnd);
  EnumThreadWindows(GetCurrentThreadId(), CloseBox, 0);
  EnumChildWindows(hwnd, CancelMode, 0);
  SendMessageW(hwnd, WM_CANCELMODE, 0, 0);
}

void BeginClosing() { State().closing = true; }

bool Closing() { return State().closing; }

bool OnGuiThread() { return GetCurrentThreadId() == State().guiThread; }

}  // namespace platform
