// The back and next buttons walk the engine's history: nothing at either end, the previous page
// after a followed link, and the linked page again after that.

#include <gtest/gtest.h>

#include <stdexcept>

#include "harness.h"
#include "web_support.h"

namespace e2e {
namespace {

using web::kLinkedTitle;
using web::kStartTitle;

// Every navigation the engine has reported, in order: "<type> <address>".
std::vector<std::string> Navigations(const EngineRecord& record) {
  std::vector<std::string> found;
  for (const EngineCall& call : record.CallsNamed("notify")) {
    // A navigation's record line reads "wkeOnNavigation <type> <address> -> <answer>", so only the
    // part after the prefix is kept and compared, for example "2 <address> -> 1".
    if (call.args.starts_with("wkeOnNavigation ")) {
      found.push_back(call.args.substr(std::string_view("wkeOnNavigation ").size()));
    }
  }
  return found;
}

// Starts on the linked pages and waits until the start page is on the screen.
Session StartOnLinkedPages() {
  // A Session is returned rather than an assertion result, so failure is thrown; an exception
  // escaping the test body makes the test fail there.
  Session session = Session::StartIn(web::FolderWithLinkedPages());
  if (!web::WaitForTitle(session.Record(), kStartTitle) ||
      !WaitUntil([&] { return web::FindLinkOnScreen(session.Control(ControlId::Web)).has_value(); })) {
    throw std::runtime_error("the start page did not show");
  }
  return session;
}

// Clicks the start page's link with the mouse and waits until the linked page has loaded.
::testing::AssertionResult FollowTheLink(const Session& session) {
  const std::optional<POINT> link = web::FindLinkOnScreen(session.Control(ControlId::Web));
  if (!link) {
    return ::testing::AssertionFailure() << "no link on the screen";
  }
  // A real mouse click at the screen point lets the engine take it as a followed link, which the
  // history test checks as navigation type 0.
  if (!ClickAt(*link)) {
    return ::testing::AssertionFailure() << "the click could not be sent";
  }
  if (!web::WaitForTitle(session.Record(), kLinkedTitle)) {
    return ::testing::AssertionFailure() << "the linked page did not load";
  }
  return ::testing::AssertionSuccess();
}

struct EndCase : NamedCase {
  // The button to click and the engine export its click must reach; the export's name is also what
  // the record line begins with.
  ControlId button;
  const char* call;
};

class WebViewHistoryEndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(WebViewHistoryEndTest, ButtonDoesNothingWithOnlyTheStartPage) {
  const EndCase& test = GetParam();
  const Session session = StartOnLinkedPages();
  // Taken before the click so that any navigation the button caused would make the later
  // comparison fail.
  const std::vector<std::string> before = Navigations(session.Record());

  ASSERT_TRUE(PostClick(session.Control(test.button)));
  // An answer of 0 from the engine means it had no history entry to move to.
  ASSERT_TRUE(session.Record().WaitForLine(RecordLine({test.call, kView, "->", "0"})))
      << "no " << test.call << " answered 0";
  // Lets late notifications arrive before the navigations are read again, so a delayed navigation
  // is not missed.
  ASSERT_TRUE(web::Settle(session));

  EXPECT_EQ(Navigations(session.Record()), before);
  EXPECT_TRUE(MessageBoxesOf(session.Process().Id()).empty());
  EXPECT_TRUE(web::FindLinkOnScreen(session.Control(ControlId::Web))) << "the start page is no longer shown";
}

INSTANTIATE_TEST_SUITE_P(Buttons, WebViewHistoryEndTest,
                         ::testing::Values(EndCase{"Back", ControlId::Back, "wkeGoBack"},
                                           EndCase{"Next", ControlId::Next, "wkeGoForward"}),
                         ::testing::PrintToStringParamName());

TEST(WebViewHistoryTest, BackAfterALinkShowsThePreviousPage) {
  const Session session = StartOnLinkedPages();
  ASSERT_TRUE(FollowTheLink(session));
  HWND web = session.Control(ControlId::Web);
  // The link disappearing from the view is the sign the linked page replaced the start page on
  // screen.
  ASSERT_TRUE(WaitUntil([&] { return !web::FindLinkOnScreen(web); })) << "the linked page is not on the screen";

  ASSERT_TRUE(PostClick(session.Control(ControlId::Back)));
  ASSERT_TRUE(session.Record().WaitForLine(RecordLine({"wkeGoBack", kView, "->", "1"})));
  ASSERT_TRUE(web::WaitForTitle(session.Record(), kStartTitle, 2)) << "the start page did not load again";

  const std::vector<std::string> navigations = Navigations(session.Record());
  // The start page's load, the followed link, then the back step; only the last is checked, as
  // type 2 to the start page's own address, answered 1.
  ASSERT_EQ(navigations.size(), 3u);
  EXPECT_EQ(navigations[2], RecordLine({"2", Quoted(session.Folder().StartPage()), "->", "1"}));
  EXPECT_TRUE(WaitUntil([&] { return web::FindLinkOnScreen(web).has_value(); })) << "the start page does not show";
}

TEST(WebViewHistoryTest, NextAfterBackShowsTheLinkedPageAgain) {
  const Session session = StartOnLinkedPages();
  ASSERT_TRUE(FollowTheLink(session));
  ASSERT_TRUE(PostClick(session.Control(ControlId::Back)));
  ASSERT_TRUE(web::WaitForTitle(session.Record(), kStartTitle, 2));
  HWND web = session.Control(ControlId::Web);
  ASSERT_TRUE(WaitUntil([&] { return web::FindLinkOnScreen(web).has_value(); }));

  ASSERT_TRUE(PostClick(session.Control(ControlId::Next)));
  ASSERT_TRUE(session.Record().WaitForLine(RecordLine({"wkeGoForward", kView, "->", "1"})));
  ASSERT_TRUE(web::WaitForTitle(session.Record(), kLinkedTitle, 2)) << "the linked page did not load again";

  const std::vector<std::string> navigations = Navigations(session.Record());
  // The start page, the link, the back step and the next step, in that order.
  ASSERT_EQ(navigations.size(), 4u);
  // The same address the link led to, now reached through the history.
  const std::vector<std::string> linkWords = Words(navigations[1]);
  const std::vector<std::string> nextWords = Words(navigations[3]);
  // Words splits into type, address, arrow and answer; a different count means the address could
  // not be compared word for word.
  ASSERT_EQ(linkWords.size(), 4u) << navigations[1];
  EXPECT_EQ(linkWords[0], "0") << "the link was not followed as a link";
  // The next step is recorded as type 2, like the back step, but with the link's address.
  EXPECT_EQ(nextWords, (std::vector<std::string>{"2", linkWords[1], "->", "1"}));
  EXPECT_TRUE(WaitUntil([&] { return !web::FindLinkOnScreen(web); })) << "the linked page does not show";
  // The trailing space keeps other record lines whose names only begin with "wkeGoForward" from
  // being counted.
  EXPECT_EQ(CountLinesStartingWith(session.Record().Lines(), "wkeGoForward "), 1u);
}

}  // namespace
}  // namespace e2e
