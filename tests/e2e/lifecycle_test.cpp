// How the program ends and how minimizing behaves: close button, close request, two copies.

#include <gtest/gtest.h>

#include "expected_layout.h"
#include "harness.h"

namespace e2e {
namespace {

// Two layout ticks and scheduling slack under Wine.
constexpr std::chrono::milliseconds kWithinTwoTicks{500};

// The ways the close button is pressed: a click given by ClickButton, two clicks posted by
// PostClick, and a single or a double mouse click at the button's centre on screen.
enum class CloseClick { SentClick, PostedClickTwice, MouseClick, MouseDoubleClick };

struct CloseCase : NamedCase {
  CloseClick click;
};

class CloseButtonTest : public ::testing::TestWithParam<CloseCase> {};

TEST_P(CloseButtonTest, EndsTheProgramWithExitCodeZero) {
  const Session session = Session::Start();
  // The steady layout comes first, so the mouse cases click where the button finally stands and
  // not at a place a later tick moves it from.
  ASSERT_EQ(session.WaitForLayout(SteadyLayout()), SteadyLayout());
  HWND close = session.Control(ControlId::Close);

  switch (GetParam().click) {
    case CloseClick::SentClick:
      ASSERT_TRUE(ClickButton(close));
      break;
    case CloseClick::PostedClickTwice:
      // Both clicks are queued before the first is handled, so the second comes while the
      // window is already marked for destruction.
      ASSERT_TRUE(PostClick(close));
      ASSERT_TRUE(PostClick(close));
      break;
    case CloseClick::MouseClick:
      ASSERT_TRUE(ClickAt(CentreOf(close)));
      break;
    case CloseClick::MouseDoubleClick:
      ASSERT_TRUE(DoubleClickAt(CentreOf(close)));
      break;
  }

  // Passes only if the window disappears and the process then ends with exit code 0, for every way
  // of clicking, including the second posted click and the double click.
  EXPECT_TRUE(WaitForWindowGone(session.Window()));
  EXPECT_EQ(session.Process().WaitForExit(), std::optional<DWORD>(0));
}

INSTANTIATE_TEST_SUITE_P(Clicks, CloseButtonTest,
                         ::testing::Values(CloseCase{"SentClick", CloseClick::SentClick},
                                           CloseCase{"PostedClickTwice", CloseClick::PostedClickTwice},
                                           CloseCase{"MouseClick", CloseClick::MouseClick},
                                           CloseCase{"MouseDoubleClick", CloseClick::MouseDoubleClick}),
                         ::testing::PrintToStringParamName());

TEST(LifecycleTest, CloseRequestEndsTheProgramWithExitCodeZero) {
  const Session session = Session::Start();
  // The close request is posted, so the test does not wait on the window's thread, and no layout
  // is awaited before it.
  ASSERT_TRUE(PostMessageW(session.Window(), WM_CLOSE, 0, 0));
  EXPECT_TRUE(WaitForWindowGone(session.Window()));
  EXPECT_EQ(session.Process().WaitForExit(), std::optional<DWORD>(0));
}

TEST(LifecycleTest, MinimizeButtonMinimizesAndRestoreBringsTheLayoutBack) {
  const Session session = Session::Start();
  ASSERT_EQ(session.WaitForLayout(SteadyLayout()), SteadyLayout());

  ASSERT_TRUE(ClickButton(session.Control(ControlId::Minimize)));
  ASSERT_TRUE(WaitUntil([&] { return IsIconic(session.Window()) != FALSE; })) << "not minimized";
  // Minimizing must leave the window and the process alive; these two checks tell it apart from
  // closing.
  EXPECT_TRUE(IsWindow(session.Window()));
  EXPECT_FALSE(session.Process().HasExited());

  // No taskbar here: restore the way the taskbar would.
  ShowWindow(session.Window(), SW_RESTORE);
  // kWithinTwoTicks gives 500 ms for the ticks after the restore to bring back the steady layout.
  EXPECT_EQ(session.WaitForLayout(SteadyLayout(), kWithinTwoTicks), SteadyLayout());
}

TEST(LifecycleTest, SecondCopyRunsOnItsOwn) {
  const AppFolder folder = AppFolder::Standard();
  const Session first = Session::StartIn(folder);
  // Both copies run from one folder; the second gets its own record file, so the two processes'
  // engine records are kept apart.
  const Session second = Session::StartIn(folder, {.recordFile = folder.File(L"record-second.txt")});
  // Distinct process ids and window handles show that the second start did not reuse the first
  // copy or hand off to it.
  ASSERT_NE(first.Process().Id(), second.Process().Id());
  ASSERT_NE(first.Window(), second.Window());
  EXPECT_EQ(second.WaitForLayout(SteadyLayout()), SteadyLayout());

  ASSERT_TRUE(PostMessageW(first.Window(), WM_CLOSE, 0, 0));
  EXPECT_EQ(first.Process().WaitForExit(), std::optional<DWORD>(0));

  // The second copy still runs and still lays itself out.
  EXPECT_FALSE(second.Process().HasExited());
  ASSERT_TRUE(IsWindow(second.Window()));
  // Shrinking the second window to 640 by 480 and then waiting for the steady layout shows that
  // its ticks still run after the first copy has exited.
  ASSERT_TRUE(SetWindowPos(second.Window(), nullptr, 0, 0, 640, 480, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
  EXPECT_EQ(second.WaitForLayout(SteadyLayout()), SteadyLayout());

  ASSERT_TRUE(PostMessageW(second.Window(), WM_CLOSE, 0, 0));
  // Each copy ends with exit code 0 on its own close request.
  EXPECT_EQ(second.Process().WaitForExit(), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace e2e
