/*
 * Runs the supervisor's loop on one thread. Run creates a hidden window and starts the shell, then
 * waits in steps of up to 250 ms for the shell's process handle or a message, and calls Tick after
 * each wake. Tick sends control to WatchRunning while a shell runs, to OnShellEnded when it has
 * ended, and to StartShell once the time the policy chose has come. Stop requests, the daily
 * restart and the session's end only set flags (m_stopping, m_dailyClosing, m_closeDeadline);
 * OnShellEnded reads them to choose between reporting the end, restarting at once, or asking the
 * policy. Any change of state writes heartbeat.json through a temporary file, and so does every
 * tenth second.
 */
#include "supervisor.h"

#include <vector>

#include "boundary.h"
#include "engine_files.h"
#include "log_text.h"
#include "platform/text.h"
#include "platform/window_proc.h"
#include "tarnivo_version.h"

namespace supervisor {
namespace {

// Pings start 5 s apart. A heartbeat is due 10 s after the last good write, or 250 ms after a
// failed one. A shell asked to close gets 10 s before it is terminated.
constexpr std::chrono::seconds kPingInterval{5};
constexpr std::chrono::seconds kBeatInterval{10};
constexpr std::chrono::milliseconds kBeatRetry{250};
constexpr std::chrono::seconds kCloseWait{10};
// How often the loop looks at the clock when nothing else wakes it.
constexpr DWORD kTickMs = 250;

}  // namespace

// Only a reference to the reporter is kept, so the reporter must outlive the supervisor; the
// policy and the daily schedule are built from the same config.
Supervisor::Supervisor(const Config& config, Paths paths, Reporter& reporter)
    : m_config(config),
      m_paths(std::move(paths)),
      m_reporter(reporter),
      m_policy(config),
      m_daily(config.dailyRestartMinute),
      m_outOfService(platform::Widen(config.outOfServiceText)) {}

// Built from GetTickCount64, which changes to the wall clock do not move, so restart times,
// deadlines and backoff are never shifted by a clock change.
Time Supervisor::Now() { return Time(static_cast<std::int64_t>(GetTickCount64())); }

int Supervisor::Run() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = platform::WindowProc<Supervisor, SupervisorBoundary>;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kSupervisorClass;
  RegisterClassExW(&windowClass);
  // A hidden top-level window, not a message-only one: only top-level windows hear of the
  // session's end.
  m_window.reset(CreateWindowExW(WS_EX_TOOLWINDOW, kSupervisorClass, L"Tarnivo supervisor", WS_POPUP, 0, 0, 0, 0,
                                 nullptr, nullptr, instance, this));
  // Supervision goes on without the window; only kStopMessage and the session-end messages can no
  // longer arrive.
  if (!m_window) m_reporter.Log("window_failed", "error=" + std::to_string(GetLastError()) + "; /stop cannot reach it");

  m_reporter.Event(EventId::Started, "supervisor_started",
                   std::string("version=") + TARNIVO_VERSION_TEXT + " pid=" + std::to_string(GetCurrentProcessId()) +
                       " folder=" + platform::Narrow(m_paths.folder));
  StartShell();
  while (!m_quit) {
    // The handle is waited on only while m_running, so a handle let go by Forget is never passed;
    // with a count of 0 the wait wakes only on input or after kTickMs.
    const HANDLE process = m_shell.Handle();
    MsgWaitForMultipleObjects(m_running ? 1 : 0, &process, FALSE, kTickMs, QS_ALLINPUT);
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // WM_QUIT is still dispatched; the loop ends only after the rest of this batch of messages
      // and one more Tick.
      if (msg.message == WM_QUIT) m_quit = true;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Tick(Now());
  }
  // A last heartbeat records the state at exit; the stop event is skipped when WM_ENDSESSION has
  // already reported it.
  WriteHeartbeat(Now());
  if (!m_stopReported) m_reporter.Event(EventId::Stopping, "supervisor_stopping", m_stopReason);
  m_reporter.Flush();
  return 0;
}

