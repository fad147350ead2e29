// Dragging by the bare top strip moves the window; a press on a button does not.

#include <gtest/gtest.h>

#include "expected_layout.h"
#include "harness.h"

namespace e2e {
namespace {

constexpr POINT kDragBy{100, 80};

// The thread's move-or-size loop and the window it moves, as GetGUIThreadInfo reports them.
HWND WindowInMoveLoop(HWND window) {
  const std::optional<GUITHREADINFO> info = GuiThreadInfoOf(window);
  return info && (info->flags & GUI_INMOVESIZE) != 0 ? info->hwndMoveSize : nullptr;
}

// Where the strip is pressed, from the window's left edge.
struct PressCase : NamedCase {
  int x;
};

class StripDragTest : public ::testing::TestWithParam<PressCase> {};

TEST_P(StripDragTest, MovesTheWindowAndKeepsItsLayout) {
  const int pressX = GetParam().x;
  const Session session = Session::Start();
  ASSERT_EQ(session.WaitForLayout(SteadyLayout()), SteadyLayout());

  ASSERT_TRUE(MoveMouseTo({kStartLeft + pressX, kStartTop + kStripHeight / 2}));
  ASSERT_TRUE(LeftButtonDown());
  // The press starts the system's interactive move, as a title bar would. Wine's move loop
  // measures from where the pointer is once it has set itself up, so the pointer waits until
  // the loop is taking messages (it answers one).
  ASSERT_TRUE(WaitUntil([&] { return WindowInMoveLoop(session.Window()) == session.Window(); }))
      << "the press did not start moving the window";
  DWORD_PTR ignored = 0;
  ASSERT_TRUE(SendMessageTimeoutW(session.Window(), WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored));
  // The hand moves in small steps and waits at each until the window has followed, as the eye
  // would: the move loop reads the pointer's motion as it comes, and on a loaded machine a run
  // of moves sent at once can reach it before it has handled the first of them.
  constexpr int kSteps = 10;
  for (int step = 1; step <= kSteps; ++step) {
    const POINT by{kDragBy.x * step / kSteps, kDragBy.y * step / kSteps};
    ASSERT_TRUE(MoveMouseTo({kStartLeft + pressX + by.x, kStartTop + kStripHeight / 2 + by.y}));
    ASSERT_TRUE(WaitUntil([&] {
      const Box now = ScreenBoxOf(session.Window());
      return now.left == kStartLeft + by.x && now.top == kStartTop + by.y;
    })) << "the window did not follow the pointer at step "
        << step << "; it is at " << ScreenBoxOf(session.Window());
  }
  const LayoutSnapshot moved = SteadyLayout(kStartLeft + kDragBy.x, kStartTop + kDragBy.y);
  ASSERT_TRUE(LeftButtonUp());
  EXPECT_TRUE(WaitUntil([&] { return WindowInMoveLoop(session.Window()) == nullptr; })) << "the move did not end";

  EXPECT_EQ(session.WaitForLayout(moved), moved);
}

// The first and last bare pixels of the strip, and one in the middle.
INSTANTIATE_TEST_SUITE_P(PressPoints, StripDragTest,
                         ::testing::Values(PressCase{"FirstBarePixel", 2 * kButtonSize},
                                           PressCase{"Middle", kLaidOutWidth / 2},
                                           PressCase{"LastBarePixel", kLaidOutWidth - 2 * kButtonSize - 1}),
                         ::testing::PrintToStringParamName());

class ControlDragTest : public ::testing::TestWithParam<ControlId> {};

TEST_P(ControlDragTest, PressOnAControlDoesNotMoveTheWindow) {
  const ControlId id = GetParam();
  const Session session = Session::Start();
  ASSERT_EQ(session.WaitForLayout(SteadyLayout()), SteadyLayout());
  HWND control = session.Control(id);
  const POINT centre = CentreOf(control);

  ASSERT_TRUE(MoveMouseTo(centre));
  ASSERT_TRUE(LeftButtonDown());
  // The control took the press and holds the mouse until the release.
  ASSERT_TRUE(WaitUntil([&] { return CaptureIn(control) == control; })) << ControlName(id) << " did not take the press";
  ASSERT_TRUE(GlideMouseTo({centre.x + kDragBy.x, centre.y + kDragBy.y}));
  ASSERT_TRUE(LeftButtonUp());
  // Once the hold has ended the release, and the moves before it, have been handled.
  ASSERT_TRUE(WaitUntil([&] { return CaptureIn(control) != control; }));

  // Released away from the control: no click either, so the window is still there, in place.
  EXPECT_EQ(TakeSettledLayout(session.Window()), SteadyLayout());
}

INSTANTIATE_TEST_SUITE_P(Controls, ControlDragTest,
                         ::testing::Values(ControlId::Next, ControlId::Back, ControlId::Minimize, ControlId::Close,
                                           ControlId::Web),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace e2e
