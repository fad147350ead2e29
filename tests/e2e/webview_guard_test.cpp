// The engine cannot pull the window down: it may run loops of its own inside any call, raise
// boxes without end, call from other threads or pass null and absurd values, and the program
// still closes cleanly, reports a failure once, and never lets an exception reach the engine.

#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "notify_support.h"
#include "platform/handles.h"
#include "platform/window_proc.h"
#include "web_support.h"

namespace e2e {
namespace {

enum class Closing { CloseButton, CloseRequest };

// Asks the main window to close the way its user or the system does, without waiting for it.
// The close button's click arrives as its notification only: a click with the mouse, or the
// press and release of BM_CLICK, would also take the capture from the engine's loop and so end
// it for a reason of its own.
::testing::AssertionResult RequestClose(const Session& session, Closing closing) {
  if (closing == Closing::CloseButton) {
    if (!PostClickNotification(session.Control(ControlId::Close))) {
      return ::testing::AssertionFailure() << "no click";
    }
  } else if (!PostMessageW(session.Window(), WM_CLOSE, 0, 0)) {
    return ::testing::AssertionFailure() << "no WM_CLOSE";
  }
  return ::testing::AssertionSuccess();
}

struct ModalCase : NamedCase {
  const char* call;  // the engine export that runs the loop, or "timer" for the engine's own timer
  Closing closing;
};

class WebViewModalLoopTest : public ::testing::TestWithParam<ModalCase> {};

// The engine runs a loop of its own inside a call (a context menu, a drag after a press) or
// from a timer of its own that the program never called it for (a script's timer opening a
// pop-up list); a close request meanwhile ends the loop, and the view goes only once the loop
// has returned.
TEST_P(WebViewModalLoopTest, CloseEndsTheLoopThenTheViewGoesAndExitCodeIsZero) {
  const ModalCase& c = GetParam();
  const Session session = Session::Start();
  ASSERT_TRUE(session.WaitForStartPage());
  const HWND web = session.Control(ControlId::Web);
  if (std::string_view(c.call) == "timer") {
    // The engine's timer starts the loop by itself, from the program's message loop.
    ASSERT_TRUE(RunEngineCommand(session.Process().Id(), session.Record(), {"timermodal"}));
  } else if (std::string_view(c.call) == "wkeFireContextMenuEvent") {
    ASSERT_TRUE(RunEngineCommand(session.Process().Id(), session.Record(), {"modal", c.call}));
    ASSERT_TRUE(PostMessageW(web, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(web), -1));
  } else {
    ASSERT_TRUE(RunEngineCommand(session.Process().Id(), session.Record(), {"modal", c.call}));
    // A press alone, as a drag begins: the engine's loop runs inside the press's call.
    ASSERT_TRUE(PostMessageW(web, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(120, 120)));
  }
  ASSERT_TRUE(session.Record().WaitForLine(RecordLine({"modal", "begin", c.call})))
      << "the engine's loop never started";

  ASSERT_TRUE(RequestClose(session, c.closing));
  EXPECT_TRUE(WaitForWindowGone(session.Window())) << "the main window stayed";
  EXPECT_EQ(session.Process().WaitForExit(), std::optional<DWORD>(0));

  const std::vector<std::string> lines = session.Record().Lines();
  const auto ended = FindLine(lines, RecordLine({"modal", "end", c.call}));
  const auto destroyed = FindLine(lines, RecordLine({"wkeDestroyWebView", kView}));
  ASSERT_TRUE(ended) << "the engine's call never returned";
  ASSERT_TRUE(destroyed) << "the engine view was never destroyed";
  EXPECT_LT(*ended, *destroyed) << "the view went while the engine's call was still open";
}

INSTANTIATE_TEST_SUITE_P(
    Calls, WebViewModalLoopTest,
    ::testing::Values(ModalCase{"ContextMenuCloseButton", "wkeFireContextMenuEvent", Closing::CloseButton},
                      ModalCase{"ContextMenuCloseRequest", "wkeFireContextMenuEvent", Closing::CloseRequest},
                      ModalCase{"MousePressCloseButton", "wkeFireMouseEvent", Closing::CloseButton},
                      ModalCase{"MousePressCloseRequest", "wkeFireMouseEvent", Closing::CloseRequest},
                      ModalCase{"EngineTimerCloseButton", "timer", Closing::CloseButton},
                      ModalCase{"EngineTimerCloseRequest", "timer", Closing::CloseRequest}),
    ::testing::PrintToStringParamName());

// A page that raises alerts in a loop: one close click ends the program, and no box opens
// after the click.
TEST(WebViewClosingTest, AlertStormCannotKeepTheWindowOpen) {
  const Session session = Session::Start();
  ASSERT_TRUE(session.WaitForStartPage());
  const HWND first = notify::RaiseBox(session, {"alerts", "20000", "again"});
  ASSERT_NE(first, nullptr) << "no box";

  ASSERT_TRUE(RequestClose(session, Closing::CloseButton));
  std::set<HWND> later;
  const bool exited = WaitUntil(
      [&] {
        for (HWND box : MessageBoxesOf(session.Process().Id())) {
          if (box != first) later.insert(box);
        }
        return session.Process().HasExited();
      },
      std::chrono::seconds(5));
  EXPECT_TRUE(exited) << "still running 5 s after the close click";
  EXPECT_TRUE(later.empty()) << later.size() << " box(es) opened after the close click";
  EXPECT_EQ(session.Process().WaitForExit(std::chrono::milliseconds(100)), std::optional<DWORD>(0));
}

// A page that answers losing the focus with an alert: the close takes the focus from the page
// on its way, and the alert gets its answer without a box.
TEST(WebViewClosingTest, AlertOnBlurDuringTeardownOpensNoBox) {
  const Session session = Session::Start();
  ASSERT_TRUE(session.WaitForStartPage());
  ASSERT_TRUE(WaitForFocus(session.Window(), ControlId::Web));
  ASSERT_TRUE(RunEngineCommand(session.Process().Id(), session.Record(), {"blur", "leaving?"}));

  ASSERT_TRUE(RequestClose(session, Closing::CloseRequest));
  bool boxSeen = false;
  const bool exited = WaitUntil(
      [&] {
        boxSeen = boxSeen || !MessageBoxesOf(session.Process().Id()).empty();
        return session.Process().HasExited();
      },
      std::chrono::seconds(5));
  EXPECT_TRUE(exited) << "still running 5 s after the close request";
  EXPECT_FALSE(boxSeen) << "the blur alert opened a box";
  EXPECT_EQ(session.Process().WaitForExit(std::chrono::milliseconds(100)), std::optional<DWORD>(0));
  EXPECT_TRUE(FindLine(session.Record().Lines(), "notify wkeOnAlertBox \"leaving?\""))
      << "the page never raised its alert";
}

// An engine without wkeFireWindowsMessage: the pointer over the page needs it, the DLL ERROR
// box opens once, nothing calls the engine while it is up, and OK ends with exit code 1.
TEST(WebViewDllErrorOnceTest, OneBoxNoEngineCallsThenExitCodeOne) {
  AppFolder folder = AppFolder::Standard();
  folder.AddEngineVariant(L"wkeFireWindowsMessage");
  const Session session = Session::StartIn(folder);
  ASSERT_TRUE(session.WaitForStartPage());
  const HWND web = session.Control(ControlId::Web);
  const LPARAM setCursor = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
  ASSERT_TRUE(PostMessageW(web, WM_SETCURSOR, reinterpret_cast<WPARAM>(web), setCursor));
  const HWND box = WaitForMessageBox(session.Process().Id());
  ASSERT_NE(box, nullptr) << "no box";
  EXPECT_TRUE(IsDllErrorBox(box, DllErrorText(L"wkeFireWindowsMessage")));
  const size_t linesAtBox = session.Record().Lines().size();

  // The pointer keeps moving over the page, keys arrive: the box's loop dispatches them all.
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(PostMessageW(web, WM_MOUSEMOVE, 0, MAKELPARAM(100 + i, 100)));
    ASSERT_TRUE(PostMessageW(web, WM_SETCURSOR, reinterpret_cast<WPARAM>(web), setCursor));
  }
  ASSERT_TRUE(PostKeyPress(web, VK_F2));
  EXPECT_FALSE(
      WaitUntil([&] { return MessageBoxesOf(session.Process().Id()).size() > 1; }, std::chrono::milliseconds(1500)))
      << "a second box opened";
  EXPECT_EQ(session.Record().Lines().size(), linesAtBox) << "the engine was called while the box was up";

