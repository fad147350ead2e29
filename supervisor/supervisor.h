#pragma once
// The supervisor's loop: starts the shell, watches it, decides with the policy what follows its
// end, keeps the out-of-service window and the heartbeat, and answers /stop and the session's end.
#include <windows.h>

#include <optional>
#include <string>

#include "config.h"
#include "heartbeat.h"
#include "out_of_service.h"
#include "platform/handles.h"
#include "policy.h"
#include "reporter.h"
#include "shell_process.h"

namespace supervisor {

// Where things are: the folder of the supervisor, the shell and the engine; the state folder.
struct Paths {
  std::wstring folder;
  std::wstring stateDir;
};

// The hidden window's class, which /stop looks for in the session.
inline constexpr wchar_t kSupervisorClass[] = L"TarnivoSupervisor";
// Posted by /stop: close the shell and end without restarting it.
inline constexpr UINT kStopMessage = WM_APP + 1;

// One per process, on the GUI thread.
class Supervisor {
 public:
  static constexpr char kBoundary[] = "supervisor";

  Supervisor(const Config& config, Paths paths, Reporter& reporter);

  // Runs until /stop, the session's end or on_exit=stop; the process's exit code.
  int Run();

  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static Time Now();
  void StartShell();
  void Tick(Time now);
  void WatchRunning(Time now);
  void EndAsHung(const char* reason);
  void OnShellEnded();
  void Schedule(const Decision& decision, Time now);
  void BeginStop(const char* why);
  void CheckDaily(Time now);
  std::string StateName(Time now) const;
  void WriteHeartbeat(Time now);
  std::wstring DumpPath(DWORD pid) const;
  void PruneDumps() const;

  Config m_config;
  Paths m_paths;
  Reporter& m_reporter;
  Policy m_policy;
  DailyRestart m_daily;
  OutOfServiceWindow m_outOfService;
  platform::UniqueWindow m_window;
  ShellProcess m_shell;
  std::optional<HangWatch> m_watch;

  bool m_running = false;   // a shell process is started and its end not yet handled
  bool m_mainSeen = false;  // its main window has been visible
  bool m_endedAsHung = false;
  bool m_dailyClosing = false;
  bool m_stopping = false;
  bool m_quit = false;
  std::optional<Time> m_restartAt;
  std::optional<Time> m_closeDeadline;
  std::optional<Time> m_nextPing;
  Time m_downSince{0};
  Time m_nextBeat{0};
  std::string m_shellStarted;
  std::optional<LastExit> m_lastExit;
  EngineFile m_engine;
  std::string m_lastState;
  bool m_beatFailed = false;
  std::string m_stopReason;
  bool m_stopReported = false;
};

}  // namespace supervisor
