#pragma once

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app_folder.h"
#include "platform/handles.h"
#include "wait.h"

namespace e2e {

// How a program is started; every field has a sensible default.
struct LaunchOptions {
  // Executable to start; empty: the folder's Tarnivo.exe.
  std::wstring program{};
  // Current directory of the new process; empty: the folder itself.
  std::wstring currentDirectory{};
  // Appended, after a space, to the quoted executable path on the command line.
  std::wstring arguments{};
  // Where the development engine records its calls; empty: record.txt in the folder.
  std::wstring recordFile{};
  // Added to (or replacing in) the test's own environment.
  std::vector<std::pair<std::wstring, std::wstring>> environment{};
};

// The test's own environment with these variables set (replacing any of the same name, later
// ones winning), as a block for CreateProcessW.
std::wstring EnvironmentBlock(const std::vector<std::pair<std::wstring, std::wstring>>& variables);

// A process just created, its handles owned.
struct StartedProcess {
  platform::UniqueHandle process;
  platform::UniqueHandle thread;
  DWORD id = 0;
  DWORD threadId = 0;
};

// Creates the process with the environment block and current directory; throws when it cannot.
StartedProcess StartProcess(const std::wstring& application, std::wstring commandLine, std::wstring environment,
                            const std::wstring& currentDirectory);

// One started process. Ending the owner terminates a process that still runs, so no test
// leaves a window behind for the next one.
class Program {
 public:
  // Starts the program from the folder; throws when the process cannot be created.
  static Program Start(const AppFolder& folder, const LaunchOptions& options = {});

  Program(Program&&) noexcept = default;
  Program& operator=(Program&&) = delete;
  ~Program();

  DWORD Id() const { return m_id; }
  DWORD MainThreadId() const { return m_threadId; }
  HANDLE Process() const { return m_process.get(); }

  // The file the development engine of this process records into.
  const std::wstring& RecordFile() const { return m_recordFile; }

  bool HasExited() const;

  // The exit code once the process has ended, or nothing if it still runs at the deadline.
  // −1 reads as 0xFFFFFFFF.
  std::optional<DWORD> WaitForExit(std::chrono::milliseconds timeout = kDefaultTimeout) const;

  // Terminates the process if it still runs and waits until it is gone.
  void Kill() const;

 private:
  Program(platform::UniqueHandle process, DWORD id, DWORD threadId, std::wstring recordFile)
      : m_process(std::move(process)), m_id(id), m_threadId(threadId), m_recordFile(std::move(recordFile)) {}

  platform::UniqueHandle m_process;
  DWORD m_id = 0;
  DWORD m_threadId = 0;
  std::wstring m_recordFile;
};

}  // namespace e2e
