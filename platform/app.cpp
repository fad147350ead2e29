#include "platform/app.h"

#include <ole2.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/components.h"
#include "platform/definition.h"
#include "platform/fatal.h"
#include "platform/modal.h"
#include "platform/persistent.h"
#include "platform/resource.h"
#include "platform/rundir.h"

namespace platform {
namespace {

// The program's loop and its end (see persistent.h).
struct LoopState {
  std::vector<std::unique_ptr<Window>> windows;  // kept until the end processing
  std::vector<HWND> loaded;                      // loaded and not yet destroyed
  Handler endStep = nullptr;                     // the program's end step; may be null
  bool oleInitialized = false;                   // so the end processing undoes it
  bool loopStarted = false;                      // the message loop runs, or has run
  bool ended = false;                            // the end processing has begun
};

LoopState& Loop() { return Persistent<LoopState>(); }

constexpr char kDefinitionError[] = "载入窗口模板数据段出错!";
constexpr char kLoadError[] = "载入启动窗口失败";

std::string ReadDefinition(const wchar_t* name) {
  const std::optional<std::string_view> data = RcData(name);
  if (!data) Fatal(kDefinitionError, "resource not found");
  return std::string(*data);
}

Window* LoadWindow(std::span<const HandlerBinding> handlers, const wchar_t* name) {
  const ParseResult parsed = ParseDefinition(ReadDefinition(name), KnownKinds());
  if (!parsed.definition) Fatal(kDefinitionError, parsed.error);
  auto lookup = [&](const std::string& handler) -> Handler {
    auto it =
        std::find_if(handlers.begin(), handlers.end(), [&](const HandlerBinding& b) { return handler == b.name; });
    return it == handlers.end() ? nullptr : it->function;
  };
  for (const Entry& entry : parsed.definition->entries) {
    for (const auto& [event, handler] : entry.events) {
      if (!lookup(handler)) Fatal(kDefinitionError, "no handler named " + handler);
    }
  }
  LoopState& state = Loop();
  state.windows.push_back(std::make_unique<Window>());
  Window* window = state.windows.back().get();
  if (!window->Build(*parsed.definition, lookup)) Fatal(kLoadError, "main window");
  state.loaded.push_back(window->Hwnd());
  window->ShowControls();
  window->RaiseCreated();
  window->ShowAtStart();
  return window;
}

}  // namespace

namespace {

// Boxes run message loops of their own (the system's message box, dialogs); this filter lets
// their loops apply the window's keyboard handling too, so Tab never reaches a page there.
LRESULT CALLBACK BoxLoopFilter(int code, WPARAM wp, LPARAM lp) {
  if (code == MSGF_DIALOGBOX || code == MSGF_MESSAGEBOX) {
    if (PreTranslate(*reinterpret_cast<MSG*>(lp))) return TRUE;
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

}  // namespace

int Run(std::span<const HandlerBinding> handlers, const wchar_t* definition, Handler endStep) {
  LoopState& state = Loop();
  state.endStep = endStep;
  // Lives as long as the thread; the system removes it when the process ends.
  SetWindowsHookExW(WH_MSGFILTER, BoxLoopFilter, nullptr, GetCurrentThreadId());
  state.oleInitialized = SUCCEEDED(OleInitialize(nullptr));
  InitRunDirectory();
  InitComponents();
  LoadWindow(handlers, definition);

  state.loopStarted = true;
  int exitCode = 0;
  if (std::any_of(state.loaded.begin(), state.loaded.end(), [](HWND h) { return IsWindow(h); })) {
    MSG msg{};
    BOOL got;
    CarryOutCloseRequests();  // a close requested while the window was being loaded
    while ((got = GetMessageW(&msg, nullptr, 0, 0)) > 0) {
      if (!PreTranslate(msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      // Between two messages nothing of anyone's is on the stack: the one place where the
      // program's windows are destroyed.
      CarryOutCloseRequests();
    }
    if (got == 0) exitCode = static_cast<int>(msg.wParam);
  }
  RunEndProcessing();
  return exitCode;
}

void RunEndProcessing() {
  LoopState& state = Loop();
  if (state.ended) return;
  state.ended = true;
  if (state.endStep) state.endStep();
  // After a fatal error windows may still exist, and their procedures still point at these
  // objects; the process is about to end, so they are left to it instead.
  const bool anyLeft = std::any_of(state.loaded.begin(), state.loaded.end(), [](HWND h) { return IsWindow(h); });
  if (!anyLeft) state.windows.clear();
  if (state.oleInitialized) OleUninitialize();
}

bool LoopStarted() { return Loop().loopStarted; }

Window* MainWindow() {
  const LoopState& state = Loop();
  return state.windows.empty() ? nullptr : state.windows.front().get();
}

bool PreTranslate(MSG& msg) {
  const bool tabUp = msg.message == WM_KEYUP && msg.wParam == VK_TAB;
  if ((msg.message != WM_KEYDOWN && !tabUp) || !msg.hwnd) return false;
  const HWND root = GetAncestor(msg.hwnd, GA_ROOT);
  for (const auto& window : Loop().windows) {
    if (!window->Hwnd() || window->Hwnd() != root) continue;
    // Tab belongs to the window when it moves the focus: its key-up goes nowhere either,
    // though it arrives at whichever control the key-down moved the focus to.
    if (tabUp) return window->TakesTab();
    if (msg.wParam == VK_TAB) return window->MoveFocus(GetKeyState(VK_SHIFT) < 0);
    return window->TakeKey(msg.wParam);
  }
  return false;
}

void OnWindowDestroyed(HWND hwnd) {
  LoopState& state = Loop();
  state.loaded.erase(std::remove(state.loaded.begin(), state.loaded.end(), hwnd), state.loaded.end());
  const bool anyLeft = std::any_of(state.loaded.begin(), state.loaded.end(), [](HWND h) { return IsWindow(h); });
  if (!anyLeft && state.loopStarted) PostQuitMessage(0);
}

}  // namespace platform
