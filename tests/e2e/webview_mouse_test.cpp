// The mouse in the web view: a press takes the focus and holds the mouse until the release;
// buttons, the context menu (by mouse and by key) and the wheel reach the page at client
// coordinates.

#include <gtest/gtest.h>

#include "harness.h"
#include "web_support.h"

namespace e2e {
namespace {

// A standard session with the start page loaded and the window laid out and in front.
Session StartLaidOut() { return web::StartLaidOutInFront(AppFolder::Standard()); }

// A screen point in the web view's client coordinates.
POINT InClient(HWND web, POINT screen) {
  // ScreenToClient rewrites the copy passed in by value, so the caller's point is left alone; for
  // example, screen (500, 300) with the view's client origin at (100, 80) comes back as (400,
  // 220).
  ScreenToClient(web, &screen);
  return screen;
}

// The engine is given client coordinates, so a point taken from the screen must go through
// InClient before it is compared with a recorded line.
std::string MouseLine(UINT message, POINT at, unsigned flags) {
  return RecordLine({"wkeFireMouseEvent", kView, std::to_string(message), std::to_string(at.x), std::to_string(at.y),
                     std::to_string(flags)});
}

// Tabbing to Minimize first moves the focus off the web view, so the focus seen after the press
// can only have come from the press itself.
TEST(WebViewMouseTest, PressTakesTheFocusAndHoldsTheMouseUntilRelease) {
  const Session session = StartLaidOut();
  HWND web = session.Control(ControlId::Web);
  ASSERT_TRUE(TabTo(session.Window(), ControlId::Minimize));
  ASSERT_TRUE(MoveMouseTo(web::BlankPagePoint(web)));

  ASSERT_TRUE(LeftButtonDown());
  EXPECT_TRUE(WaitUntil([&] { return FocusedWindowIn(web) == web; })) << "the press did not focus the web view";
  EXPECT_TRUE(WaitUntil([&] { return CaptureIn(web) == web; })) << "the web view did not take the mouse";

  // The release must free the mouse again while the focus stays where the press put it.
  ASSERT_TRUE(LeftButtonUp());
  EXPECT_TRUE(WaitUntil([&] { return CaptureIn(web) == nullptr; })) << "the mouse is still held";
  EXPECT_EQ(FocusedWindowIn(web), web);
}

// Each case pairs the input sent to the system with the window messages and engine flags that the
// record should show for the press and the release.
struct ButtonCase : NamedCase {
  DWORD downFlag;
  DWORD upFlag;
  WORD modifier;  // 0: none
  UINT downMessage;
  UINT upMessage;
  // The flags describe the state after each event, so a button that was just released is no longer
  // counted: ShiftLeft gives 1 + 4 = 5 on the press but only 4 on the release, and Middle gives 16
  // on the press.
  unsigned downFlags;  // the engine's: left 1, right 2, Shift 4, Ctrl 8
  unsigned upFlags;
};

class WebViewButtonTest : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(WebViewButtonTest, ReachesThePageWithItsFlags) {
  const ButtonCase& test = GetParam();
  const Session session = StartLaidOut();
  HWND web = session.Control(ControlId::Web);
  const POINT screen = web::BlankPagePoint(web);
  const POINT client = InClient(web, screen);
  ASSERT_TRUE(MoveMouseTo(screen));

  // The modifier is held across both events, so the press and the release both carry its flag; it
  // is let go only after the release.
  if (test.modifier != 0) {
    ASSERT_TRUE(KeyDown(test.modifier));
  }
  ASSERT_TRUE(SendMouseInput(test.downFlag));
  ASSERT_TRUE(SendMouseInput(test.upFlag));
  if (test.modifier != 0) {
    ASSERT_TRUE(KeyUp(test.modifier));
  }

  // The mouse does not move between the two events, so both lines are expected at the same client
  // point.
  EXPECT_TRUE(session.Record().WaitForLine(MouseLine(test.downMessage, client, test.downFlags)));
  EXPECT_TRUE(session.Record().WaitForLine(MouseLine(test.upMessage, client, test.upFlags)));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, WebViewButtonTest,
    ::testing::Values(
        ButtonCase{"Left", MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 0, WM_LBUTTONDOWN, WM_LBUTTONUP, 1, 0},
        ButtonCase{"ShiftLeft", MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, VK_SHIFT, WM_LBUTTONDOWN, WM_LBUTTONUP, 5, 4},
        ButtonCase{"CtrlLeft", MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, VK_CONTROL, WM_LBUTTONDOWN, WM_LBUTTONUP, 9,
                   8},
        ButtonCase{"Right", MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, 0, WM_RBUTTONDOWN, WM_RBUTTONUP, 2, 0},
        ButtonCase{"Middle", MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, 0, WM_MBUTTONDOWN, WM_MBUTTONUP, 16, 0}),
    ::testing::PrintToStringParamName());

TEST(WebViewMouseTest, RightClickOpensThePageMenuWhereItWasClicked) {
  const Session session = StartLaidOut();
  HWND web = session.Control(ControlId::Web);
  const POINT screen = web::BlankPagePoint(web);
  const POINT client = InClient(web, screen);

  ASSERT_TRUE(MoveMouseTo(screen));
  ASSERT_TRUE(SendMouseInput(MOUSEEVENTF_RIGHTDOWN));
  ASSERT_TRUE(SendMouseInput(MOUSEEVENTF_RIGHTUP));

  EXPECT_TRUE(session.Record().WaitForLine(
      RecordLine({"wkeFireContextMenuEvent", kView, std::to_string(client.x), std::to_string(client.y), "0"})));
}

TEST(WebViewMouseTest, MenuKeyOpensThePageMenuWithoutAPosition) {
  const Session session = StartLaidOut();
  // The menu key goes to the focused window, so the test waits for focus before pressing it;
  // without a mouse position the engine gets -1, -1.
  ASSERT_TRUE(WaitForFocus(session.Window(), ControlId::Web));

  ASSERT_TRUE(PressKey(VK_APPS));

  EXPECT_TRUE(session.Record().WaitForLine(RecordLine({"wkeFireContextMenuEvent", kView, "-1", "-1", "0"})));
}

struct WheelCase : NamedCase {
  int delta;
};

class WebViewWheelTest : public ::testing::TestWithParam<WheelCase> {};

TEST_P(WebViewWheelTest, ReachesThePageAtTheClientPointWithItsDelta) {
  const int delta = GetParam().delta;
  const Session session = StartLaidOut();
  ASSERT_TRUE(WaitForFocus(session.Window(), ControlId::Web));
  HWND web = session.Control(ControlId::Web);
  const POINT screen = web::BlankPagePoint(web);
  const POINT client = InClient(web, screen);
  ASSERT_TRUE(MoveMouseTo(screen));

  ASSERT_TRUE(TurnWheel(delta));

  // WM_MOUSEWHEEL carries screen coordinates, so seeing client coordinates here shows that the
  // program converts them before calling the engine.
  EXPECT_TRUE(session.Record().WaitForLine(RecordLine({"wkeFireMouseWheelEvent", kView, std::to_string(client.x),
                                                       std::to_string(client.y), std::to_string(delta), "0"})));
}

// WHEEL_DELTA is one notch (120); turning away from the user gives a positive delta, and turning
// towards the user gives a negative one.
INSTANTIATE_TEST_SUITE_P(Directions, WebViewWheelTest,
                         ::testing::Values(WheelCase{"Away", WHEEL_DELTA}, WheelCase{"Towards", -WHEEL_DELTA}),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace e2e
