// A page's alert and confirm: system message boxes without an owner, with the web view's
// captions; the page waits until the box is closed, and only OK confirms.

#include <gtest/gtest.h>

#include "harness.h"
#include "notify_support.h"

namespace e2e {
namespace {

constexpr char kMessage[] = "你好, Zoë";

// How each box looks: its caption, buttons and icon.
struct LookCase : NamedCase {
  const char* command;
  const char* caption;
  std::vector<int> buttons;
  BoxIcon icon;
};

class NotifyBoxLookTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(NotifyBoxLookTest, ShowsTheMessageWithItsCaptionButtonsAndIcon) {
  const LookCase& look = GetParam();
  const Session session = Session::Start();
  ASSERT_TRUE(session.WaitForStartPage());
  const HWND box = notify::RaiseBox(session, {look.command, kMessage});
  ASSERT_NE(box, nullptr) << "no box";
  const MessageBoxView view = ReadMessageBox(box);

  EXPECT_EQ(view.owner, nullptr);
  EXPECT_EQ(Narrow(view.caption), look.caption);
  EXPECT_EQ(Narrow(view.text), kMessage);
  EXPECT_EQ(view.buttons, look.buttons);
  EXPECT_STREQ(BoxIconName(IdentifyIcon(box)), BoxIconName(look.icon));
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, NotifyBoxLookTest,
    ::testing::Values(LookCase{"Alert", "alert", "网页视图 - 提示", {IDOK}, BoxIcon::Information},
                      LookCase{"Confirm", "confirm", "网页视图 - 确认", {IDOK, IDCANCEL}, BoxIcon::Question}),
    ::testing::PrintToStringParamName());

TEST(NotifyAlertTest, PageWaitsUntilOkIsPressed) {
  const Session session = Session::Start();
  ASSERT_TRUE(session.WaitForStartPage());
  const HWND box = notify::RaiseBox(session, {"alert", kMessage});
  ASSERT_NE(box, nullptr) << "no box";
  const std::string line = RecordLine({"notify", "wkeOnAlertBox", Quoted(kMessage)});

  // The box stands for the page's call: while it is shown the call has not returned. Reading
  // the layout needs an answer from the program's thread, so the box loop has been running.
  ASSERT_TRUE(TakeSettledLayout(session.Window()).has_value());
  EXPECT_FALSE(FindLine(session.Record().Lines(), line)) << "the alert returned while its box is open";
  EXPECT_TRUE(IsWindowVisible(box));

  ASSERT_TRUE(PressMessageBoxButton(box, IDOK));
  EXPECT_TRUE(session.Record().WaitForLine(line)) << "the alert did not return after OK";
  EXPECT_TRUE(WaitForWindowGone(box));
  EXPECT_FALSE(session.Process().HasExited());
}

struct ConfirmCase : NamedCase {
  Leave answer;
  bool confirmed;
};

// Failure messages name the case.
class NotifyConfirmAnswerTest : public ::testing::TestWithParam<ConfirmCase> {};

TEST_P(NotifyConfirmAnswerTest, ConfirmsOnlyWithOk) {
  const ConfirmCase& c = GetParam();
  const Session session = Session::Start();
  ASSERT_TRUE(session.WaitForStartPage());
  const HWND box = notify::RaiseBox(session, {"confirm", "Delete \"a.txt\"?"});
  ASSERT_NE(box, nullptr) << "no box";

  // Keys go to the box's focused button; the box's loop turns Esc into Cancel.
  ASSERT_TRUE(LeaveBox(box, c.answer));

  const std::string line =
      std::string("notify wkeOnConfirmBox \"Delete \\\"a.txt\\\"?\" -> ") + (c.confirmed ? "1" : "0");
  EXPECT_TRUE(session.Record().WaitForLine(line)) << "expected " << line;
  EXPECT_TRUE(WaitForWindowGone(box));
  EXPECT_FALSE(session.Process().HasExited());
}

INSTANTIATE_TEST_SUITE_P(Answers, NotifyConfirmAnswerTest,
                         ::testing::Values(ConfirmCase{"OkButton", Leave::OkButton, true},
                                           ConfirmCase{"CancelButton", Leave::CancelButton, false},
                                           ConfirmCase{"EscKey", Leave::EscKey, false},
                                           ConfirmCase{"CloseRequest", Leave::CloseRequest, false},
                                           ConfirmCase{"CloseCommand", Leave::CloseCommand, false}),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace e2e