void Supervisor::StartShell() {
  const Time now = Now();
  // The engine file is read again before each start, so the heartbeat and the start event name the
  // build this start loads.
  m_engine = ReadEngineFile(m_paths.folder + L"\\node.dll");
  const std::wstring program = m_paths.folder + L"\\Tarnivo.exe";
  const DWORD error = m_shell.Start(program, m_paths.folder);
  // The policy hears of every attempt before the result is looked at; a failed start then counts
  // as an end of kind Other, and that end gives the backoff its wait.
  m_policy.OnStarted(now);
  if (error != 0) {
    m_reporter.Event(EventId::ShellFailed, "shell_start_failed",
                     "program=" + platform::Narrow(program) + " error=" + std::to_string(error));
    // The out-of-service timing starts from the failed start, just as it does from a shell's end.
    m_downSince = now;
    Schedule(m_policy.OnEnded(ExitKind::Other, now), now);
    return;
  }
  m_running = true;
  m_mainSeen = false;
  // A fresh hang watch for each process; OnShellEnded resets it, so m_watch is present while
  // m_running is true.
  m_watch.emplace(m_config, now);
  m_nextPing = now + kPingInterval;
  m_shellStarted = UtcNow();
  m_reporter.Event(EventId::ShellStarted, "shell_started",
                   "pid=" + std::to_string(m_shell.Pid()) +
                       " engine_sha256=" + (m_engine.sha256.empty() ? std::string("none") : m_engine.sha256));
  WriteHeartbeat(now);
}

void Supervisor::Tick(Time now) {
  if (m_running) {
    if (m_shell.HasEnded()) {
      OnShellEnded();
    } else {
      WatchRunning(now);
    }
  } else if (!m_stopping && m_restartAt) {
    if (now >= *m_restartAt) {
      m_restartAt.reset();
      StartShell();
    } else if (m_config.outOfService && now - m_downSince > std::chrono::seconds(m_config.backoffFirstSeconds) &&
               !m_outOfService.Shown()) {
      if (m_outOfService.Show()) {
        m_reporter.Log("out_of_service_shown", "");
      } else {
        m_reporter.Log("out_of_service_failed", "error=" + std::to_string(GetLastError()));
      }
    }
  }
  // Quits only once no shell runs, so a stop waits for the shell to close or for its close
  // deadline in WatchRunning.
  if (m_stopping && !m_running) m_quit = true;
  CheckDaily(now);
  // Besides the regular beat, a change of the state name writes at once, e.g. from starting to
  // running when the main window first shows.
  if (now >= m_nextBeat || StateName(now) != m_lastState) WriteHeartbeat(now);
}

void Supervisor::WatchRunning(Time now) {
  // Any visible window counts for the hang watch, while m_mainSeen needs the main window class;
  // once true, it stays true until the shell ends.
  const bool anyWindow = !m_shell.Windows(true).empty();
  if (anyWindow) m_watch->OnWindowSeen(now);
  if (!m_mainSeen && m_shell.MainWindow() != nullptr) m_mainSeen = true;
  // Any window of the shell takes the cover away, its "DLL ERROR" and fatal boxes too: a
  // topmost cover over a box that waits for a click would hide why the kiosk is down.
  if (anyWindow && m_outOfService.Shown()) {
    m_outOfService.Hide();
    m_reporter.Log("out_of_service_removed", "");
  }
  if (m_closeDeadline) {
    // Closing on purpose (stop or daily restart): no hang watch, only the deadline.
    if (now >= *m_closeDeadline) {
      m_reporter.Log("shell_close_timeout", "pid=" + std::to_string(m_shell.Pid()) + "; ended");
      m_closeDeadline.reset();
      // The next tick sees HasEnded and calls OnShellEnded, where m_stopping or m_dailyClosing
      // decides what follows.
      m_shell.End(1);
    }
    return;
  }
  if (m_nextPing && now >= *m_nextPing) {
    // With hang detection on, rounds start every 5 s even when each takes its full 5 s, so a
    // hang is seen within hang_seconds plus one round; with it off, a hung shell is asked only
    // every 5 s after the last round, so the loop is not kept waiting on it for ever.
    if (const std::optional<bool> answered = m_shell.Ping()) m_watch->OnPing(*answered, Now());
    m_nextPing = (m_config.hangSeconds > 0 ? now : Now()) + kPingInterval;
  }
  // Check gets the time after the ping, so the seconds the ping spent count toward a hang.
  switch (m_watch->Check(Now())) {
    case HangWatch::Verdict::Hung:
      EndAsHung("not_responding");
      break;
    case HangWatch::Verdict::NoWindow:
      EndAsHung("no_window");
      break;
    case HangWatch::Verdict::Fine:
      break;
  }
}