  ASSERT_TRUE(PressMessageBoxButton(box, IDOK));
  EXPECT_EQ(session.Process().WaitForExit(), std::optional<DWORD>(1));
}

// A close request while the "DLL ERROR" box is up (its loop dispatches the main window's
// messages) is only recorded: the window and the view stay, the box waits to be read, and OK
// ends the process with exit code 1.
TEST(WebViewDllErrorOnceTest, CloseRequestUnderTheBoxLeavesTheWindowUntilTheEnd) {
  AppFolder folder = AppFolder::Standard();
  folder.AddEngineVariant(L"wkeGoBack");
  const Session session = Session::StartIn(folder);
  ASSERT_TRUE(session.WaitForStartPage());
  ASSERT_TRUE(PostClickNotification(session.Control(ControlId::Back)));
  const HWND box = WaitForMessageBox(session.Process().Id());
  ASSERT_NE(box, nullptr) << "no box";
  EXPECT_TRUE(IsDllErrorBox(box, DllErrorText(L"wkeGoBack")));

  DWORD_PTR ignored = 0;
  ASSERT_TRUE(SendMessageTimeoutW(session.Window(), WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored));
  EXPECT_TRUE(IsWindow(session.Window())) << "the main window went while the box was up";
  EXPECT_TRUE(IsWindow(session.Control(ControlId::Web))) << "the view went while the box was up";
  EXPECT_FALSE(WaitUntil([&] { return !IsWindow(box); }, std::chrono::milliseconds(500)))
      << "the close request answered the box";
  ASSERT_TRUE(PressMessageBoxButton(box, IDOK));
  EXPECT_EQ(session.Process().WaitForExit(), std::optional<DWORD>(1));
}

struct ThreadCase : NamedCase {
  std::vector<std::string> command;
  const char* answered;  // the record line of the default answer
};

class WebViewOtherThreadTest : public ::testing::TestWithParam<ThreadCase> {};

// A notification from a thread other than the window's: the default answer at once, no box.
TEST_P(WebViewOtherThreadTest, DefaultAnswerAtOnceWithoutABox) {
  const ThreadCase& c = GetParam();
  const Session session = Session::Start();
  ASSERT_TRUE(session.WaitForStartPage());
  std::string joined;
  for (const std::string& word : c.command) joined += (joined.empty() ? "" : "\t") + word;
  EXPECT_TRUE(RunEngineCommand(session.Process().Id(), session.Record(), {"thread", joined}))
      << "the call did not come back";
  EXPECT_TRUE(MessageBoxesOf(session.Process().Id()).empty()) << "a box opened";
  EXPECT_TRUE(session.Record().WaitForLine(c.answered)) << "expected " << c.answered;
  // The window is still served afterwards.
  EXPECT_TRUE(web::Settle(session));
  EXPECT_TRUE(IsWindowVisible(session.Window()));
}

INSTANTIATE_TEST_SUITE_P(
    Notifications, WebViewOtherThreadTest,
    ::testing::Values(ThreadCase{"Alert", {"alert", "from a thread"}, "notify wkeOnAlertBox \"from a thread\""},
                      ThreadCase{"Confirm", {"confirm", "sure?"}, "notify wkeOnConfirmBox \"sure?\" -> 0"},
                      ThreadCase{
                          "Prompt", {"prompt", "name?", "x"}, "notify wkeOnPromptBox \"name?\" \"x\" \"\" -> 0 \"\""},
                      ThreadCase{"Navigation",
                                 {"navigate", "0", "http://example.invalid/"},
                                 "notify wkeOnNavigation 0 \"http://example.invalid/\" -> 1"},
                      ThreadCase{"Download",
                                 {"download", "http://example.invalid/f.zip"},
                                 "notify wkeOnDownload \"http://example.invalid/f.zip\" -> 0"}),
    ::testing::PrintToStringParamName());

// A window of this test, to see whether anything repaints the whole desktop.
class Witness {
 public:
  Witness() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = platform::WindowProc<Witness, Unguarded>;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TarnivoTestWitness";
    RegisterClassW(&wc);
    m_window.reset(CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE,
                                   1700, 1000, 100, 50, nullptr, nullptr, wc.hInstance, this));
    Pump();
    m_paints = 0;
  }
  Witness(const Witness&) = delete;
  Witness& operator=(const Witness&) = delete;
  // Handles what has arrived; the number of paints since the window was first drawn.
  int Paints() {
    Pump();
    return m_paints;
  }

  static constexpr char kBoundary[] = "witness";
  LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != WM_PAINT) return DefWindowProcW(hwnd, msg, wp, lp);
    ++m_paints;
    platform::PaintScope paint(hwnd);
    return 0;
  }

 private:
  // Nothing here throws.
  struct Unguarded {
    template <typename Body>
    static LRESULT Run(const char*, Body&& body) noexcept {
      return body();
    }
  };
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  int m_paints = 0;
  platform::UniqueWindow m_window;
};

