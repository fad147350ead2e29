// What the web view answers the notifications that need no box: navigation goes ahead, a new
// window opens in the view itself, downloads and request takeovers are refused, and the rest
// leaves the window as it is (the page title included: the caption stays empty).

#include <gtest/gtest.h>

#include <algorithm>

#include "harness.h"

namespace e2e {
namespace {

struct QuietCase : NamedCase {
  std::vector<std::string> command;
  // The notification line; kAnyPointer stands for a pointer word.
  std::string expected;
};

// Failure messages name the case.
class NotifyDefaultTest : public ::testing::TestWithParam<QuietCase> {};

TEST_P(NotifyDefaultTest, AnswersWithoutABoxAndLeavesTheWindowAsItIs) {
  const QuietCase& c = GetParam();
  const Session session = Session::Start();
  ASSERT_TRUE(session.WaitForStartPage());
  const size_t before = session.Record().Lines().size();

  // "done" comes only after the notification returned, so a box would hold it back.
  ASSERT_TRUE(RunEngineCommand(session.Process().Id(), session.Record(), c.command))
      << "the notification did not return; boxes open: " << MessageBoxesOf(session.Process().Id()).size();
  const std::vector<std::string> lines = session.Record().Lines();
  EXPECT_TRUE(FindLine(lines, c.expected, before).has_value())
      << "expected " << c.expected << "\nlast line before done: " << lines.at(lines.size() - 2);

  EXPECT_EQ(VisibleWindowsOf(session.Process().Id()), std::vector<HWND>{session.Window()});
  EXPECT_FALSE(IsIconic(session.Window()));
  EXPECT_EQ(Narrow(TextOf(session.Window())), "");
  EXPECT_FALSE(session.Process().HasExited());
}

const std::string kPage = "http://localhost/app/next.htm";
const std::string kScript = "http://localhost/app/app.js";

INSTANTIATE_TEST_SUITE_P(
    Notifications, NotifyDefaultTest,
    ::testing::Values(
        QuietCase{"NavigationProceeds",
                  {"navigate", "0", kPage},
                  RecordLine({"notify", "wkeOnNavigation", "0", Quoted(kPage), "->", "1"})},
        QuietCase{"ReloadNavigationProceeds",
                  {"navigate", "3", kPage},
                  RecordLine({"notify", "wkeOnNavigation", "3", Quoted(kPage), "->", "1"})},
        QuietCase{"DownloadIsRefused",
                  {"download", "file:///C:/files/report.pdf"},
                  "notify wkeOnDownload \"file:///C:/files/report.pdf\" -> 0"},
        QuietCase{"RequestBeginLeavesTheRequestToTheEngine",
                  {"urlbegin", kScript},
                  RecordLine({"notify", "wkeOnLoadUrlBegin", Quoted(kScript), kAnyPointer, "->", "0"})},
        QuietCase{"RequestEnd",
                  {"urlend", kScript, "var a=1;"},
                  RecordLine({"notify", "wkeOnLoadUrlEnd", Quoted(kScript), kAnyPointer, kAnyPointer, "8"})},
        QuietCase{"Console",
                  {"console", "2", "warning: 你好", kScript, "12", "at app.js:12"},
                  RecordLine({"notify", "wkeOnConsole", "2", Quoted("warning: 你好"), Quoted(kScript), "12",
                              Quoted("at app.js:12")})},
        QuietCase{"DocumentReady", {"docready"}, RecordLine({"notify", "wkeOnDocumentReady2", kAnyPointer})},
        QuietCase{"UrlChanged", {"url", kPage}, RecordLine({"notify", "wkeOnURLChanged2", kAnyPointer, Quoted(kPage)})},
        QuietCase{
            "TitleLeavesTheCaptionEmpty", {"title", "标题 \"Zoë\""}, "notify wkeOnTitleChanged \"标题 \\\"Zoë\\\"\""}),
    ::testing::PrintToStringParamName());

TEST(NotifyTitleTest, StartPageTitleLeavesTheCaptionEmpty) {
  const Session session = Session::Start();
  ASSERT_TRUE(session.WaitForStartPage());
  // The start page's title came before its load finished.
  EXPECT_TRUE(FindLine(session.Record().Lines(), "notify wkeOnTitleChanged \"Start page\"").has_value());
  EXPECT_EQ(Narrow(TextOf(session.Window())), "");
}

// A page meant for a new window, raised by the engine's command or by a link with a target.
enum class NewWindowSource { Command, BlankLink };

struct NewWindowCase : NamedCase {
  NewWindowSource source;
};

// The file:/// address the engine makes of a page path when it follows a relative link.
std::string FileUrlOf(const std::wstring& path) {
  std::string url = "file:///" + Narrow(path);
  std::replace(url.begin(), url.end(), '\\', '/');
  return url;
}

// Failure messages name the case.
class NotifyNewWindowTest : public ::testing::TestWithParam<NewWindowCase> {};

TEST_P(NotifyNewWindowTest, OpensInTheViewItselfAndBackReturns) {
  const AppFolder folder = AppFolder::ForThisTest();
  folder.AddProgram();
  folder.AddEngine();
  folder.AddPage(L"notify\\blank-link.htm", L"FRONTPAGE.HTM");
  folder.AddPage(L"notify\\opened.htm", L"opened.htm");
  const Session session = Session::StartIn(folder);
  ASSERT_TRUE(session.WaitForStartPage());
  const EngineRecord& record = session.Record();
  const size_t before = record.Lines().size();

  std::string address;
  if (GetParam().source == NewWindowSource::Command) {
    address = Narrow(folder.File(L"opened.htm"));
    ASSERT_TRUE(RunEngineCommand(session.Process().Id(), record, {"newview", "0", address}));
  } else {
    address = FileUrlOf(folder.File(L"opened.htm"));
    ASSERT_EQ(address.find_first_of(" %#?"), std::string::npos) << "the engine would escape " << address;
    // The link is the first word on the page, at the page margin (see the fixture).
    ASSERT_TRUE(RunEngineCommand(session.Process().Id(), record, {"click", "30", "24"}));
  }

  const auto created = record.WaitForLine(
      RecordLine({"notify", "wkeOnCreateView", "0", Quoted(address), kAnyPointer, "->", "same"}), before);
  ASSERT_TRUE(created) << "no new-window request answered with the same view";
  const auto navigated =
      record.WaitForLine(RecordLine({"notify", "wkeOnNavigation", "0", Quoted(address), "->", "1"}), *created);
  ASSERT_TRUE(navigated) << "the page was not loaded in the view";
  const auto loaded = record.WaitForLine(LoadedLine(address), *navigated);
  ASSERT_TRUE(loaded) << "the page did not finish loading";
  EXPECT_EQ(record.CallsNamed("wkeCreateWebView").size(), 1u) << "a second view was made";
  EXPECT_EQ(VisibleWindowsOf(session.Process().Id()), std::vector<HWND>{session.Window()});

  ASSERT_TRUE(ClickButton(session.Control(ControlId::Back)));
  const auto back = record.WaitForLine(RecordLine({"wkeGoBack", kView, "->", "1"}), *loaded);
  ASSERT_TRUE(back) << "back found no earlier page";
  const std::string start = Narrow(folder.StartPage());
  const auto returned =
      record.WaitForLine(RecordLine({"notify", "wkeOnNavigation", "2", Quoted(start), "->", "1"}), *back);
  ASSERT_TRUE(returned) << "back did not go to the page that asked for the window";
  EXPECT_TRUE(record.WaitForLine(LoadedLine(start), *returned));
}

INSTANTIATE_TEST_SUITE_P(Sources, NotifyNewWindowTest,
                         ::testing::Values(NewWindowCase{"Command", NewWindowSource::Command},
                                           NewWindowCase{"BlankLink", NewWindowSource::BlankLink}),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace e2e
