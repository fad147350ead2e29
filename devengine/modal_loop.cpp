/*
 * Runs a nested message loop that lasts while the host window holds the mouse capture.
 * ArmTimerModal starts the same loop unasked, from a one-shot thread timer.
 */
#include "modal_loop.h"

#include "export_support.h"

namespace devengine {
namespace {

constexpr UINT kTimerModalDelayMs = 10;

void CALLBACK TimerModal(HWND, UINT, UINT_PTR id, DWORD) {
  // Killing the timer first makes it fire once; the nested loop would otherwise dispatch it again.
  KillTimer(nullptr, id);
  const auto view = Engine::Instance().Newest();
  if (view) RunModalLoop("timer", view->Host());
}

}  // namespace

void RunModalLoop(const char* name, HWND host) {
  Record(RecordLine("modal").Word("begin").Word(name));
  if (host != nullptr && GetCapture() != host) SetCapture(host);
  MSG msg{};
  while (host != nullptr && GetCapture() == host) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // A quit taken here is reposted with its exit code; an error result of -1 only ends this
      // loop.
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));  // the host's loop takes it
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  Record(RecordLine("modal").Word("end").Word(name));
}

void ArmTimerModal() {
  if (SetTimer(nullptr, 0, kTimerModalDelayMs, TimerModal) == 0) Engine::Instance().ReportError("SetTimer");
}

}  // namespace devengine
