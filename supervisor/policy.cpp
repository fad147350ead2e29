/*
 * Turns exit codes and clock readings into decisions without acting on them. Policy keeps the
 * failure count, the crash-loop flag and sliding windows of failure and restart times across runs.
 * Callers give it OnStarted, then OnEnded, then OnChecked when asked. One HangWatch per shell
 * process judges start-up and ping answers, and DailyRestart compares successive local-clock
 * readings with the set minute.
 */
#include "policy.h"

#include <algorithm>
#include <utility>

namespace supervisor {
namespace {

constexpr std::uint32_t kFatalCode = 0xFFFFFFFF;
constexpr std::uint32_t kStatusBit = 0x80000000;
constexpr std::chrono::hours kDay{24};

// A time exactly one window old no longer counts. Stopping at the first newer entry assumes the
// times were pushed in rising order.
void DropBefore(std::deque<Time>& times, Time limit) {
  while (!times.empty() && times.front() <= limit) times.pop_front();
}

}  // namespace

std::string_view KindName(ExitKind kind) {
  switch (kind) {
    case ExitKind::Normal:
      return "normal";
    case ExitKind::EngineOrKilled:
      return "engine_or_killed";
    case ExitKind::Fatal:
      return "fatal";
    case ExitKind::Crash:
      return "crash";
    case ExitKind::Hang:
      return "hang";
    case ExitKind::Other:
      break;
  }
  return "other";
}

ExitKind Classify(std::uint32_t code, bool endedAsHung) {
  if (endedAsHung) return ExitKind::Hang;
  if (code == 0) return ExitKind::Normal;
  if (code == 1) return ExitKind::EngineOrKilled;
  if (code == kFatalCode) return ExitKind::Fatal;
  if ((code & kStatusBit) != 0) return ExitKind::Crash;
  return ExitKind::Other;
}

void Policy::OnStarted(Time now) {
  // The first start is not a restart, so it never enters the 24-hour count.
  if (m_started) m_restartTimes.push_back(now);
  m_started = true;
  m_startedAt = now;
}

Decision Policy::OnEnded(ExitKind kind, Time now) {
  const auto ran = now - m_startedAt;
  m_lastRunStartup = ran < kStartupWindow;
  // A run that lasted the healthy time resets the count and the crash loop before this exit is
  // judged, so a crash after a long run waits only the first back-off.
  if (ran >= std::chrono::seconds(m_config.healthySeconds)) {
    m_failures = 0;
    m_inCrashLoop = false;
    m_failureTimes.clear();
  }
  Decision decision;
  switch (kind) {
    case ExitKind::Normal:
      if (m_config.onExit == OnExit::Stop) {
        decision.action = Decision::Action::Stop;
      } else if (m_lastRunStartup) {
        // A shell that closes as soon as it starts must not be started again in a tight loop.
        decision.wait = std::chrono::seconds(m_config.backoffFirstSeconds);
      }
      return decision;
    case ExitKind::EngineOrKilled:
      decision.action = Decision::Action::CheckEngine;
      return decision;
    default:
      return Failure(now, false);
  }
}

Decision Policy::OnChecked(CheckOutcome outcome, Time now) { return Failure(now, outcome == CheckOutcome::Failed); }

Decision Policy::Failure(Time now, bool longest) {
  ++m_failures;
  DropBefore(m_failureTimes, now - std::chrono::seconds(m_config.crashLoopWindowSeconds));
  m_failureTimes.push_back(now);
  Decision decision;
  decision.failure = true;
  decision.startupFailure = m_lastRunStartup;
  // crashLoopBegan is set only by the failure that reaches the count; the flag then stays until a
  // healthy run.
  if (!m_inCrashLoop && std::cmp_greater_equal(m_failureTimes.size(), m_config.crashLoopCount)) {
    m_inCrashLoop = true;
    decision.crashLoopBegan = true;
  }
  const std::int64_t longestWait = m_config.backoffMaxSeconds;
  std::int64_t wait = m_config.backoffFirstSeconds;
  // Doubling stops once the longest wait is reached. With first 5 s and longest 60 s, failures 1
  // to 5 wait 5, 10, 20, 40 and 60 s (80 capped by the min).
  for (int i = 1; i < m_failures && wait < longestWait; ++i) wait *= 2;
  if (longest || m_inCrashLoop) wait = longestWait;
  decision.wait = std::chrono::seconds(std::min(wait, longestWait));
  return decision;
}

int Policy::RestartsIn24Hours(Time now) {
  DropBefore(m_restartTimes, now - kDay);
  return static_cast<int>(m_restartTimes.size());
}

void HangWatch::OnWindowSeen(Time now) {
  if (m_windowSeen) return;
  m_windowSeen = true;
  m_lastAnswer = now;
}

void HangWatch::OnPing(bool answered, Time now) {
  m_responding = answered;
  if (answered) m_lastAnswer = now;
}

HangWatch::Verdict HangWatch::Check(Time now) const {
  if (!m_windowSeen) {
    // A zero start time means a shell without a window is never reported as NoWindow.
    return m_start.count() > 0 && now - m_startedAt >= m_start ? Verdict::NoWindow : Verdict::Fine;
  }
  // A zero hang time disables this. Otherwise the latest round must have gone unanswered and the
  // last answer be at least that old.
  if (m_hang.count() > 0 && !m_responding && now - m_lastAnswer >= m_hang) return Verdict::Hung;
  return Verdict::Fine;
}

std::int64_t DaysFromCivil(int year, int month, int day) {
  // Counts March-based years so that the leap day ends a year.
  const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yearOfEra = y - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // For 1970-01-01: y is 1969, era 4, yearOfEra 369, dayOfYear 306, dayOfEra 135080, and 4 ×
  // 146097 + 135080 − 719468 = 0.
  return era * 146097 + dayOfEra - 719468;
}

bool DailyRestart::Due(std::int64_t day, int minute) {
  if (!m_minute) return false;
  const std::int64_t now = day * 1440 + minute;
  const std::int64_t previous = m_previous;
  const bool first = !m_observed;
  m_observed = true;
  m_previous = now;
  if (first || now <= previous) return false;
  // The set minute of the current day or of the day before, whichever lies in (previous, now].
  for (std::int64_t candidateDay = day; candidateDay >= day - 1; --candidateDay) {
    const std::int64_t target = candidateDay * 1440 + *m_minute;
    // m_doneDay blocks a second restart for the same day after the clock went back and passed the
    // minute again.
    if (target > previous && target <= now && m_doneDay != candidateDay) {
      m_doneDay = candidateDay;
      return true;
    }
  }
  return false;
}

}  // namespace supervisor