// The name comes from DumpName with the local time to the second and the pid, in the state folder
// where PruneDumps looks for Tarnivo-*.dmp.
std::wstring Supervisor::DumpPath(DWORD pid) const {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  return m_paths.stateDir + L"\\" +
         platform::Widen(DumpName(local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond,
                                  static_cast<unsigned>(pid)));
}

// Lists every Tarnivo-*.dmp in the state folder and deletes the names DumpsToDelete picks for the
// configured count; when nothing matches, nothing is deleted. It is called only after a new dump
// was written.
void Supervisor::PruneDumps() const {
  WIN32_FIND_DATAW found{};
  const std::wstring pattern = m_paths.stateDir + L"\\Tarnivo-*.dmp";
  std::vector<std::string> names;
  const platform::UniqueFind search(FindFirstFileW(pattern.c_str(), &found));
  if (!search) return;
  do {
    names.push_back(platform::Narrow(found.cFileName));
  } while (FindNextFileW(search.get(), &found));
  for (const std::string& name : DumpsToDelete(names, m_config.dumps)) {
    DeleteFileW((m_paths.stateDir + L"\\" + platform::Widen(name)).c_str());
  }
}

// The dump is taken before terminating, since it needs the live process. m_endedAsHung is set
// before End, so Classify takes the exit as a hang whatever code the process shows. OnShellEnded
// runs directly rather than on the next tick. dump_ms records how long the dump held up the loop.
void Supervisor::EndAsHung(const char* reason) {
  const DWORD pid = m_shell.Pid();
  std::string dump = "none";
  const Time dumpStart = Now();
  if (m_config.dumps > 0) {
    const std::wstring path = DumpPath(pid);
    if (m_shell.WriteDump(path)) {
      dump = platform::Narrow(path);
      PruneDumps();
    } else {
      // The error is whatever the failing step inside WriteDump left behind.
      dump = "failed(error=" + std::to_string(GetLastError()) + ")";
    }
  }
  dump += " dump_ms=" + std::to_string((Now() - dumpStart).count());
  m_endedAsHung = true;
  m_shell.End(kEndedAsHungCode);
  m_reporter.Event(EventId::ShellHung, "shell_hung",
                   "pid=" + std::to_string(pid) + " reason=" + reason + " dump=" + dump);
  OnShellEnded();
}

