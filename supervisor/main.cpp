// Process entry of the supervisor: hardens the process, reads the settings, handles /stop and
// the one-instance rule, then runs the loop. No box is ever shown: nobody may be there.
#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "boundary.h"
#include "config.h"
#include "platform/handles.h"
#include "platform/text.h"
#include "reporter.h"
#include "supervisor.h"

namespace supervisor {
namespace {

constexpr wchar_t kIniName[] = L"TarnivoSupervisor.ini";
constexpr wchar_t kInstanceMutex[] = L"Local\\TarnivoSupervisor";
constexpr DWORD kStopWaitMs = 30000;
constexpr int kUsageExitCode = 2;

Reporter* g_reporter = nullptr;

std::wstring OwnFolder() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return L".";
    if (length < path.size()) {
      std::wstring full(path.data(), length);
      return full.substr(0, full.find_last_of(L'\\'));
    }
    path.resize(path.size() * 2);
  }
}

// The file's bytes; nothing with an issue when it exists but cannot be read, nothing without
// one when it is not there (it is optional).
std::string ReadIni(const std::wstring& path, std::vector<ConfigIssue>& issues) {
  const platform::UniqueHandle file(
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
      issues.push_back({0, "", "the file cannot be read (error " + std::to_string(error) + "); every default is used"});
    }
    return {};
  }
  std::string text;
  char chunk[4096];
  DWORD read = 0;
  while (ReadFile(file.get(), chunk, sizeof(chunk), &read, nullptr) && read > 0) {
    text.append(chunk, read);
    if (text.size() > kMaxConfigBytes) break;  // the parser reports the size
  }
  return text;
}

// Creates the folder and every missing level above it.
bool CreateFolders(const std::wstring& folder) {
  if (CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) return true;
  const auto slash = folder.find_last_of(L"\\/");
  if (slash == std::wstring::npos || slash < 3) return false;
  return CreateFolders(folder.substr(0, slash)) &&
         (CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
}

std::wstring StateFolder(const Config& config, const std::wstring& ownFolder) {
  if (config.stateDir.empty()) {
    wchar_t local[MAX_PATH] = {};
    if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, local))) {
      return std::wstring(local) + L"\\Tarnivo";
    }
    return ownFolder;
  }
  const std::wstring given = platform::Widen(config.stateDir);
  std::vector<wchar_t> expanded(32768);
  const DWORD length = ExpandEnvironmentStringsW(given.c_str(), expanded.data(), static_cast<DWORD>(expanded.size()));
  std::wstring folder = length > 0 && length <= expanded.size() ? std::wstring(expanded.data()) : given;
  const bool absolute = folder.starts_with(L"\\\\") || (folder.size() >= 3 && folder[1] == L':');
  if (!absolute) folder = ownFolder + L"\\" + folder;
  while (folder.size() > 3 && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
  return folder;
}

// Text for whoever started the program from a console; a GUI program has none of its own.
void ToConsole(const std::string& text) {
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  const HANDLE out = GetStdHandle(STD_ERROR_HANDLE);
  if (out == nullptr || out == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  DWORD mode = 0;
  if (GetConsoleMode(out, &mode)) {
    const std::wstring wide = platform::Widen(text);
    WriteConsoleW(out, wide.c_str(), static_cast<DWORD>(wide.size()), &written, nullptr);
  } else {
    WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  }
}

// /stop: asks the supervisor of this session to close the shell and end; waits for its end.
int StopRunning(Reporter& reporter) {
  const HWND window = FindWindowW(kSupervisorClass, nullptr);
  if (window == nullptr) {
    reporter.Log("stop_command", "no supervisor runs in this session");
    ToConsole("TarnivoSupervisor: no supervisor runs in this session.\r\n");
    return 1;
  }
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  const platform::UniqueHandle process(OpenProcess(SYNCHRONIZE, FALSE, pid));
  if (!PostMessageW(window, kStopMessage, 0, 0)) {
    reporter.Log("stop_command", "the request could not be delivered (error " + std::to_string(GetLastError()) + ")");
    return 1;
  }
  reporter.Log("stop_command", "asked supervisor pid=" + std::to_string(pid));
  if (process && WaitForSingleObject(process.get(), kStopWaitMs) != WAIT_OBJECT_0) {
    ToConsole("TarnivoSupervisor: the supervisor has not ended within 30 s.\r\n");
    return 1;
  }
  return 0;
}

int Main() {
  const std::wstring folder = OwnFolder();
  std::vector<ConfigIssue> readIssues;
  const std::string iniText = ReadIni(folder + L"\\" + kIniName, readIssues);
  ConfigResult parsed = ParseConfig(iniText);
  parsed.issues.insert(parsed.issues.begin(), readIssues.begin(), readIssues.end());

  // Lives until the process ends (see Reporter).
  g_reporter = new Reporter();
  Reporter& reporter = *g_reporter;
  const std::wstring stateDir = StateFolder(parsed.config, folder);
  if (CreateFolders(stateDir)) reporter.SetFolder(stateDir);

  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> words;
  for (int i = 1; arguments != nullptr && i < count; ++i) words.emplace_back(arguments[i]);
  if (arguments != nullptr) LocalFree(arguments);

  if (words.size() == 1 && lstrcmpiW(words[0].c_str(), L"/stop") == 0) return StopRunning(reporter);
  if (!words.empty()) {
    const std::string usage =
        "usage: TarnivoSupervisor.exe          supervise Tarnivo.exe in this folder\r\n"
        "       TarnivoSupervisor.exe /stop    close the shell and end the running supervisor\r\n";
    reporter.Log("usage", "unknown arguments: " + platform::Narrow(GetCommandLineW()));
    ToConsole(usage);
    return kUsageExitCode;
  }

  // One supervisor per session; the mutex lives as long as this process.
  const HANDLE instance = CreateMutexW(nullptr, FALSE, kInstanceMutex);
  if (instance != nullptr && GetLastError() == ERROR_ALREADY_EXISTS) {
    reporter.Log("already_running",
                 "another supervisor runs in this session; pid=" + std::to_string(GetCurrentProcessId()) + " ends");
    return 0;
  }

  const std::string iniName = platform::Narrow(folder + L"\\" + kIniName);
  for (const ConfigIssue& issue : parsed.issues) {
    reporter.Event(EventId::ConfigError, "config_error", DescribeIssue(iniName, issue));
  }
  Supervisor supervisor(parsed.config, Paths{folder, stateDir}, reporter);
  return supervisor.Run();
}

}  // namespace

void ReportEscapedException(const char* where) noexcept {
  try {
    if (g_reporter != nullptr) g_reporter->Log("exception", where);
  } catch (...) {
    // Nothing more can be said; supervision goes on.
  }
}

}  // namespace supervisor

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // A corrupted heap ends the process at once instead of letting it run on with bad data.
  HeapSetInformation(nullptr, HeapEnableTerminationOnCorruption, nullptr, 0);
  // No library is ever taken from the current directory.
  SetDllDirectoryW(L"");
  // No crash or critical-error box for this process or the shell it starts (a child inherits
  // the error mode): a crash ends the process, and the supervisor restarts it.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  try {
    return supervisor::Main();
  } catch (...) {
    supervisor::ReportEscapedException("main");
    return 3;
  }
}
