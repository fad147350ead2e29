#pragma once
// The checks of a run folder, each returning its result; main.cpp runs them in order.
#include <optional>
#include <string>

#include "check/pe_file.h"
#include "check/report.h"

namespace check {

// The engine's file name beside the shell.
inline constexpr wchar_t kEngineFile[] = L"node.dll";
inline constexpr wchar_t kStartPage[] = L"FRONTPAGE.HTM";

// engine_file: node.dll is there, a sound PE file, an x86 DLL. `image` receives the file read
// when it passed, for the checks that follow.
CheckResult CheckEngineFile(const std::wstring& folder, std::optional<PeImage>& image);

// exports: every function of the shell's export list; `image` null when engine_file failed.
CheckResult CheckExports(const PeImage* image);

// dependencies: every DLL the engine imports, found as the loader would find it.
CheckResult CheckDependencies(const std::wstring& folder, const PeImage* image);

// start_page: FRONTPAGE.HTM is there and readable; jQuery from the network only; path length.
CheckResult CheckStartPage(const std::wstring& folder);

// screen: the primary monitor holds the window.
CheckResult CheckScreen();

// The supervisor's settings file, when the folder has one: every problem the supervisor would
// report, with its line and key. A problem only costs that setting its default, so it is a
// warning, never a failure.
std::optional<CheckResult> CheckSupervisorConfig(const std::wstring& folder);

// A check that could not run because the engine file failed.
CheckResult NotRun(const char* name);

}  // namespace check
