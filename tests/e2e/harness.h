#pragma once

// Everything an end-to-end test needs: where the built files are, a fresh folder per test, the
// running program, its window and controls, input, the screen, message boxes and the engine.

#include <string>
#include <string_view>

#include "app_folder.h"
#include "button_pictures.h"
#include "engine_control.h"
#include "engine_record.h"
#include "focus.h"
#include "input.h"
#include "layout_snapshot.h"
#include "main_window.h"
#include "message_box.h"
#include "process_block.h"
#include "program.h"
#include "resource_patch.h"
#include "screen_capture.h"
#include "session.h"
#include "tests/shared/test_params.h"
#include "text.h"
#include "wait.h"

namespace e2e {

using tests::NamedCase;

// A built target's path as Windows writes it. Paths of built targets come from generator
// expressions, which CMake cannot rewrite at configure time, so they arrive with forward
// slashes; Windows and the program's own record use backslashes.
std::wstring WindowsPath(const char* path);

// The built program under test.
std::wstring ProgramPath();

// The program built for tests only, whose heap refuses every block once its message loop has
// started (tests/e2e/CMakeLists.txt).
std::wstring HeapRefusingProgramPath();

// A console program of the tests that overruns a buffer on its stack (probes/stack_overrun.cpp).
std::wstring StackOverrunProbePath();

// The development engine, which records every call it receives.
std::wstring EnginePath();

// A build of the development engine that lacks one export.
std::wstring EngineVariantPath(std::wstring_view missingExport);

// A development engine built to fail while starting: engines\<name>\node.dll (init-crash,
// init-hang, missing-dependency).
std::wstring FaultyEnginePath(std::wstring_view name);

// The DLL that the missing-dependency engine imports (built, never copied beside it).
std::wstring AbsentDependencyPath();

// The engine check, TarnivoCheck.exe.
std::wstring CheckerPath();

// A tiny 64-bit DLL, to stand in for a 64-bit node.dll.
std::wstring Engine64Path();

// Parent of the per-test folders.
std::wstring WorkRoot();

// Fixture pages that tests copy into their folders.
std::wstring PagesFolder();

// "Suite.Name" of the running test, usable as a folder name.
std::wstring CurrentTestName();

}  // namespace e2e
