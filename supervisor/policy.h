#pragma once
// What the supervisor decides, without doing any of it: how an exit code reads, how long to
// wait before the next start, when failures make a crash loop, when a shell counts as hung and
// when the daily restart is due. The time comes in from outside (a steady clock in the program,
// a virtual one in the tests), so every rule can be tried at any moment.
#include <chrono>
#include <cstdint>
#include <deque>
#include <string_view>
#include <utility>

#include "config.h"

namespace supervisor {

// A point on the steady clock, counted from any fixed origin.
using Time = std::chrono::milliseconds;

// How the shell ended.
enum class ExitKind { Normal, EngineOrKilled, Fatal, Crash, Hang, Other };

// The name the heartbeat and the log use: normal, engine_or_killed, fatal, crash, hang, other.
std::string_view KindName(ExitKind kind);

// Reads an exit code: 0 normal, 1 the engine library or a kill from outside, 0xFFFFFFFF (-1)
// the fatal box, any other code with the top bit set an exception status (a crash; 0xC...
// errors and 0x8... warnings such as a breakpoint alike). `endedAsHung` wins over the code:
// the supervisor ended that process itself.
ExitKind Classify(std::uint32_t code, bool endedAsHung);

// The outcome of running the engine check after exit code 1.
enum class CheckOutcome { Passed, Failed, Unavailable };

// What to do after the shell ended.
struct Decision {
  enum class Action { Restart, CheckEngine, Stop } action = Action::Restart;
  std::chrono::seconds wait{0};  // before the next start
  bool failure = false;          // counted towards back-off and crash loop
  bool startupFailure = false;   // the failure came within 60 s of the start
  bool crashLoopBegan = false;   // this failure made the crash loop; report it once
};

// A failure this soon after the start is a start-up failure.
inline constexpr std::chrono::seconds kStartupWindow{60};

// Back-off and crash loop. One per supervisor; every call gives the current time.
class Policy {
 public:
  explicit Policy(Config config) : m_config(std::move(config)) {}

  // The shell has just been started.
  void OnStarted(Time now);

  // The shell has ended. For EngineOrKilled the answer is CheckEngine: call OnChecked next.
  Decision OnEnded(ExitKind kind, Time now);

  // The engine check's outcome after exit code 1: a failed check waits the longest back-off, a
  // passed one is an outside kill, and a check that could not run is treated the same way, so
  // a kiosk never stays dark for the longest wait on a guess.
  Decision OnChecked(CheckOutcome outcome, Time now);

  // Starts other than the first during the last 24 hours.
  int RestartsIn24Hours(Time now);

  bool InCrashLoop() const { return m_inCrashLoop; }
  int ConsecutiveFailures() const { return m_failures; }

 private:
  Decision Failure(Time now, bool longest);

  Config m_config;
  int m_failures = 0;  // since the last healthy run
  bool m_inCrashLoop = false;
  bool m_started = false;
  Time m_startedAt{0};
  bool m_lastRunStartup = false;
  std::deque<Time> m_failureTimes;  // within the crash-loop window
  std::deque<Time> m_restartTimes;  // within 24 hours
};

// Hang and start-up watch of one shell process.
class HangWatch {
 public:
  enum class Verdict { Fine, Hung, NoWindow };

  HangWatch(const Config& config, Time started)
      : m_hang(std::chrono::seconds(config.hangSeconds)),
        m_start(std::chrono::seconds(config.startSeconds)),
        m_startedAt(started) {}

  // A visible top-level window of the shell was seen.
  void OnWindowSeen(Time now);
  // One round of pings ended: whether any of the windows answered.
  void OnPing(bool answered, Time now);

  Verdict Check(Time now) const;
  bool Responding() const { return m_responding; }
  bool WindowSeen() const { return m_windowSeen; }

 private:
  std::chrono::milliseconds m_hang;
  std::chrono::milliseconds m_start;
  Time m_startedAt;
  bool m_windowSeen = false;
  bool m_responding = true;
  Time m_lastAnswer{0};
};

// Days since 1970-01-01 of a calendar date (proleptic Gregorian).
std::int64_t DaysFromCivil(int year, int month, int day);

// The daily restart: due once when the local clock passes the set minute.
class DailyRestart {
 public:
  explicit DailyRestart(std::optional<int> minuteOfDay) : m_minute(minuteOfDay) {}

  // The local time now, as a day number and the minute of that day. True when the set minute
  // was passed since the previous observation and the restart was not done that day yet. The
  // first observation only sets where the clock stands, so starting after the set minute does
  // not restart at once; a clock moved back repeats no restart on the same day.
  bool Due(std::int64_t day, int minute);

 private:
  std::optional<int> m_minute;
  bool m_observed = false;
  std::int64_t m_previous = 0;  // day * 1440 + minute
  std::int64_t m_doneDay = -1;
};

}  // namespace supervisor
