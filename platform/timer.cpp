#include "platform/timer.h"

#include "platform/fatal.h"
#include "platform/window_class.h"
#include "platform/window_proc.h"

namespace platform {
namespace {
// Every timer owns its own hidden window, so all of them can use the same timer id.
constexpr UINT_PTR kTimerId = 1000;
constexpr wchar_t kClass[] = L"TarnivoTimer";
}  // namespace

bool TimerControl::Create(HWND parent, int id, const Entry& entry) {
  if (!RegisterWindowClass({kClass, WindowProc<TimerControl, ProgramBoundary>})) return false;
  m_hwnd = CreateWindowExW(0, kClass, L"", WS_CHILD, entry.left, entry.top, entry.width, entry.height, parent,
                           ChildId(id), GetModuleHandleW(nullptr), this);
  if (!m_hwnd) return false;
  const int interval = entry.Integer("interval", 0);
  // The system coalesces late ticks, so a slow handler never faces a backlog.
  if (interval > 0 && !SetTimer(m_hwnd, kTimerId, static_cast<UINT>(interval), nullptr)) return false;
  return true;
}

LRESULT TimerControl::OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_TIMER:
      if (wp == kTimerId) Raise("tick");
      return 0;
    case WM_CLOSE:
      return 0;  // the timer lives as long as its window, whoever asks it to close
    case WM_DESTROY:
      KillTimer(hwnd, kTimerId);
      return 0;
    case WM_NCDESTROY:
      m_hwnd = nullptr;
      break;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace platform