struct PaintCase : NamedCase {
  int x, y, cx, cy;
  const char* param;  // "null" or "host"
};

class WebViewPaintArgumentsTest : public ::testing::TestWithParam<PaintCase> {};

// A paint notification with a null parameter or an extreme rectangle: no repaint of other
// windows, and the program carries on.
TEST_P(WebViewPaintArgumentsTest, NothingOutsideTheViewRepaints) {
  const PaintCase& c = GetParam();
  const Session session = Session::Start();
  ASSERT_TRUE(session.WaitForStartPage());
  Witness witness;
  ASSERT_TRUE(RunEngineCommand(
      session.Process().Id(), session.Record(),
      {"paint", std::to_string(c.x), std::to_string(c.y), std::to_string(c.cx), std::to_string(c.cy), c.param}));
  EXPECT_TRUE(web::Settle(session));
  EXPECT_FALSE(WaitUntil([&] { return witness.Paints() > 0; }, std::chrono::milliseconds(700)))
      << "another program's window was repainted";
  EXPECT_FALSE(session.Process().HasExited());
  EXPECT_TRUE(IsWindowVisible(session.Window()));
}

INSTANTIATE_TEST_SUITE_P(Rectangles, WebViewPaintArgumentsTest,
                         ::testing::Values(PaintCase{"NullParameter", 0, 0, 4000, 4000, "null"},
                                           PaintCase{"NullParameterExtreme", INT_MIN, INT_MIN, INT_MAX, INT_MAX,
                                                     "null"},
                                           PaintCase{"OverflowingRight", INT_MAX - 10, 0, INT_MAX, 100, "host"},
                                           PaintCase{"Negative", 100, 100, INT_MIN, INT_MIN, "host"}),
                         ::testing::PrintToStringParamName());

