/*
 * Turns the build-time TARNIVO_E2E_ path macros into Windows paths and gives the running test a
 * name usable as a folder. Each path function passes one macro through WindowsPath, which widens
 * it and swaps forward slashes for backslashes. The engine-variant paths then append a subfolder
 * and node.dll. CurrentTestName reads gtest's current test info and is only valid inside a running
 * test.
 */
#include "harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace e2e {

std::wstring WindowsPath(const char* path) {
  std::wstring wide = Widen(path);
  std::replace(wide.begin(), wide.end(), L'/', L'\\');
  return wide;
}

std::wstring ProgramPath() { return WindowsPath(TARNIVO_E2E_PROGRAM); }

std::wstring HeapRefusingProgramPath() { return WindowsPath(TARNIVO_E2E_HEAP_REFUSING_PROGRAM); }

std::wstring StackOverrunProbePath() { return WindowsPath(TARNIVO_E2E_STACK_OVERRUN_PROBE); }

std::wstring EnginePath() { return WindowsPath(TARNIVO_E2E_ENGINE); }

// For missingExport "X" the result is <variants>\without-X\node.dll, built after WindowsPath so
// the added parts already use backslashes.
std::wstring EngineVariantPath(std::wstring_view missingExport) {
  return WindowsPath(TARNIVO_E2E_ENGINE_VARIANTS) + L"\\without-" + std::wstring(missingExport) + L"\\node.dll";
}

std::wstring FaultyEnginePath(std::wstring_view name) {
  return WindowsPath(TARNIVO_E2E_ENGINE_VARIANTS) + L"\\" + std::wstring(name) + L"\\node.dll";
}

std::wstring AbsentDependencyPath() { return WindowsPath(TARNIVO_E2E_ABSENT_DEPENDENCY); }

std::wstring CheckerPath() { return WindowsPath(TARNIVO_E2E_CHECKER); }

std::wstring Engine64Path() { return WindowsPath(TARNIVO_E2E_ENGINE64); }

std::wstring WorkRoot() { return WindowsPath(TARNIVO_E2E_WORK); }

std::wstring PagesFolder() { return WindowsPath(TARNIVO_E2E_PAGES); }

std::wstring CurrentTestName() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  if (info == nullptr) {
    // Throwing here, rather than returning an empty name, keeps a call from outside a test from
    // producing one folder name that every such caller would share.
    throw std::logic_error("CurrentTestName called outside a test");
  }
  // For a parameterised case, suite "Directions/FocusCycleTest" and name
  // "GoesRoundAllFiveControls/Tab" become
  // "Directions-FocusCycleTest.GoesRoundAllFiveControls-Tab".
  std::wstring name = Widen(std::string(info->test_suite_name()) + "." + info->name());
  // Parameterised tests carry '/' in both parts.
  std::replace(name.begin(), name.end(), L'/', L'-');
  return name;
}

}  // namespace e2e
