// Exports for painting, input and focus.
#include "export_support.h"
#include "modal_loop.h"

using namespace devengine;

namespace {

// Keys are recorded and left to the host: the engine has no focusable content.
bool RecordKey(const char* name, View* view, unsigned code, unsigned flags, bool systemKey) {
  Record(CallLine(name, view).Unsigned(code).Unsigned(flags).Bool(systemKey));
  return false;
}

// When the call was armed, runs a loop of the engine's own inside it, as a context menu or a
// drag does (see RunModalLoop).
void RunModalLoopIfArmed(const char* name, View* view) {
  const auto live = Live(view);
  if (!live || !live->TakeModal(name)) return;
  RunModalLoop(name, live->Host());
}

// When the call was armed with a fault, carries it out: an access violation, as a broken engine
// causes, or a busy loop that never returns, as an engine stuck in a page's script does. The
// record line comes first, so that the test sees where it happened.
void RunFaultIfArmed(const char* name, View* view) {
  const auto live = Live(view);
  if (!live) return;
  const std::optional<Fault> fault = live->TakeFault(name);
  if (!fault) return;
  if (*fault == Fault::Crash) {
    Record(RecordLine("fault").Word("crash").Word(name));
    int* volatile address = nullptr;
    *address = 1;
  }
  Record(RecordLine("fault").Word("hang").Word(name));
  volatile bool forever = true;
  while (forever) {
  }
}

}  // namespace

// Not recorded: the host calls it on every paint.
void __cdecl wkeRepaintIfNeeded(View* view) noexcept {
  if (const auto live = Live(view)) live->RepaintIfNeeded();
}

// Not recorded: the host calls it on every paint.
HDC __cdecl wkeGetViewDC(View* view) noexcept {
  const auto live = Live(view);
  return live ? live->Dc() : nullptr;
}

bool __cdecl wkeFireKeyDownEvent(View* view, unsigned virtualKey, unsigned flags, bool systemKey) noexcept {
  return RecordKey("wkeFireKeyDownEvent", view, virtualKey, flags, systemKey);
}

bool __cdecl wkeFireKeyUpEvent(View* view, unsigned virtualKey, unsigned flags, bool systemKey) noexcept {
  return RecordKey("wkeFireKeyUpEvent", view, virtualKey, flags, systemKey);
}

bool __cdecl wkeFireKeyPressEvent(View* view, unsigned charCode, unsigned flags, bool systemKey) noexcept {
  return RecordKey("wkeFireKeyPressEvent", view, charCode, flags, systemKey);
}

bool __cdecl wkeFireMouseEvent(View* view, unsigned message, int x, int y, unsigned flags) noexcept {
  Record(CallLine("wkeFireMouseEvent", view).Unsigned(message).Int(x).Int(y).Unsigned(flags));
  RunFaultIfArmed("wkeFireMouseEvent", view);
  if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN) {
    RunModalLoopIfArmed("wkeFireMouseEvent", view);
  }
  const auto live = Live(view);
  return live && live->OnMouse(message, x, y);
}

bool __cdecl wkeFireMouseWheelEvent(View* view, int x, int y, int delta, unsigned flags) noexcept {
  Record(CallLine("wkeFireMouseWheelEvent", view).Int(x).Int(y).Int(delta).Unsigned(flags));
  return false;  // pages never scroll here
}

bool __cdecl wkeFireContextMenuEvent(View* view, int x, int y, unsigned flags) noexcept {
  Record(CallLine("wkeFireContextMenuEvent", view).Int(x).Int(y).Unsigned(flags));
  RunFaultIfArmed("wkeFireContextMenuEvent", view);
  RunModalLoopIfArmed("wkeFireContextMenuEvent", view);
  return false;
}

bool __cdecl wkeFireWindowsMessage(View* view, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   LRESULT* result) noexcept {
  Record(CallLine("wkeFireWindowsMessage", view)
             .Pointer(window)
             .Unsigned(message)
             .Unsigned(wParam)
             .Int(lParam)
             .Pointer(result));
  const auto live = Live(view);
  if (!live || message != WM_SETCURSOR) return false;
  live->OnSetCursor();
  if (result != nullptr) *result = TRUE;
  return true;
}

void __cdecl wkeSetFocus(View* view) noexcept { Record(CallLine("wkeSetFocus", view)); }

// A page may answer losing the focus with a box (a blur handler's alert).
void __cdecl wkeKillFocus(View* view) noexcept {
  Record(CallLine("wkeKillFocus", view));
  const auto live = Live(view);
  if (!live) return;
  if (const std::optional<std::string> message = live->TakeBlurAlert()) live->Notify().Alert(*message);
}

// A fixed caret: enough for a host to place an input-method window.
Rect __cdecl wkeGetCaretRect(View* view) noexcept {
  Record(CallLine("wkeGetCaretRect", view));
  return Rect{10, 20, 2, 16};
}