void Supervisor::OnShellEnded() {
  const Time now = Now();
  // The exit code and pid are read before Forget drops the handle. Everything tied to this process
  // is reset before any branch, so the next start begins clean.
  const std::uint32_t code = m_shell.ExitCode();
  const DWORD pid = m_shell.Pid();
  const ExitKind kind = Classify(code, m_endedAsHung);
  m_lastExit = LastExit{code, std::string(KindName(kind)), UtcNow()};
  m_shell.Forget();
  m_running = false;
  m_mainSeen = false;
  m_watch.reset();
  m_endedAsHung = false;
  m_closeDeadline.reset();
  m_downSince = now;
  const std::string details =
      "pid=" + std::to_string(pid) + " code=" + HexCode(code) + " kind=" + std::string(KindName(kind));
  // While stopping, no restart is scheduled; Tick then sets m_quit because nothing runs.
  if (m_stopping) {
    m_reporter.Log("shell_ended", details + " (stopping)");
    WriteHeartbeat(now);
    return;
  }
  // The policy is not told of a daily end: the shell starts again on the next tick, and no failure
  // or backoff is counted.
  if (m_dailyClosing) {
    m_dailyClosing = false;
    m_reporter.Event(EventId::ShellEndedNormally, "shell_ended", details + " (daily restart)");
    m_restartAt = now;
    WriteHeartbeat(now);
    return;
  }
  Decision decision;
  switch (kind) {
    case ExitKind::Normal:
      m_reporter.Event(EventId::ShellEndedNormally, "shell_ended", details);
      decision = m_policy.OnEnded(kind, now);
      break;
    // The policy first records the end, and OnEnded's own decision is dropped. The engine check
    // then decides, through OnChecked, whether the end counts against the engine.
    case ExitKind::EngineOrKilled: {
      m_reporter.Event(EventId::ShellFailed, "shell_failed", details);
      m_policy.OnEnded(kind, now);
      const CheckResult check = RunEngineCheck(m_paths.folder + L"\\TarnivoCheck.exe", m_paths.folder);
      switch (check.outcome) {
        case CheckOutcome::Failed:
          m_reporter.Event(EventId::EngineCheckFailed, "engine_check_failed", check.summary);
          break;
        case CheckOutcome::Passed:
          m_reporter.Log("engine_check_passed", check.summary + "; taken as an outside kill");
          break;
        case CheckOutcome::Unavailable:
          m_reporter.Log("engine_check_unavailable", check.summary + "; taken as an outside kill");
          break;
      }
      decision = m_policy.OnChecked(check.outcome, Now());
      break;
    }
    case ExitKind::Hang:
      decision = m_policy.OnEnded(kind, now);  // reported as it was ended
      break;
    default:
      m_reporter.Event(EventId::ShellFailed, "shell_failed", details);
      decision = m_policy.OnEnded(kind, now);
      break;
  }
  // The clock is read again, so the wait counts from after the engine check and not from the end.
  Schedule(decision, Now());
  WriteHeartbeat(Now());
}

void Supervisor::Schedule(const Decision& decision, Time now) {
  // Names the config's thresholds, e.g. "5 failures within 60 s; each restart now waits 300 s".
  if (decision.crashLoopBegan) {
    m_reporter.Event(EventId::CrashLoop, "crash_loop",
                     std::to_string(m_config.crashLoopCount) + " failures within " +
                         std::to_string(m_config.crashLoopWindowSeconds) + " s; each restart now waits " +
                         std::to_string(m_config.backoffMaxSeconds) + " s");
  }
  if (decision.action == Decision::Action::Stop) {
    BeginStop("on_exit=stop");
    return;
  }
  // A wait of zero restarts on the next tick.
  m_restartAt = now + decision.wait;
  m_reporter.Log("restart_scheduled", "wait=" + std::to_string(decision.wait.count()) +
                                          " failures=" + std::to_string(m_policy.ConsecutiveFailures()) +
                                          " startup_failure=" + (decision.startupFailure ? "yes" : "no"));
}

// A repeated stop is ignored. The restart is cancelled and the cover hidden. A running shell is
// asked to close with 10 s allowed, or is terminated at once when it has no main window. With no
// shell running, the next Tick quits.
void Supervisor::BeginStop(const char* why) {
  if (m_stopping) return;
  m_stopping = true;
  m_stopReason = why;
  m_restartAt.reset();
  m_outOfService.Hide();
  m_reporter.Log("stop_requested", why);
  if (m_running) {
    if (!m_shell.RequestClose()) {
      m_reporter.Log("shell_close_failed", "no main window; ended");
      m_shell.End(1);
    } else {
      m_closeDeadline = Now() + kCloseWait;
    }
  }
}

