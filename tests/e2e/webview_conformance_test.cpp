// Small conformance points of the web view and its boxes: the input box shows a page's
// message as it is, and a double click's second press is a press.

#include <gtest/gtest.h>

#include "harness.h"
#include "notify_support.h"

namespace e2e {
namespace {

// "&" in a page's message is shown, not taken for the mark of an underlined letter.
TEST(PromptTextTest, AmpersandsAreShownAsTheyAre) {
  const Session session = Session::Start();
  ASSERT_TRUE(session.WaitForStartPage());
  const HWND box = notify::RaiseBox(session, {"prompt", "Tom & Jerry && co", ""});
  ASSERT_NE(box, nullptr) << "no box";
  const notify::PromptParts parts = notify::FindPromptParts(box);
  ASSERT_NE(parts.text, nullptr);
  EXPECT_EQ(WaitForText(parts.text, L"Tom & Jerry && co"), L"Tom & Jerry && co");
  EXPECT_NE(GetWindowLongW(parts.text, GWL_STYLE) & SS_NOPREFIX, 0) << "the text area underlines instead";
  ASSERT_TRUE(PressMessageBoxButton(box, IDCANCEL));
  EXPECT_TRUE(WaitForWindowGone(box));
}

// The second press of a double click focuses the view and captures the mouse, as any press.
TEST(WebViewDoubleClickTest, SecondPressFocusesAndCaptures) {
  const Session session = Session::Start();
  ASSERT_TRUE(session.WaitForStartPage());
  ASSERT_TRUE(BringToForeground(session.Window()));
  ASSERT_TRUE(WaitForFocus(session.Window(), ControlId::Web));
  ASSERT_TRUE(PressKey(VK_TAB));
  ASSERT_TRUE(WaitForFocus(session.Window(), ControlId::Minimize));

  const HWND web = session.Control(ControlId::Web);
  // The second press as its own message, posted, so that the view gets WM_LBUTTONDBLCLK
  // whatever two clicks of the real mouse would be turned into here.
  ASSERT_TRUE(PostMessageW(web, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(120, 120)));
  EXPECT_TRUE(WaitForFocus(session.Window(), ControlId::Web)) << "the press left the focus where it was";
  EXPECT_TRUE(WaitUntil([&] { return CaptureIn(web) == web; })) << "the view did not capture the mouse";
  ASSERT_TRUE(PostMessageW(web, WM_LBUTTONUP, 0, MAKELPARAM(120, 120)));
  EXPECT_TRUE(WaitUntil([&] { return CaptureIn(web) == nullptr; })) << "the release kept the capture";
  EXPECT_TRUE(session.Record().WaitFor([](const EngineCall& call) {
    return call.name == "wkeFireMouseEvent" && call.args.find(" 515 ") != std::string::npos;  // WM_LBUTTONDBLCLK
  })) << "the page did not get the double click";
}

}  // namespace
}  // namespace e2e