// A prompt whose result string is null: OK writes nothing into it.
TEST(WebViewPromptArgumentsTest, NullResultStringGetsNoWrite) {
  const Session session = Session::Start();
  ASSERT_TRUE(session.WaitForStartPage());
  const HWND box = notify::RaiseBox(session, {"nullprompt", "name?", "typed"});
  ASSERT_NE(box, nullptr) << "no box";
  ASSERT_TRUE(PressMessageBoxButton(box, IDOK));
  EXPECT_TRUE(session.Record().WaitForLine("notify wkeOnPromptBox \"name?\" \"typed\" \"\" -> 1 \"\""));
  EXPECT_TRUE(session.Record().CallsNamed("wkeSetStringW").empty()) << "the null result string was written";
  EXPECT_FALSE(session.Process().HasExited());
}

// A huge page text is cut for the box.
TEST(WebViewBoxTextTest, HugeAlertTextIsCutForDisplay) {
  const Session session = Session::Start();
  ASSERT_TRUE(session.WaitForStartPage());
  const HWND box = notify::RaiseBox(session, {"bigalert", "200000"});
  ASSERT_NE(box, nullptr) << "no box";
  const std::wstring text = ReadMessageBox(box).text;
  EXPECT_EQ(text, std::wstring(4096, L'x') + L"\u2026") << "length " << text.size();
  ASSERT_TRUE(PressMessageBoxButton(box, IDOK));
  EXPECT_TRUE(WaitForWindowGone(box));
}

}  // namespace
}  // namespace e2e
