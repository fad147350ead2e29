#pragma once
// The one shell process the supervisor runs: the system calls that start, watch and end it.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/handles.h"

namespace supervisor {

// The exit code the supervisor gives a process it ends as hung (ERROR_TIMEOUT); the heartbeat
// and the log name the kind "hang" whatever the code.
inline constexpr UINT kEndedAsHungCode = ERROR_TIMEOUT;

class ShellProcess {
 public:
  // Starts the program with its folder as the current directory. The process inherits this
  // process's error mode, so a crash ends it instead of waiting in the system's crash dialog.
  // Returns 0 on success, else the system's error code.
  DWORD Start(const std::wstring& program, const std::wstring& folder);

  bool Started() const { return static_cast<bool>(m_process); }
  HANDLE Handle() const { return m_process.get(); }
  DWORD Pid() const { return m_pid; }
  bool HasEnded() const;
  // The exit code of an ended process.
  std::uint32_t ExitCode() const;
  // Lets go of an ended process.
  void Forget();

  // The process's top-level windows, only the visible ones when asked.
  std::vector<HWND> Windows(bool visibleOnly) const;
  // The shell's visible main window, or null.
  HWND MainWindow() const;

  // Sends WM_NULL to each top-level window until one answers within 5 s. Nothing when the
  // process has no window to ask.
  std::optional<bool> Ping() const;

  // Asks the main window to close (WM_CLOSE); false when there is none.
  bool RequestClose() const;

  // Writes a minidump of the process with the system's dbghelp.dll; false on any failure.
  bool WriteDump(const std::wstring& path) const;

  // Terminates the process and waits up to 10 s for it to be gone.
  void End(UINT code) const;

 private:
  platform::UniqueHandle m_process;
  DWORD m_pid = 0;
};

}  // namespace supervisor