void Supervisor::CheckDaily(Time now) {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  const std::int64_t day = DaysFromCivil(local.wYear, local.wMonth, local.wDay);
  // Due gets the local day number and the minute of the day, e.g. 03:30 gives 210.
  if (!m_daily.Due(day, local.wHour * 60 + local.wMinute)) return;
  // A due restart is skipped when no shell runs, a stop is under way or a close is already
  // pending.
  if (!m_running || m_stopping || m_closeDeadline) return;
  m_reporter.Log("daily_restart", "pid=" + std::to_string(m_shell.Pid()));
  // Set before the close, so that OnShellEnded restarts at once instead of asking the policy.
  m_dailyClosing = true;
  if (m_shell.RequestClose()) {
    m_closeDeadline = now + kCloseWait;
  } else {
    m_shell.End(1);
  }
}

// Uses the same threshold as the cover in Tick, so the heartbeat says out_of_service from the
// moment the cover may appear, whether or not the cover is configured.
std::string Supervisor::StateName(Time now) const {
  if (m_stopping) return "stopping";
  if (m_running) return m_mainSeen ? "running" : "starting";
  if (now - m_downSince > std::chrono::seconds(m_config.backoffFirstSeconds)) return "out_of_service";
  return "backing_off";
}

// m_nextBeat and m_lastState are set before the write, so a failed write is retried through the
// 250 ms override below, not on every tick.
void Supervisor::WriteHeartbeat(Time now) {
  Heartbeat beat;
  beat.time = UtcNow();
  beat.supervisorPid = GetCurrentProcessId();
  beat.state = StateName(now);
  if (m_running) {
    beat.shellPid = m_shell.Pid();
    beat.shellStarted = m_shellStarted;
    beat.responding = m_watch && m_watch->Responding();
  }
  beat.restarts24h = m_policy.RestartsIn24Hours(now);
  beat.lastExit = m_lastExit;
  beat.engine = m_engine;
  beat.version = TARNIVO_VERSION_TEXT;
  m_lastState = beat.state;
  m_nextBeat = now + kBeatInterval;

  const std::string text = HeartbeatJson(beat);
  const std::wstring target = m_paths.stateDir + L"\\heartbeat.json";
  const std::wstring temporary = target + L".tmp";
  bool written = false;
  {
    const platform::UniqueHandle file(
        CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD count = 0;
    // The file is flushed before the rename, so the new contents are on disk before they replace
    // the old file.
    written = file && WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &count, nullptr) &&
              count == text.size() && FlushFileBuffers(file.get());
  }
  // The reader sees the old file or the new one whole, never a part.
  written =
      written && MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!written) {
    // Most often a reader holds the old file open without allowing its replacement; the next
    // tick tries again.
    if (!m_beatFailed) m_reporter.Log("heartbeat_failed", "error=" + std::to_string(GetLastError()));
    m_nextBeat = now + kBeatRetry;
  }
  // Only the first failure of a run of failures is logged; a good write clears the flag.
  m_beatFailed = !written;
}

LRESULT Supervisor::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kStopMessage:
      BeginStop("stop_command");
      return 0;
    case WM_QUERYENDSESSION:
      // Log-off or shutdown: no more restarts; the shell ends with the session.
      m_restartAt.reset();
      m_stopping = true;
      m_stopReason = "session_ending";
      return TRUE;
    case WM_ENDSESSION:
      // wParam tells whether the session really ends.
      if (wParam != FALSE) {
        // The process may be ended as soon as this returns: report now.
        m_reporter.Event(EventId::Stopping, "supervisor_stopping", "session_ending");
        m_reporter.Flush();
        // Keeps Run from writing the stop event a second time.
        m_stopReported = true;
        m_quit = true;
      } else {
        // The end was cancelled: supervise again.
        m_stopping = false;
        m_reporter.Log("session_end_cancelled", "");
        // A shell still running goes on; a shell that is down restarts on the next tick, since
        // WM_QUERYENDSESSION cleared its restart time.
        if (!m_running) m_restartAt = Now();
      }
      return 0;
    case WM_CLOSE:
      return 0;  // only /stop ends the supervisor
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace supervisor
