// Engine functions that only notifications use are bound when first needed: an engine that
// lacks one is reported in the DLL ERROR box at that moment, and the program then ends with
// exit code 1.

#include <gtest/gtest.h>

#include "harness.h"
#include "notify_support.h"

namespace e2e {
namespace {

// Waits for the DLL ERROR box naming the function, closes it and expects exit code 1.
void ExpectDllErrorAndExit(const Program& program, std::wstring_view function) {
  const HWND box = WaitForMessageBox(program.Id());
  ASSERT_NE(box, nullptr) << "no box";
  ExpectDllErrorThenExitCodeOne(program, box, DllErrorText(function));
}

struct FirstUseCase : NamedCase {
  const wchar_t* missing;
  // The start of a notification line that shows how far the start page's load came before the
  // box.
  std::string reached;
  // The notification whose handler needed the function, and so never returned.
  const char* unanswered;
};

// Failure messages name the case.
class NotifyFirstUseTest : public ::testing::TestWithParam<FirstUseCase> {};

TEST_P(NotifyFirstUseTest, MissingFunctionIsReportedAtItsFirstUse) {
  const FirstUseCase& c = GetParam();
  const AppFolder folder = AppFolder::Standard();
  folder.AddEngineVariant(c.missing);
  const Program program = Program::Start(folder);
  ASSERT_NO_FATAL_FAILURE(ExpectDllErrorAndExit(program, c.missing));

  const EngineRecord record(program.RecordFile());
  const std::vector<std::string> lines = record.Lines();
  // The start page's load went this far: the program started and its view exists.
  EXPECT_TRUE(FindLine(lines, RecordLine({"wkeLoadURLW", kView, Quoted(folder.StartPage())})));
  EXPECT_TRUE(FindLineStartingWith(lines, c.reached)) << "no " << c.reached;
  const std::vector<EngineCall> notifications = record.CallsNamed("notify");
  for (const EngineCall& call : notifications) {
    EXPECT_FALSE(call.args.starts_with(c.unanswered)) << "returned: notify " << call.args;
  }
}

INSTANTIATE_TEST_SUITE_P(Functions, NotifyFirstUseTest,
                         ::testing::Values(
                             // Strings are read only where used: the navigation's address is not,
                             // the address the start page's load reports next is.
                             FirstUseCase{"GetString", L"wkeGetStringW", "notify wkeOnNavigation ", "wkeOnURLChanged2"},
                             // The jQuery check is the first script, once the start page finished loading.
                             FirstUseCase{"RunScript", L"wkeRunJSW", "notify wkeOnDocumentReady2 ",
                                          "wkeOnLoadingFinish"}),
                         ::testing::PrintToStringParamName());

// A folder with the engine that lacks wkeSetStringW, running and showing the loaded start page.
Session StartWithoutSetString() {
  const AppFolder folder = AppFolder::Standard();
  folder.AddEngineVariant(L"wkeSetStringW");
  return Session::StartIn(folder);
}

TEST(NotifySetStringTest, PromptCancelNeedsNoWrite) {
  const Session session = StartWithoutSetString();
  ASSERT_TRUE(session.WaitForStartPage());
  const HWND box = notify::RaiseBox(session, {"prompt", "Name?", "Bob"});
  ASSERT_NE(box, nullptr) << "no box";
  ASSERT_TRUE(PressMessageBoxButton(box, IDCANCEL));

  EXPECT_TRUE(session.Record().WaitForLine(notify::DismissedLine(notify::PageBox::Prompt, "Name?", "Bob")));
  EXPECT_TRUE(WaitForWindowGone(box));
  EXPECT_EQ(MessageBoxesOf(session.Process().Id()), std::vector<HWND>{});
  EXPECT_FALSE(session.Process().HasExited());
}

TEST(NotifySetStringTest, PromptOkReportsTheMissingFunction) {
  const Session session = StartWithoutSetString();
  ASSERT_TRUE(session.WaitForStartPage());
  const HWND box = notify::RaiseBox(session, {"prompt", "Name?", "Bob"});
  ASSERT_NE(box, nullptr) << "no box";
  ASSERT_TRUE(PressMessageBoxButton(box, IDOK));
  ASSERT_TRUE(WaitForWindowGone(box));

  ASSERT_NO_FATAL_FAILURE(ExpectDllErrorAndExit(session.Process(), L"wkeSetStringW"));
  EXPECT_FALSE(FindLine(session.Record().Lines(), "notify wkeOnPromptBox \"Name?\" \"Bob\" \"\" -> 1 \"Bob\""));
}

}  // namespace
}  // namespace e2e
