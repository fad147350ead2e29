// How the process ends decides whether the engine's detach code runs. After the program's own
// boxes ("DLL ERROR", the fatal error), which may be shown from inside an engine callback, the
// process is terminated, so no engine code runs under the loader lock while this thread is
// still inside the engine; a normal end goes through ExitProcess as usual.

#include <gtest/gtest.h>

#include "harness.h"
#include "web_support.h"

namespace e2e {
namespace {

constexpr char kDetach[] = "detach";

TEST(ProcessEndTest, NormalEndRunsTheEnginesDetachCode) {
  const Session session = Session::Start();
  ASSERT_TRUE(session.WaitForStartPage());
  ASSERT_TRUE(PostMessageW(session.Window(), WM_CLOSE, 0, 0));
  EXPECT_EQ(session.Process().WaitForExit(), std::optional<DWORD>(0));
  EXPECT_TRUE(FindLine(session.Record().Lines(), kDetach)) << "the engine's detach code did not run";
}

TEST(ProcessEndTest, DllErrorBoxEndsWithoutTheEnginesDetachCode) {
  AppFolder folder = AppFolder::Standard();
  folder.AddEngineVariant(L"wkeGoBack");
  const Session session = Session::StartIn(folder);
  ASSERT_TRUE(session.WaitForStartPage());
  ASSERT_TRUE(PostClickNotification(session.Control(ControlId::Back)));
  const HWND box = WaitForMessageBox(session.Process().Id());
  ASSERT_NE(box, nullptr) << "no box";
  ASSERT_NO_FATAL_FAILURE(ExpectDllErrorThenExitCodeOne(session.Process(), box, DllErrorText(L"wkeGoBack")));
  EXPECT_FALSE(FindLine(session.Record().Lines(), kDetach)) << "the engine's detach code ran";
}

TEST(ProcessEndTest, FatalBoxEndsWithoutTheEnginesDetachCode) {
  const AppFolder folder = AppFolder::Standard();
  folder.AddProgram(HeapRefusingProgramPath());
  const Session session = Session::StartIn(folder);
  const HWND box = WaitForMessageBox(session.Process().Id(), std::chrono::seconds(20));
  ASSERT_NE(box, nullptr) << "no box";
  EXPECT_EQ(ReadMessageBox(box).caption, L"错误");
  ASSERT_TRUE(PressMessageBoxButton(box, IDOK));
  EXPECT_EQ(session.Process().WaitForExit(), std::optional<DWORD>(0xFFFFFFFF));
  EXPECT_FALSE(FindLine(session.Record().Lines(), kDetach)) << "the engine's detach code ran";
}

}  // namespace
}  // namespace e2e
