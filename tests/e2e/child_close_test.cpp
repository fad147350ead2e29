// The controls live exactly as long as the main window: a close request sent to one of them
// (as the engine may send its own view's window for a page's window.close()) is ignored, and
// does not close the main window either.

#include <gtest/gtest.h>

#include "web_support.h"

namespace e2e {
namespace {

struct ChildCloseCase : NamedCase {
  ControlId control;
  bool systemCommand;     // WM_SYSCOMMAND with SC_CLOSE instead of WM_CLOSE
  bool insideEngineLoop;  // sent while the engine runs a loop of its own inside a call
};

class ChildCloseTest : public ::testing::TestWithParam<ChildCloseCase> {};

bool SendClose(HWND control, bool systemCommand) {
  DWORD_PTR result = 0;
  const UINT msg = systemCommand ? WM_SYSCOMMAND : WM_CLOSE;
  const WPARAM wp = systemCommand ? SC_CLOSE : 0;
  return SendMessageTimeoutW(control, msg, wp, 0, SMTO_ABORTIFHUNG, 5000, &result) != 0;
}

TEST_P(ChildCloseTest, IsIgnoredAndTheWindowStillClosesNormally) {
  const ChildCloseCase& c = GetParam();
  const Session session = Session::Start();
  ASSERT_TRUE(session.WaitForStartPage());
  const HWND web = session.Control(ControlId::Web);
  if (c.insideEngineLoop) {
    ASSERT_TRUE(RunEngineCommand(session.Process().Id(), session.Record(), {"modal", "wkeFireContextMenuEvent"}));
    ASSERT_TRUE(PostMessageW(web, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(web), -1));
    ASSERT_TRUE(session.Record().WaitForLine(RecordLine({"modal", "begin", "wkeFireContextMenuEvent"})));
  }

  const HWND control = session.Control(c.control);
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(SendClose(control, c.systemCommand)) << "the close request was not handled";
  EXPECT_TRUE(IsWindow(control)) << ControlName(c.control) << " was destroyed by a close request";
  EXPECT_TRUE(IsWindow(session.Window())) << "the main window went";
  if (c.insideEngineLoop) {
    // Ends the engine's loop as a lost capture does; the view must still be there after it.
    DWORD_PTR result = 0;
    ASSERT_TRUE(SendMessageTimeoutW(web, WM_CANCELMODE, 0, 0, SMTO_ABORTIFHUNG, 5000, &result));
    ASSERT_TRUE(session.Record().WaitForLine(RecordLine({"modal", "end", "wkeFireContextMenuEvent"})));
  }
  // A round trip through the program's loop: anything the request set off has happened.
  ASSERT_TRUE(RunEngineCommand(session.Process().Id(), session.Record(), {"title", "still here"}));
  EXPECT_TRUE(IsWindow(control));
  EXPECT_FALSE(session.Process().HasExited());
  EXPECT_FALSE(FindLine(session.Record().Lines(), RecordLine({"wkeDestroyWebView", kView})))
      << "the engine view was destroyed while the main window stayed";

  ASSERT_TRUE(PostMessageW(session.Window(), WM_CLOSE, 0, 0));
  EXPECT_EQ(session.Process().WaitForExit(), std::optional<DWORD>(0));
  EXPECT_EQ(CountLines(session.Record().Lines(), RecordLine({"wkeDestroyWebView", kView})), 1u);
}

INSTANTIATE_TEST_SUITE_P(Controls, ChildCloseTest,
                         ::testing::Values(ChildCloseCase{"WebDuringEngineLoop", ControlId::Web, false, true},
                                           ChildCloseCase{"WebSystemClose", ControlId::Web, true, false},
                                           ChildCloseCase{"CloseButton", ControlId::Close, false, false},
                                           ChildCloseCase{"NextButtonSystemClose", ControlId::Next, true, false},
                                           ChildCloseCase{"LayoutTimer", ControlId::LayoutTimer, false, false}),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace e2e
