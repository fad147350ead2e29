#include "shell_process.h"

#include <dbghelp.h>

namespace supervisor {
namespace {

constexpr wchar_t kMainWindowClass[] = L"TarnivoWindow";
constexpr UINT kPingTimeoutMs = 5000;

struct WindowSearch {
  DWORD pid;
  bool visibleOnly;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<WindowSearch*>(parameter);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid == search->pid && (!search->visibleOnly || IsWindowVisible(window))) search->found.push_back(window);
  return TRUE;
}

using MiniDumpWriteDumpFunction = BOOL(WINAPI*)(HANDLE, DWORD, HANDLE, MINIDUMP_TYPE, PMINIDUMP_EXCEPTION_INFORMATION,
                                                PMINIDUMP_USER_STREAM_INFORMATION, PMINIDUMP_CALLBACK_INFORMATION);

}  // namespace

// No CREATE_DEFAULT_ERROR_MODE: the child takes this process's error mode, as Windows documents.
// Wine 8 does not (the child starts with mode 0 and a crash waits in Wine's crash dialog unless
// the prefix turns it off; see scripts/wine-env.sh).
DWORD ShellProcess::Start(const std::wstring& program, const std::wstring& folder) {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  std::wstring commandLine = L"\"" + program + L"\"";
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                      &startup, &info)) {
    return GetLastError();
  }
  CloseHandle(info.hThread);
  m_process.reset(info.hProcess);
  m_pid = info.dwProcessId;
  return 0;
}

bool ShellProcess::HasEnded() const { return !m_process || WaitForSingleObject(m_process.get(), 0) == WAIT_OBJECT_0; }

std::uint32_t ShellProcess::ExitCode() const {
  DWORD code = 0;
  if (!GetExitCodeProcess(m_process.get(), &code)) return 0xFFFFFFFF;
  return code;
}

void ShellProcess::Forget() {
  m_process.reset();
  m_pid = 0;
}

std::vector<HWND> ShellProcess::Windows(bool visibleOnly) const {
  WindowSearch search{m_pid, visibleOnly, {}};
  if (m_pid != 0) EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND ShellProcess::MainWindow() const {
  for (HWND window : Windows(true)) {
    wchar_t name[64] = {};
    if (GetClassNameW(window, name, 64) > 0 && lstrcmpiW(name, kMainWindowClass) == 0) return window;
  }
  return nullptr;
}

std::optional<bool> ShellProcess::Ping() const {
  const std::vector<HWND> windows = Windows(false);
  if (windows.empty()) return std::nullopt;
  for (HWND window : windows) {
    DWORD_PTR result = 0;
    // ABORTIFHUNG returns at once for a thread the system already takes as hung; BLOCK keeps
    // this thread from handling its own messages meanwhile, which could re-enter the loop.
    if (SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, kPingTimeoutMs, &result) != 0) {
      return true;
    }
    if (!IsWindow(window)) continue;  // gone meanwhile: ask the next
  }
  return false;
}

bool ShellProcess::RequestClose() const {
  HWND window = MainWindow();
  return window != nullptr && PostMessageW(window, WM_CLOSE, 0, 0) != FALSE;
}

bool ShellProcess::WriteDump(const std::wstring& path) const {
  // Only the system's own copy: a dbghelp.dll planted in the program's folder is never loaded.
  wchar_t system[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(system, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return false;
  const std::wstring library = std::wstring(system) + L"\\dbghelp.dll";
  const platform::UniqueModule dbghelp(LoadLibraryExW(library.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
  if (!dbghelp) return false;
  const auto write = reinterpret_cast<MiniDumpWriteDumpFunction>(
      reinterpret_cast<void*>(GetProcAddress(dbghelp.get(), "MiniDumpWriteDump")));
  if (write == nullptr) return false;
  platform::UniqueHandle file(
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  // The stacks of every thread and the module list: what shows where a hang sits, at a size
  // that a folder of a few dumps can keep.
  const auto type = MiniDumpNormal;
  const bool written = write(m_process.get(), m_pid, file.get(), type, nullptr, nullptr, nullptr) != FALSE;
  file.reset();
  if (!written) DeleteFileW(path.c_str());  // no half-written dump is kept
  return written;
}

void ShellProcess::End(UINT code) const {
  if (!m_process) return;
  TerminateProcess(m_process.get(), code);
  WaitForSingleObject(m_process.get(), 10000);
}

}  // namespace supervisor
