// The page boxes run their own message loops: the main window keeps working while one is open,
// and closing the main window closes the box as if cancelled, lets the page's call return,
// and only then lets the engine view go.

#include <gtest/gtest.h>

#include "expected_layout.h"
#include "harness.h"
#include "notify_support.h"

namespace e2e {
namespace {

using notify::PageBox;

constexpr char kMessage[] = "Still there?";
constexpr char kDefault[] = "yes";

// Opens the box over the loaded start page on a settled main window.
HWND OpenBox(const Session& session, PageBox kind) {
  if (const ::testing::AssertionResult loaded = session.WaitForStartPage(); !loaded) {
    ADD_FAILURE() << loaded.message();
    return nullptr;
  }
  if (session.WaitForLayout(SteadyLayout()) != SteadyLayout()) {
    ADD_FAILURE() << "the main window never settled";
    return nullptr;
  }
  return notify::RaiseBox(session, notify::BoxCommand(kind, kMessage, kDefault));
}

// Closes the box the way its user would and checks that the page's call returned.
void DismissBox(const Session& session, PageBox kind, HWND box) {
  ASSERT_TRUE(IsWindowVisible(box)) << "the box closed early";
  ASSERT_TRUE(PressMessageBoxButton(box, notify::DismissButton(kind)));
  EXPECT_TRUE(session.Record().WaitForLine(notify::DismissedLine(kind, kMessage, kDefault)));
  EXPECT_TRUE(WaitForWindowGone(box));
}

class NotifyBoxOpenTest : public ::testing::TestWithParam<PageBox> {};

TEST_P(NotifyBoxOpenTest, MinimizeButtonStillWorks) {
  const Session session = Session::Start();
  const HWND box = OpenBox(session, GetParam());
  ASSERT_NE(box, nullptr) << "no box";

  ASSERT_TRUE(ClickButton(session.Control(ControlId::Minimize)));
  EXPECT_TRUE(WaitUntil([&] { return IsIconic(session.Window()) != FALSE; })) << "not minimized";
  ShowWindow(session.Window(), SW_RESTORE);
  EXPECT_EQ(session.WaitForLayout(SteadyLayout()), SteadyLayout());

  ASSERT_NO_FATAL_FAILURE(DismissBox(session, GetParam(), box));
}

TEST_P(NotifyBoxOpenTest, LayoutStillTicks) {
  const Session session = Session::Start();
  const HWND box = OpenBox(session, GetParam());
  ASSERT_NE(box, nullptr) << "no box";

  // Only a layout tick puts the window back to its size, and the box stays open throughout.
  ASSERT_TRUE(SetWindowPos(session.Window(), nullptr, 0, 0, 640, 480, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
  EXPECT_EQ(session.WaitForLayout(SteadyLayout()), SteadyLayout());

  ASSERT_NO_FATAL_FAILURE(DismissBox(session, GetParam(), box));
}

INSTANTIATE_TEST_SUITE_P(Boxes, NotifyBoxOpenTest, ::testing::Values(PageBox::Alert, PageBox::Confirm, PageBox::Prompt),
                         ::testing::PrintToStringParamName());

enum class Closing { CloseButton, CloseRequest };

struct ClosingCase : NamedCase {
  PageBox box;
  Closing closing;
};

// Failure messages name the case.
class NotifyCloseDuringBoxTest : public ::testing::TestWithParam<ClosingCase> {};

TEST_P(NotifyCloseDuringBoxTest, BoxGoesCallReturnsThenViewGoesAndExitCodeIsZero) {
  const ClosingCase& c = GetParam();
  const Session session = Session::Start();
  const HWND box = OpenBox(session, c.box);
  ASSERT_NE(box, nullptr) << "no box";

  if (c.closing == Closing::CloseButton) {
    ASSERT_TRUE(ClickButton(session.Control(ControlId::Close)));
  } else {
    ASSERT_TRUE(PostMessageW(session.Window(), WM_CLOSE, 0, 0));
  }

  EXPECT_TRUE(WaitForWindowGone(box)) << "the box stayed";
  EXPECT_TRUE(WaitForWindowGone(session.Window())) << "the main window stayed";
  EXPECT_EQ(session.Process().WaitForExit(), std::optional<DWORD>(0));

  const std::vector<std::string> lines = session.Record().Lines();
  const std::string returned = notify::DismissedLine(c.box, kMessage, kDefault);
  const auto answered = FindLine(lines, returned);
  const auto destroyed = FindLine(lines, RecordLine({"wkeDestroyWebView", kView}));
  ASSERT_TRUE(answered) << "the page's call never returned: no " << returned;
  ASSERT_TRUE(destroyed) << "the engine view was never destroyed";
  EXPECT_LT(*answered, *destroyed) << "the view went while the page's call was still open";
  EXPECT_EQ(session.Record().CallsNamed("wkeSetStringW").size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Boxes, NotifyCloseDuringBoxTest,
                         ::testing::Values(ClosingCase{"AlertCloseButton", PageBox::Alert, Closing::CloseButton},
                                           ClosingCase{"AlertCloseRequest", PageBox::Alert, Closing::CloseRequest},
                                           ClosingCase{"ConfirmCloseButton", PageBox::Confirm, Closing::CloseButton},
                                           ClosingCase{"ConfirmCloseRequest", PageBox::Confirm, Closing::CloseRequest},
                                           ClosingCase{"PromptCloseButton", PageBox::Prompt, Closing::CloseButton},
                                           ClosingCase{"PromptCloseRequest", PageBox::Prompt, Closing::CloseRequest}),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace e2e
