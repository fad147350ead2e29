// TarnivoCheck.exe [FOLDER] [--json] [--static]: checks a run folder the way the shell will use
// it, without starting the shell, and says what to do about each problem. --static keeps to the
// checks that read files (for a folder being packaged on another machine): the live start and
// the screen check are left out of the report. Exit code 0 when nothing failed,
// 1 when a check failed, 2 for a usage error.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>
#include <vector>

#include "check/checks.h"
#include "check/files.h"
#include "check/live_start.h"
#include "check/options.h"
#include "check/report.h"
#include "platform/text.h"

namespace {

// Console output takes the wide API, which shows every character on every Windows without
// switching the console to UTF-8 (a code page the console would keep after the checker ends,
// and which Windows 7's console writes badly); a pipe or a file gets UTF-8 bytes.
void Write(DWORD which, const std::string& utf8) {
  const HANDLE out = GetStdHandle(which);
  if (out == nullptr || out == INVALID_HANDLE_VALUE) return;
  DWORD mode = 0;
  if (GetFileType(out) == FILE_TYPE_CHAR && GetConsoleMode(out, &mode)) {
    const std::wstring wide = platform::Widen(utf8);
    DWORD written = 0;
    WriteConsoleW(out, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  DWORD written = 0;
  WriteFile(out, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

int UsageError(const std::wstring& message) {
  Write(STD_ERROR_HANDLE, "TarnivoCheck: " + platform::Narrow(message) + "\n");
  return 2;
}

std::vector<std::wstring> Arguments() {
  std::vector<std::wstring> arguments;
  int count = 0;
  wchar_t** list = CommandLineToArgvW(GetCommandLineW(), &count);
  if (list == nullptr) return arguments;
  for (int i = 1; i < count; ++i) arguments.emplace_back(list[i]);
  LocalFree(list);
  return arguments;
}

}  // namespace

int wmain() {
  // A corrupted heap ends the process at once; no library comes from the current directory.
  HeapSetInformation(nullptr, HeapEnableTerminationOnCorruption, nullptr, 0);
  SetDllDirectoryW(L"");
  std::wstring error;
  const auto options = check::ParseOptions(Arguments(), error);
  if (!options) return UsageError(error);
  if (options->child) return check::RunLiveStartChild(options->engine, options->page);

  // The screen check needs the real pixels and DPI; the shell itself stays DPI-unaware.
  SetProcessDPIAware();
  std::wstring folder = options->folder.empty() ? check::FolderOf(check::ModuleFile()) : options->folder;
  folder = check::FullPath(folder);
  if (check::IsFile(folder)) return UsageError(folder + L" is a file; give the folder that holds it");
  if (!check::IsFolder(folder)) return UsageError(L"the folder " + folder + L" does not exist");
  if (folder.size() > 3 && folder.back() == L'\\') folder.pop_back();

  std::vector<check::CheckResult> checks;
  std::optional<check::PeImage> image;
  checks.push_back(check::CheckEngineFile(folder, image));
  checks.push_back(check::CheckExports(image ? &*image : nullptr));
  checks.push_back(check::CheckDependencies(folder, image ? &*image : nullptr));
  if (!options->staticOnly) checks.push_back(image ? check::CheckLiveStart(folder) : check::NotRun("live_start"));
  checks.push_back(check::CheckStartPage(folder));
  if (!options->staticOnly) checks.push_back(check::CheckScreen());
  if (auto config = check::CheckSupervisorConfig(folder)) checks.push_back(std::move(*config));

  const std::string name = platform::Narrow(folder);
  Write(STD_OUTPUT_HANDLE, options->json ? check::RenderJson(name, checks) : check::RenderText(name, checks));
  return check::Overall(checks) == check::Verdict::kFail ? 1 : 0;
}
