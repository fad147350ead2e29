// The engine's own dependencies come from the engine's folder and the system's folders, never
// from a folder on PATH, where anyone with write access could plant a library that would then
// run inside the kiosk.

#include <gtest/gtest.h>

#include "harness.h"
#include "web_support.h"

namespace e2e {
namespace {

constexpr wchar_t kDependency[] = L"absent_dependency.dll";

// The program and an engine that imports a DLL of its own, which is not beside it.
AppFolder FolderWithDependentEngine() {
  AppFolder folder = AppFolder::ForThisTest(L"app");
  folder.AddProgram();
  folder.AddFile(FaultyEnginePath(L"missing-dependency"), L"node.dll");
  folder.AddPage(L"FRONTPAGE.HTM", L"FRONTPAGE.HTM");
  return folder;
}

TEST(EngineDependencyTest, ComesFromTheEnginesFolder) {
  const AppFolder folder = FolderWithDependentEngine();
  folder.AddFile(AbsentDependencyPath(), kDependency);
  const Session session = Session::StartIn(folder);
  EXPECT_TRUE(session.WaitForStartPage());
  ASSERT_TRUE(PostMessageW(session.Window(), WM_CLOSE, 0, 0));
  EXPECT_EQ(session.Process().WaitForExit(), std::optional<DWORD>(0));
}

TEST(EngineDependencyTest, IsNeverTakenFromAFolderOnPath) {
  const AppFolder folder = FolderWithDependentEngine();
  const AppFolder planted = AppFolder::ForThisTest(L"planted");
  planted.AddFile(AbsentDependencyPath(), kDependency);
  LaunchOptions options;
  wchar_t path[4096] = {};
  GetEnvironmentVariableW(L"PATH", path, 4096);
  options.environment = {{L"PATH", planted.RunDirectory() + L";" + path}};
  const Program program = Program::Start(folder, options);
  const HWND box = WaitForMessageBox(program.Id());
  ASSERT_NE(box, nullptr) << "no box: the engine was loaded with the library planted on PATH";
  ASSERT_NO_FATAL_FAILURE(ExpectDllErrorThenExitCodeOne(program, box, DllErrorText()));
}

}  // namespace
}  // namespace e2e
