// A missing engine library, or one without a function the program calls, is reported in a
// "DLL ERROR" box; once it is closed the program ends with exit code 1. What the web view needs
// to start fails before the window is ever shown; other functions fail when first used.

#include <gtest/gtest.h>

#include "harness.h"
#include "web_support.h"

namespace e2e {
namespace {

// Waits for the process's box; `shown` becomes true if a main window was visible at any look.
HWND WaitForBoxWatchingTheWindow(const Program& program, bool& shown) {
  HWND box = nullptr;
  WaitUntil([&] {
    const HWND window = FindMainWindow(program.Id());
    shown = shown || (window != nullptr && IsWindowVisible(window));
    const std::vector<HWND> boxes = MessageBoxesOf(program.Id());
    box = boxes.empty() ? nullptr : boxes.front();
    return box != nullptr || program.HasExited();
  });
  return box;
}

struct StartUpCase : NamedCase {
  // The function the engine lacks; none: there is no engine at all.
  const wchar_t* missing;
};

class WebViewDllErrorAtStartTest : public ::testing::TestWithParam<StartUpCase> {};

TEST_P(WebViewDllErrorAtStartTest, BoxBeforeTheWindowShowsThenExitCodeOne) {
  const StartUpCase& test = GetParam();
  const AppFolder folder = AppFolder::ForThisTest();
  folder.AddProgram();
  folder.AddPage(L"FRONTPAGE.HTM", L"FRONTPAGE.HTM");
  if (test.missing != nullptr) {
    folder.AddEngineVariant(test.missing);
  }
  const Program program = Program::Start(folder);

  bool shown = false;
  HWND box = WaitForBoxWatchingTheWindow(program, shown);
  ASSERT_NE(box, nullptr) << "no box";
  EXPECT_FALSE(shown) << "the main window was shown before the box";
  ASSERT_NO_FATAL_FAILURE(ExpectDllErrorThenExitCodeOne(program, box, DllErrorText(test.missing ? test.missing : L"")));
}

INSTANTIATE_TEST_SUITE_P(
    Engines, WebViewDllErrorAtStartTest,
    ::testing::Values(StartUpCase{"NoLibrary", nullptr}, StartUpCase{"NoInitializeEx", L"wkeInitializeEx"},
                      StartUpCase{"NoNavigationToNewWindowEnable", L"wkeSetNavigationToNewWindowEnable"},
                      StartUpCase{"NoLoadURLW", L"wkeLoadURLW"}),
    ::testing::PrintToStringParamName());

enum class Trigger { BackButton, NextButton, F5, Wheel };

struct LateCase : NamedCase {
  const wchar_t* missing;
  Trigger trigger;
};

// Makes the program call the function: a click, a key or the wheel in the page.
::testing::AssertionResult Fire(const Session& session, Trigger trigger) {
  HWND web = session.Control(ControlId::Web);
  switch (trigger) {
    case Trigger::BackButton:
      return ::testing::AssertionResult(PostClick(session.Control(ControlId::Back)));
    case Trigger::NextButton:
      return ::testing::AssertionResult(PostClick(session.Control(ControlId::Next)));
    case Trigger::F5:
      if (::testing::AssertionResult front = BringToForeground(session.Window()); !front) {
        return front;
      }
      if (!WaitForFocus(session.Window(), ControlId::Web)) {
        return ::testing::AssertionFailure() << "the web view has no focus";
      }
      return ::testing::AssertionResult(PressKey(VK_F5));
    case Trigger::Wheel:
      if (!WaitForFocus(session.Window(), ControlId::Web) || !MoveMouseTo(web::BlankPagePoint(web))) {
        return ::testing::AssertionFailure() << "cannot point at the page";
      }
      return ::testing::AssertionResult(TurnWheel(WHEEL_DELTA));
  }
  return ::testing::AssertionFailure();
}

class WebViewDllErrorOnUseTest : public ::testing::TestWithParam<LateCase> {};

TEST_P(WebViewDllErrorOnUseTest, RunsUntilTheFunctionIsNeededThenBoxAndExitCodeOne) {
  const LateCase& test = GetParam();
  AppFolder folder = AppFolder::Standard();
  folder.AddEngineVariant(test.missing);
  const Session session = Session::StartIn(folder);
  ASSERT_TRUE(session.WaitForStartPage());
  ASSERT_TRUE(web::Settle(session));
  ASSERT_TRUE(MessageBoxesOf(session.Process().Id()).empty()) << "a box before the function was needed";

  ASSERT_TRUE(Fire(session, test.trigger));
  HWND box = WaitForMessageBox(session.Process().Id());
  ASSERT_NE(box, nullptr) << "no box";
  ASSERT_NO_FATAL_FAILURE(ExpectDllErrorThenExitCodeOne(session.Process(), box, DllErrorText(test.missing)));
}

INSTANTIATE_TEST_SUITE_P(Functions, WebViewDllErrorOnUseTest,
                         ::testing::Values(LateCase{"GoBack", L"wkeGoBack", Trigger::BackButton},
                                           LateCase{"GoForward", L"wkeGoForward", Trigger::NextButton},
                                           LateCase{"Reload", L"wkeReload", Trigger::F5},
                                           LateCase{"MouseWheel", L"wkeFireMouseWheelEvent", Trigger::Wheel}),
                         ::testing::PrintToStringParamName());

TEST(WebViewEngineSearchTest, LibraryOnlyOnThePathIsNotLoaded) {
  const AppFolder folder = AppFolder::ForThisTest(L"program");
  folder.AddProgram();
  folder.AddPage(L"FRONTPAGE.HTM", L"FRONTPAGE.HTM");
  // A recording engine beside the program's folder, first on the search path.
  const std::wstring planted = WorkRoot() + L"\\" + CurrentTestName() + L"\\on-path";
  ASSERT_TRUE(CreateDirectoryW(planted.c_str(), nullptr));
  ASSERT_TRUE(CopyFileW(EnginePath().c_str(), (planted + L"\\node.dll").c_str(), FALSE));
  std::wstring path(32768, L'\0');
  path.resize(GetEnvironmentVariableW(L"PATH", path.data(), static_cast<DWORD>(path.size())));
  const Program program = Program::Start(folder, {.environment = {{L"PATH", planted + L";" + path}}});

  bool shown = false;
  HWND box = WaitForBoxWatchingTheWindow(program, shown);
  ASSERT_NE(box, nullptr) << "no box";
  EXPECT_FALSE(shown);
  ASSERT_NO_FATAL_FAILURE(ExpectDllErrorThenExitCodeOne(program, box, DllErrorText()));
  // The planted engine, once loaded, would have created its record with the program's first call.
  EXPECT_EQ(GetFileAttributesW(program.RecordFile().c_str()), INVALID_FILE_ATTRIBUTES)
      << "the engine on the path was loaded";
}

}  // namespace
}  // namespace e2e
