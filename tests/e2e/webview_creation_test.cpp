// How the web view sets up its engine view: the calls and their order, the start page asked for
// before the window shows, and the view's size following the control.

#include <gtest/gtest.h>

#include <algorithm>

#include "expected_layout.h"
#include "harness.h"
#include "web_support.h"

namespace e2e {
namespace {

// The start-up record: 212 zero bytes but for the 32-bit mask 4 at offset 208.
std::string ExpectedSettingsHex() {
  std::string hex(424, '0');
  hex.replace(416, 8, "04000000");
  return hex;
}

// The calls that set the engine view up, in order, from the control's creation on.
std::vector<std::string> ExpectedCreationCalls(HWND web) {
  const std::string handle = PointerWord(web);
  std::vector<std::string> calls = {
      RecordLine({"wkeInitializeEx", ExpectedSettingsHex()}),
      RecordLine({"wkeCreateWebView", "->", kView}),
      RecordLine({"wkeSetHandle", kView, handle}),
      RecordLine({"wkeOnPaintUpdated", kView, "1", handle}),
      RecordLine({"wkeSetTransparent", kView, "0"}),
      RecordLine({"wkeResize", kView, "152", "128"}),
      RecordLine({"wkeSetNavigationToNewWindowEnable", kView, "1"}),
      RecordLine({"wkeSetNpapiPluginsEnabled", kView, "1"}),
      RecordLine({"wkeSetMemoryCacheEnable", kView, "1"}),
      RecordLine({"wkeSetCspCheckEnable", kView, "0"}),
  };
  // The page's notifications, registered with no parameter.
  for (const char* registration :
       {"wkeOnDocumentReady2", "wkeOnTitleChanged", "wkeOnURLChanged2", "wkeOnNavigation", "wkeOnCreateView",
        "wkeOnLoadingFinish", "wkeOnConsole", "wkeOnAlertBox", "wkeOnConfirmBox", "wkeOnPromptBox", "wkeOnDownload",
        "wkeOnLoadUrlBegin", "wkeOnLoadUrlEnd"}) {
    calls.push_back(RecordLine({registration, kView, "1", PointerWord(nullptr)}));
  }
  return calls;
}

// Calls that the window system may cause between the set-up and the first load without the
// program asking for anything: focus, pointer and the design size again.
bool IsIncidental(const std::string& line) {
  const EngineCall call = ParseRecordLine(line);
  const std::vector<std::string> words = Words(call.args);
  if (words.empty() || words[0] != kView) {
    return false;
  }
  if (call.name == "wkeResize") {
    return words == std::vector<std::string>{kView, "152", "128"};
  }
  return call.name == "wkeSetFocus" || call.name == "wkeKillFocus" || call.name == "wkeFireWindowsMessage" ||
         call.name == "wkeFireMouseEvent" || call.name.starts_with("wkeFireKey");
}

std::string Listing(const std::vector<std::string>& lines, size_t count) {
  std::string text;
  for (size_t i = 0; i < std::min(count, lines.size()); ++i) {
    text += "  " + lines[i] + "\n";
  }
  return text;
}

TEST(WebViewCreationTest, SetsUpTheEngineViewInOrderThenLoadsTheStartPage) {
  const Session session = Session::Start();
  HWND web = session.Control(ControlId::Web);
  ASSERT_NE(web, nullptr);
  ASSERT_TRUE(session.Record().WaitForCall("wkeLoadURLW")) << "the start page was never loaded";

  const std::vector<std::string> lines = session.Record().Lines();
  const std::vector<std::string> expected = ExpectedCreationCalls(web);
  ASSERT_GE(lines.size(), expected.size()) << Listing(lines, lines.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(lines[i], expected[i]) << "call " << i << " of the set-up; the record begins:\n"
                                     << Listing(lines, expected.size() + 2);
  }
  const std::optional<size_t> load = FindLineStartingWith(lines, "wkeLoadURLW ");
  ASSERT_TRUE(load);
  EXPECT_EQ(lines[*load], RecordLine({"wkeLoadURLW", kView, Quoted(session.Folder().StartPage())}));
  for (size_t i = expected.size(); i < *load; ++i) {
    EXPECT_TRUE(IsIncidental(lines[i])) << "between the set-up and the start page: " << lines[i];
  }
}

TEST(WebViewCreationTest, StartPageIsAskedForWhileTheWindowIsHiddenAtItsPlace) {
  const Session session = Session::Start();
  ASSERT_TRUE(session.Record().WaitForCall("wkeLoadURLW"));

  const std::vector<std::string> lines = session.Record().Lines();
  const std::optional<size_t> load = FindLineStartingWith(lines, "wkeLoadURLW ");
  ASSERT_TRUE(load);
  ASSERT_LT(*load + 1, lines.size()) << "no host line after the load";
  EXPECT_EQ(lines[*load + 1], RecordLine({"host", "0", std::to_string(kStartLeft), std::to_string(kStartTop)}));
}

TEST(WebViewCreationTest, ViewSizeFollowsTheControlAndNotItsPosition) {
  const Session session = Session::Start();
  ASSERT_EQ(session.WaitForLayout(SteadyLayout()), SteadyLayout());
  const std::string laidOut =
      RecordLine({"wkeResize", kView, std::to_string(kLaidOutWidth), std::to_string(kLaidOutHeight - kStripHeight)});
  ASSERT_TRUE(FindLine(session.Record().Lines(), laidOut)) << "the engine never got the laid-out size";
  const size_t before = session.Record().Lines().size();

  // Moved without being resized; the next layout tick puts it back, again without a resize.
  HWND web = session.Control(ControlId::Web);
  ASSERT_TRUE(SetWindowPos(web, nullptr, 40, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
  ASSERT_EQ(BoxInParentOf(web), (Box{40, 60, kLaidOutWidth, kLaidOutHeight - kStripHeight}));
  EXPECT_EQ(session.WaitForLayout(SteadyLayout()), SteadyLayout());
  ASSERT_TRUE(web::Settle(session));

  const std::vector<std::string> lines = session.Record().Lines();
  for (size_t i = before; i < lines.size(); ++i) {
    if (lines[i].starts_with("wkeResize ")) {
      EXPECT_EQ(lines[i], laidOut) << "line " << i;
    }
  }
}

}  // namespace
}  // namespace e2e
