// The live start's child: loads the engine by full path as the shell does, starts it, creates a
// view, shows the test page and closes the view, saying on its standard output what it does
// (the lines live_report.h reads). It ends with code 0 after the last step, 1 after a failed
// one, and with the exception's code when the engine crashes.
#include <chrono>

#include "check/files.h"
#include "check/live_report.h"
#include "check/live_start.h"
#include "platform/text.h"
#include "webview/engine_api.h"

namespace check {
namespace {

void Say(const std::string& line) {
  const std::string text = line + "\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// An unhandled exception, in the engine or anywhere else, ends the process with its code at
// once: no crash box and no debugger waits for a click, and the parent reads the code.
LONG WINAPI EndWithExceptionCode(EXCEPTION_POINTERS* info) {
  const DWORD code = info != nullptr && info->ExceptionRecord != nullptr ? info->ExceptionRecord->ExceptionCode
                                                                         : EXCEPTION_NONCONTINUABLE_EXCEPTION;
  TerminateProcess(GetCurrentProcess(), code);
  return EXCEPTION_EXECUTE_HANDLER;
}

// Times one step; the "done" line is written only when the step ends normally.
class Step {
 public:
  explicit Step(std::string name) : m_name(std::move(name)), m_start(std::chrono::steady_clock::now()) {
    Say("step " + m_name);
  }
  void Done() const {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start).count();
    Say("done " + m_name + " " + std::to_string(ms));
  }
  int Fail(const std::string& why) const {
    Say("fail " + m_name + " " + why);
    return 1;
  }

 private:
  std::string m_name;
  std::chrono::steady_clock::time_point m_start;
};

// What the notifications of the test page reported.
struct PageState {
  bool finished = false;
  int result = -1;
  std::string reason;
  std::string title;
  bool titled = false;
};
PageState g_page;

engine::wkeGetStringW_fn g_getString = nullptr;

std::string Read(engine::String text) {
  if (text == nullptr || g_getString == nullptr) return {};
  const wchar_t* wide = g_getString(text);
  return wide ? platform::Narrow(wide) : std::string();
}

void __cdecl OnTitle(engine::View, void*, engine::String title) {
  g_page.title = Read(title);
  g_page.titled = true;
}

void __cdecl OnFinished(engine::View, void*, engine::String, int result, engine::String reason) {
  g_page.finished = true;
  g_page.result = result;
  g_page.reason = Read(reason);
}

template <typename Fn>
bool Bind(HMODULE module, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  return fn != nullptr;
}

}  // namespace

int RunLiveStartChild(const std::wstring& enginePath, const std::wstring& page) {
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  SetUnhandledExceptionFilter(EndWithExceptionCode);
  // As the shell: no library from the current directory; the engine's folder first for its own.
  SetDllDirectoryW(L"");
  const auto began = std::chrono::steady_clock::now();

  const Step load("load");
  const HMODULE module = LoadLibraryExW(enginePath.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (module == nullptr) return load.Fail("the system cannot load node.dll: " + ErrorText(GetLastError()));
  load.Done();

  const Step bind("bind");
  engine::wkeInitializeEx_fn initialize = nullptr;
  engine::wkeCreateWebView_fn create = nullptr;
  engine::wkeDestroyWebView_fn destroy = nullptr;
  engine::wkeLoadURLW_fn loadUrl = nullptr;
  engine::wkeOnTitleChanged_fn onTitle = nullptr;
  engine::wkeOnLoadingFinish_fn onFinished = nullptr;
  const char* missing = !Bind(module, "wkeInitializeEx", initialize)      ? "wkeInitializeEx"
                        : !Bind(module, "wkeCreateWebView", create)       ? "wkeCreateWebView"
                        : !Bind(module, "wkeDestroyWebView", destroy)     ? "wkeDestroyWebView"
                        : !Bind(module, "wkeLoadURLW", loadUrl)           ? "wkeLoadURLW"
                        : !Bind(module, "wkeOnTitleChanged", onTitle)     ? "wkeOnTitleChanged"
                        : !Bind(module, "wkeOnLoadingFinish", onFinished) ? "wkeOnLoadingFinish"
                        : !Bind(module, "wkeGetStringW", g_getString)     ? "wkeGetStringW"
                                                                          : nullptr;
  if (missing != nullptr) return bind.Fail(std::string("node.dll does not export ") + missing);
  bind.Done();

  const Step init("init");
  engine::Settings settings{};
  settings.mask = 4;  // the shell's start-up settings
  initialize(&settings);
  init.Done();

  const Step createView("create_view");
  const engine::View view = create();
  if (view == nullptr) return createView.Fail("the engine gave no view");
  createView.Done();

  const Step loadPage("load_page");
  onTitle(view, OnTitle, nullptr);
  onFinished(view, OnFinished, nullptr);
  loadUrl(view, page.c_str());
  // The engine reports the load from its own messages: keep them flowing until it does, leaving
  // the parent's time limit a margin so that a missing notification is told from a hang.
  const auto deadline = began + std::chrono::seconds(kLiveStartSeconds - 3);
  while (!g_page.finished) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (g_page.finished) break;
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) {
      return loadPage.Fail("no load-finished notification for the test page within " +
                           std::to_string(kLiveStartSeconds - 3) + " s");
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
  }
  if (g_page.result != 0) {
    return loadPage.Fail("the engine reports the test page as not loaded (result " + std::to_string(g_page.result) +
                         (g_page.reason.empty() ? ")" : ", " + g_page.reason + ")"));
  }
  loadPage.Done();

  const Step readTitle("read_title");
  if (!g_page.titled) return readTitle.Fail("no title notification for the test page");
  std::string shown = g_page.title;  // one line of the report, whatever the page's title holds
  for (char& c : shown) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  Say("title " + shown);
  if (g_page.title != kTestPageTitle) {
    return readTitle.Fail("the title reads \"" + g_page.title + "\" instead of \"" + kTestPageTitle + "\"");
  }
  readTitle.Done();

  const Step destroyView("destroy_view");
  destroy(view);
  destroyView.Done();
  return 0;
}

}  // namespace check
