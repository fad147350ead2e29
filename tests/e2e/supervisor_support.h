#pragma once
// The supervisor under test: a folder with the supervisor, the shell, an engine and the test's
// TarnivoSupervisor.ini; the running supervisor, the shells it starts, its state folder.

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app_folder.h"
#include "platform/json.h"
#include "program.h"
#include "wait.h"

namespace e2e {

// The built supervisor.
std::wstring SupervisorPath();

// A standard folder plus the supervisor and an ini of these lines under [supervisor], the
// state folder set to the folder's "state".
AppFolder SupervisorFolder(std::string_view iniLines);

// Processes whose parent is this process id.
std::vector<DWORD> ChildrenOf(DWORD parent);

// One shell the supervisor started, with its main window up.
struct ShellInstance {
  DWORD pid = 0;
  HWND window = nullptr;
};

// A supervisor started from a folder. Ending the owner ends the supervisor first, then every
// process it started, so that nothing of one test is left for the next.
class SupervisorRun {
 public:
  static SupervisorRun Start(const AppFolder& folder, const LaunchOptions& options = {});

  SupervisorRun(SupervisorRun&&) noexcept = default;
  SupervisorRun& operator=(SupervisorRun&&) = delete;
  ~SupervisorRun();

  const Program& Process() const { return m_program; }
  const AppFolder& Folder() const { return m_folder; }
  std::wstring StateFile(std::wstring_view name) const { return m_folder.File(L"state\\" + std::wstring(name)); }

  // A shell of this supervisor other than `previous` with its main window visible; nothing if
  // none came in time.
  std::optional<ShellInstance> WaitForShell(DWORD previous = 0,
                                            std::chrono::milliseconds timeout = std::chrono::seconds(30)) const;

  // The shells (Tarnivo.exe children) running now.
  std::vector<DWORD> Shells() const;

  // The heartbeat as it is now; nothing while it is missing or does not parse.
  std::optional<platform::JsonValue> Heartbeat() const;

  // Waits until the heartbeat satisfies the predicate; the last one read.
  template <class Predicate>
  std::optional<platform::JsonValue> WaitForHeartbeat(Predicate&& holds,
                                                      std::chrono::milliseconds timeout = kDefaultTimeout) const {
    std::optional<platform::JsonValue> beat;
    WaitUntil(
        [&] {
          beat = Heartbeat();
          return beat && holds(*beat);
        },
        timeout);
    return beat;
  }

  // supervisor.log's lines.
  std::vector<std::string> LogLines() const;
  // Log lines whose event (the word after the time) is this one.
  std::vector<std::string> LogEvents(std::string_view event) const;
  // Waits until `count` log lines have this event.
  bool WaitForLogEvents(std::string_view event, size_t count,
                        std::chrono::milliseconds timeout = kDefaultTimeout) const;

 private:
  SupervisorRun(AppFolder folder, Program program) : m_folder(std::move(folder)), m_program(std::move(program)) {}

  AppFolder m_folder;
  Program m_program;
};

// The string member of a heartbeat object ("" when missing or not a string).
std::string Text(const platform::JsonValue& object, std::string_view key);

// Arms the engine of the shell with a fault ("crash" or "hang") in its next mouse event and
// moves the mouse over the page, so the fault happens inside an engine call.
bool TriggerEngineFault(const ShellInstance& shell, const std::wstring& recordFile, const std::string& fault);

}  // namespace e2e
