// The engine is asked for the pointer over the page, and for the caret when an input method
// starts composing.

#include <gtest/gtest.h>

#include <algorithm>

#include "expected_layout.h"
#include "harness.h"
#include "web_support.h"

namespace e2e {
namespace {

// Which pointer is then shown cannot be read from here: under Wine another process's cursor
// handles do not compare with ours.
TEST(WebViewPointerTest, EngineIsAskedForThePointerOverThePage) {
  const Session session = web::StartLaidOutInFront(web::FolderWithLinkedPages());
  const HWND web = session.Control(ControlId::Web);
  ASSERT_TRUE(web::Settle(session));
  const std::optional<POINT> link = web::FindLinkOnScreen(web);
  ASSERT_TRUE(link) << "no link on the screen";

  // The pointer question goes to the engine with the host window and the set-cursor message.
  const std::string asked =
      RecordLine({"wkeFireWindowsMessage", kView, PointerWord(web), std::to_string(WM_SETCURSOR)});
  ASSERT_TRUE(MoveMouseTo(*link));
  EXPECT_TRUE(session.Record().WaitFor([&](const EngineCall& call) {
    return (call.name + " " + call.args).rfind(asked + " ", 0) == 0;
  })) << "the engine was not asked for the pointer";
}

TEST(WebViewImeTest, CompositionAsksTheEngineForTheCaret) {
  const Session session = Session::Start();
  ASSERT_EQ(session.WaitForLayout(SteadyLayout()), SteadyLayout());
  const HWND web = session.Control(ControlId::Web);
  ASSERT_TRUE(PostMessageW(web, WM_IME_STARTCOMPOSITION, 0, 0));
  // The caret comes back from the engine as a structure by value; a call that disagreed with
  // the engine on who clears the stack would not survive many of these.
  EXPECT_TRUE(session.Record().WaitFor([](const EngineCall& call) {
    return call.name == "wkeGetCaretRect" && call.args == kView;
  })) << "the engine was not asked where the caret is";
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(PostMessageW(web, WM_IME_STARTCOMPOSITION, 0, 0));
  ASSERT_TRUE(web::Settle(session));
  EXPECT_FALSE(session.Process().HasExited());
  DWORD_PTR ignored = 0;
  EXPECT_TRUE(SendMessageTimeoutW(session.Window(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored));
  const std::vector<EngineCall> calls = session.Record().Calls();
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const EngineCall& c) { return c.name == "wkeGetCaretRect"; }),
            51);
}

}  // namespace
}  // namespace e2e
