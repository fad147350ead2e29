// While a page's box is open the main window stays usable, keyboard included: its own focus
// cycle still takes Tab, which never reaches the page.

#include <gtest/gtest.h>

#include "notify_support.h"

namespace e2e {
namespace {

class NotifyBoxKeysTest : public ::testing::TestWithParam<notify::PageBox> {};

TEST_P(NotifyBoxKeysTest, TabInTheMainWindowMovesTheFocusNotThePage) {
  const Session session = Session::Start();
  ASSERT_TRUE(session.WaitForStartPage());
  const HWND box = notify::RaiseBox(session, notify::BoxCommand(GetParam(), "keys"));
  ASSERT_NE(box, nullptr) << "no box";

  // The user clicks into the page beside the open box (boxes sit at the screen's centre, so
  // near the page's left edge), then presses Tab there.
  RECT page{};
  ASSERT_TRUE(GetWindowRect(session.Control(ControlId::Web), &page));
  ASSERT_TRUE(ClickAt({page.left + 100, page.top + 100}));
  ASSERT_TRUE(WaitForFocus(session.Window(), ControlId::Web)) << "the click did not give the page the focus";
  ASSERT_TRUE(PressKey(VK_TAB));
  EXPECT_TRUE(WaitForFocus(session.Window(), ControlId::Minimize)) << "Tab did not move to the next control";
  ASSERT_TRUE(PressKeyWith(VK_SHIFT, VK_TAB));
  ASSERT_TRUE(WaitForFocus(session.Window(), ControlId::Web));
  EXPECT_TRUE(NoTabReachedThePage(session.Record()));
  EXPECT_TRUE(IsWindow(box)) << "the box went away";
}

INSTANTIATE_TEST_SUITE_P(Boxes, NotifyBoxKeysTest,
                         ::testing::Values(notify::PageBox::Alert, notify::PageBox::Confirm, notify::PageBox::Prompt),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace e2e
