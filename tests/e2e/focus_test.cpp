// Keyboard focus: where it starts and how Tab and Shift+Tab move it round the controls.

#include <gtest/gtest.h>

#include <vector>

#include "harness.h"

namespace e2e {
namespace {

TEST(FocusTest, StartsInTheWebView) {
  const Session session = Session::Start();
  EXPECT_TRUE(WaitForFocus(session.Window(), ControlId::Web)) << "focus is elsewhere";
}

struct CycleCase : NamedCase {
  bool shift;
  // The controls that get the focus, one key press after another, starting from WEB.
  std::vector<ControlId> order;
};

class FocusCycleTest : public ::testing::TestWithParam<CycleCase> {};

TEST_P(FocusCycleTest, GoesRoundAllFiveControls) {
  const CycleCase& cycle = GetParam();
  const Session session = Session::Start();
  ASSERT_TRUE(WaitForFocus(session.Window(), ControlId::Web));
  ASSERT_TRUE(BringToForeground(session.Window()));

  for (ControlId expected : cycle.order) {
    ASSERT_TRUE(cycle.shift ? PressKeyWith(VK_SHIFT, VK_TAB) : PressKey(VK_TAB));
    ASSERT_TRUE(WaitForFocus(session.Window(), expected))
        << "expected " << ControlName(expected) << ", focus is on "
        << (FocusedControl(session.Window()) ? ControlName(*FocusedControl(session.Window())) : "no control");
  }
}

INSTANTIATE_TEST_SUITE_P(Directions, FocusCycleTest,
                         ::testing::Values(CycleCase{"Tab",
                                                     false,
                                                     {ControlId::Minimize, ControlId::Close, ControlId::Back,
                                                      ControlId::Next, ControlId::Web}},
                                           CycleCase{"ShiftTab",
                                                     true,
                                                     {ControlId::Next, ControlId::Back, ControlId::Close,
                                                      ControlId::Minimize, ControlId::Web}}),
                         ::testing::PrintToStringParamName());

// Neither half of Tab reaches the page: not the key-down, and not the key-up that arrives at
// the web view once the window has moved the focus there.
TEST(FocusTest, TabAndShiftTabNeverReachThePage) {
  const Session session = Session::Start();
  ASSERT_TRUE(WaitForFocus(session.Window(), ControlId::Web));
  ASSERT_TRUE(BringToForeground(session.Window()));

  ASSERT_TRUE(PressKey(VK_TAB));
  ASSERT_TRUE(WaitForFocus(session.Window(), ControlId::Minimize));
  ASSERT_TRUE(PressKeyWith(VK_SHIFT, VK_TAB));
  ASSERT_TRUE(WaitForFocus(session.Window(), ControlId::Web));
  EXPECT_TRUE(NoTabReachedThePage(session.Record()));
}

}  // namespace
}  // namespace e2e
