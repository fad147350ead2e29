#pragma once
// Where the supervisor says what happened: its log in the state folder and the system's event
// log. Reporting never stops supervision: a full disk, a read-only folder or an unregistered
// event source loses that one report, and the event log is written by a thread of its own so
// that a slow event log service never holds up the supervisor's loop.
#include <windows.h>

#include <deque>
#include <string>
#include <string_view>

#include "platform/handles.h"

namespace supervisor {

// The fixed event ids of the message table (messages.py).
enum class EventId : WORD {
  Started = 1000,
  ShellStarted = 1001,
  ShellEndedNormally = 1002,
  ShellFailed = 1003,
  ShellHung = 1004,
  CrashLoop = 1005,
  EngineCheckFailed = 1006,
  Stopping = 1007,
  ConfigError = 1008,
};

// GUI thread only, apart from the event thread it owns. The program keeps its one reporter
// until the process ends, so that an event thread still waiting on the event log never outlives it.
class Reporter {
 public:
  Reporter();
  ~Reporter();
  Reporter(const Reporter&) = delete;
  Reporter& operator=(const Reporter&) = delete;

  // The folder of supervisor.log; until it is set, lines go nowhere.
  void SetFolder(const std::wstring& folder) { m_folder = folder; }

  // One line in the log.
  void Log(std::string_view event, std::string_view details);

  // A line in the log ("<event> event=<id> <details>") and the same in the event log.
  void Event(EventId id, std::string_view event, std::string_view details);

  // Gives the event thread a moment to hand over what is queued; called before the exit.
  void Flush();

 private:
  static DWORD WINAPI EventThread(void* self);
  void RunEvents();
  void Append(const std::string& line);

  std::wstring m_folder;
  CRITICAL_SECTION m_lock{};
  CONDITION_VARIABLE m_wake{};
  std::deque<std::pair<EventId, std::wstring>> m_queue;  // guarded by m_lock
  bool m_ending = false;                                 // guarded by m_lock
  platform::UniqueHandle m_thread;
};

// The current UTC time as the log and the heartbeat write it.
std::string UtcNow();

}  // namespace supervisor
