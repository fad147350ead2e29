// The supervisor's decisions on a virtual clock: exit codes, back-off, crash loop, hang watch,
// daily restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "supervisor/policy.h"
#include "tests/shared/test_params.h"

namespace supervisor {
namespace {

using std::chrono::seconds;
using tests::NamedCase;

struct ClassifyCase : NamedCase {
  std::uint32_t code;
  bool endedAsHung;
  ExitKind kind;
};

class ClassifyTest : public ::testing::TestWithParam<ClassifyCase> {};

TEST_P(ClassifyTest, ReadsTheExitCode) {
  EXPECT_EQ(Classify(GetParam().code, GetParam().endedAsHung), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Codes, ClassifyTest,
                         ::testing::Values(ClassifyCase{"Zero", 0, false, ExitKind::Normal},
                                           ClassifyCase{"One", 1, false, ExitKind::EngineOrKilled},
                                           ClassifyCase{"MinusOne", 0xFFFFFFFF, false, ExitKind::Fatal},
                                           ClassifyCase{"AccessViolation", 0xC0000005, false, ExitKind::Crash},
                                           ClassifyCase{"StackOverflow", 0xC00000FD, false, ExitKind::Crash},
                                           ClassifyCase{"HeapCorruption", 0xC0000374, false, ExitKind::Crash},
                                           ClassifyCase{"Breakpoint", 0x80000003, false, ExitKind::Crash},
                                           ClassifyCase{"OtherCode", 42, false, ExitKind::Other},
                                           ClassifyCase{"HungWinsOverCode", 1460, true, ExitKind::Hang},
                                           ClassifyCase{"HungWinsOverZero", 0, true, ExitKind::Hang}),
                         ::testing::PrintToStringParamName());

TEST(KindNameTest, NamesEveryKindAsTheHeartbeatSpellsIt) {
  EXPECT_EQ(KindName(ExitKind::Normal), "normal");
  EXPECT_EQ(KindName(ExitKind::EngineOrKilled), "engine_or_killed");
  EXPECT_EQ(KindName(ExitKind::Fatal), "fatal");
  EXPECT_EQ(KindName(ExitKind::Crash), "crash");
  EXPECT_EQ(KindName(ExitKind::Hang), "hang");
  EXPECT_EQ(KindName(ExitKind::Other), "other");
}

// One run of the shell in a scenario: how long it ran, how it ended, and for exit code 1 what
// the engine check said; then what the policy must answer.
struct ShellRun {
  seconds ran;
  ExitKind kind;
  CheckOutcome check;
  Decision::Action action;
  seconds wait;
  bool crashLoopBegan;
};

struct ScenarioCase : NamedCase {
  Config config;
  std::vector<ShellRun> runs;
};

Config Settings(int crashLoopCount = 5, OnExit onExit = OnExit::Restart) {
  Config config;
  config.crashLoopCount = crashLoopCount;
  config.onExit = onExit;
  return config;
}

constexpr auto kRestart = Decision::Action::Restart;
constexpr auto kStop = Decision::Action::Stop;
constexpr auto kNone = CheckOutcome::Unavailable;

class ScenarioTest : public ::testing::TestWithParam<ScenarioCase> {};

// Each run starts when the previous wait is over; the clock is the test's own.
TEST_P(ScenarioTest, DecidesEachRestart) {
  Policy policy(GetParam().config);
  Time now{1000000};
  int index = 0;
  for (const ShellRun& run : GetParam().runs) {
    SCOPED_TRACE("run " + std::to_string(index++));
    policy.OnStarted(now);
    now += run.ran;
    Decision decision = policy.OnEnded(run.kind, now);
    if (run.kind == ExitKind::EngineOrKilled) {
      ASSERT_EQ(decision.action, Decision::Action::CheckEngine);
      decision = policy.OnChecked(run.check, now);
    }
    EXPECT_EQ(decision.action, run.action);
    EXPECT_EQ(decision.wait, run.wait);
    EXPECT_EQ(decision.crashLoopBegan, run.crashLoopBegan);
    now += decision.wait;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, ScenarioTest,
    ::testing::Values(
        ScenarioCase{"CrashesDoubleTheWaitUpToTheMaximum",
                     Settings(100),
                     {{seconds(70), ExitKind::Crash, kNone, kRestart, seconds(2), false},
                      {seconds(70), ExitKind::Crash, kNone, kRestart, seconds(4), false},
                      {seconds(70), ExitKind::Fatal, kNone, kRestart, seconds(8), false},
                      {seconds(70), ExitKind::Hang, kNone, kRestart, seconds(16), false},
                      {seconds(70), ExitKind::Other, kNone, kRestart, seconds(32), false},
                      {seconds(70), ExitKind::Crash, kNone, kRestart, seconds(64), false},
                      {seconds(70), ExitKind::Crash, kNone, kRestart, seconds(128), false},
                      {seconds(70), ExitKind::Crash, kNone, kRestart, seconds(256), false},
                      {seconds(70), ExitKind::Crash, kNone, kRestart, seconds(300), false},
                      {seconds(70), ExitKind::Crash, kNone, kRestart, seconds(300), false}}},
        ScenarioCase{"AHealthyRunResetsTheBackOff",
                     Settings(100),
                     {{seconds(5), ExitKind::Crash, kNone, kRestart, seconds(2), false},
                      {seconds(5), ExitKind::Crash, kNone, kRestart, seconds(4), false},
                      {seconds(600), ExitKind::Crash, kNone, kRestart, seconds(2), false},
                      {seconds(599), ExitKind::Crash, kNone, kRestart, seconds(4), false}}},
        ScenarioCase{"FiveFailuresInTheWindowAreACrashLoopReportedOnce",
                     Settings(5),
                     {{seconds(1), ExitKind::Crash, kNone, kRestart, seconds(2), false},
                      {seconds(1), ExitKind::Crash, kNone, kRestart, seconds(4), false},
                      {seconds(1), ExitKind::Crash, kNone, kRestart, seconds(8), false},
                      {seconds(1), ExitKind::Crash, kNone, kRestart, seconds(16), false},
                      {seconds(1), ExitKind::Crash, kNone, kRestart, seconds(300), true},
                      {seconds(1), ExitKind::Crash, kNone, kRestart, seconds(300), false},
                      {seconds(1), ExitKind::Crash, kNone, kRestart, seconds(300), false}}},
        ScenarioCase{"FailuresSpreadBeyondTheWindowAreNoCrashLoop",
                     Settings(3),
                     {{seconds(400), ExitKind::Crash, kNone, kRestart, seconds(2), false},
                      {seconds(400), ExitKind::Crash, kNone, kRestart, seconds(4), false},
                      {seconds(400), ExitKind::Crash, kNone, kRestart, seconds(8), false},
                      {seconds(400), ExitKind::Crash, kNone, kRestart, seconds(16), false}}},
        ScenarioCase{"AHealthyRunEndsTheCrashLoop",
                     Settings(2),
                     {{seconds(1), ExitKind::Crash, kNone, kRestart, seconds(2), false},
                      {seconds(1), ExitKind::Crash, kNone, kRestart, seconds(300), true},
                      {seconds(1000), ExitKind::Crash, kNone, kRestart, seconds(2), false},
                      {seconds(1), ExitKind::Crash, kNone, kRestart, seconds(300), true}}},
        ScenarioCase{"NormalExitRestartsAtOnceAndCountsNoFailure",
                     Settings(2),
                     {{seconds(90), ExitKind::Normal, kNone, kRestart, seconds(0), false},
                      {seconds(90), ExitKind::Normal, kNone, kRestart, seconds(0), false},
                      {seconds(90), ExitKind::Crash, kNone, kRestart, seconds(2), false}}},
        ScenarioCase{"NormalExitRightAfterTheStartWaitsTheFirstBackOff",
                     Settings(),
                     {{seconds(3), ExitKind::Normal, kNone, kRestart, seconds(2), false},
                      {seconds(3), ExitKind::Normal, kNone, kRestart, seconds(2), false}}},
        ScenarioCase{"NormalExitWithOnExitStopStops",
                     Settings(5, OnExit::Stop),
                     {{seconds(90), ExitKind::Normal, kNone, kStop, seconds(0), false}}},
        ScenarioCase{"OnExitStopStillRestartsAfterACrash",
                     Settings(5, OnExit::Stop),
                     {{seconds(90), ExitKind::Crash, kNone, kRestart, seconds(2), false}}},
        ScenarioCase{"FailedEngineCheckWaitsTheMaximum",
                     Settings(100),
                     {{seconds(1), ExitKind::EngineOrKilled, CheckOutcome::Failed, kRestart, seconds(300), false},
                      {seconds(1), ExitKind::EngineOrKilled, CheckOutcome::Failed, kRestart, seconds(300), false}}},
        ScenarioCase{
            "PassedOrMissingCheckIsAnOutsideKillWithBackOff",
            Settings(100),
            {{seconds(90), ExitKind::EngineOrKilled, CheckOutcome::Passed, kRestart, seconds(2), false},
             {seconds(90), ExitKind::EngineOrKilled, CheckOutcome::Unavailable, kRestart, seconds(4), false}}}),
    ::testing::PrintToStringParamName());

TEST(PolicyTest, StartupFailureIsAFailureWithinSixtySecondsOfTheStart) {
  Policy policy(Settings(100));
  policy.OnStarted(Time{0});
  EXPECT_TRUE(policy.OnEnded(ExitKind::Crash, Time{59999}).startupFailure);
  policy.OnStarted(Time{100000});
  EXPECT_FALSE(policy.OnEnded(ExitKind::Crash, Time{160000}).startupFailure);
}

TEST(PolicyTest, CountsRestartsOfTheLast24Hours) {
  Policy policy(Settings(100));
  const Time hour = std::chrono::hours(1);
  policy.OnStarted(Time{0});  // the first start is no restart
  EXPECT_EQ(policy.RestartsIn24Hours(Time{0}), 0);
  policy.OnStarted(hour);
  policy.OnStarted(hour * 2);
  EXPECT_EQ(policy.RestartsIn24Hours(hour * 3), 2);
  EXPECT_EQ(policy.RestartsIn24Hours(hour * 25 + Time{1}), 1);
  EXPECT_EQ(policy.RestartsIn24Hours(hour * 27), 0);
}

Config Watch(int hangSeconds, int startSeconds) {
  Config config;
  config.hangSeconds = hangSeconds;
  config.startSeconds = startSeconds;
  return config;
}

TEST(HangWatchTest, NoWindowWithinTheStartLimitIsAVerdict) {
  const HangWatch watch(Watch(30, 60), Time{0});
  EXPECT_EQ(watch.Check(seconds(59)), HangWatch::Verdict::Fine);
  EXPECT_EQ(watch.Check(seconds(60)), HangWatch::Verdict::NoWindow);
  const HangWatch off(Watch(30, 0), Time{0});
  EXPECT_EQ(off.Check(seconds(100000)), HangWatch::Verdict::Fine);
}

TEST(HangWatchTest, HungOnlyWhenNothingAnsweredForTheWholeHangTime) {
  HangWatch watch(Watch(30, 60), Time{0});
  watch.OnWindowSeen(seconds(2));
  watch.OnPing(true, seconds(5));
  watch.OnPing(false, seconds(10));
  EXPECT_FALSE(watch.Responding());
  EXPECT_EQ(watch.Check(seconds(34)), HangWatch::Verdict::Fine);
  // One answer in between starts the count again.
  watch.OnPing(true, seconds(20));
  watch.OnPing(false, seconds(45));
  EXPECT_EQ(watch.Check(seconds(49)), HangWatch::Verdict::Fine);
  watch.OnPing(false, seconds(50));
  EXPECT_EQ(watch.Check(seconds(50)), HangWatch::Verdict::Hung);
  // Long after the start, once a window came, the start limit no longer applies.
  EXPECT_NE(watch.Check(seconds(1000)), HangWatch::Verdict::NoWindow);
}

TEST(HangWatchTest, AnsweringAfterAGapIsNotAHang) {
  HangWatch watch(Watch(30, 60), Time{0});
  watch.OnWindowSeen(Time{0});
  watch.OnPing(false, seconds(25));
  watch.OnPing(true, seconds(35));
  EXPECT_TRUE(watch.Responding());
  EXPECT_EQ(watch.Check(seconds(40)), HangWatch::Verdict::Fine);
}

TEST(HangWatchTest, ZeroHangSecondsTurnsTheWatchOff) {
  HangWatch watch(Watch(0, 60), Time{0});
  watch.OnWindowSeen(Time{0});
  watch.OnPing(false, seconds(5));
  EXPECT_EQ(watch.Check(seconds(100000)), HangWatch::Verdict::Fine);
}

TEST(DaysFromCivilTest, CountsDaysAcrossLeapYears) {
  EXPECT_EQ(DaysFromCivil(1970, 1, 1), 0);
  EXPECT_EQ(DaysFromCivil(2000, 3, 1) - DaysFromCivil(2000, 2, 28), 2);
  EXPECT_EQ(DaysFromCivil(2100, 3, 1) - DaysFromCivil(2100, 2, 28), 1);
  EXPECT_EQ(DaysFromCivil(2027, 1, 1) - DaysFromCivil(2026, 12, 31), 1);
  EXPECT_EQ(DaysFromCivil(2026, 12, 13), 20800);
  EXPECT_EQ(DaysFromCivil(1969, 12, 31), -1);
}

// A sequence of local clock readings (day, minute) and whether each must restart.
struct DailyStep {
  std::int64_t day;
  int minute;
  bool due;
};

struct DailyCase : NamedCase {
  std::optional<int> setMinute;
  std::vector<DailyStep> steps;
};

class DailyRestartTest : public ::testing::TestWithParam<DailyCase> {};

TEST_P(DailyRestartTest, DueOncePerDayWhenTheClockPassesTheSetMinute) {
  DailyRestart daily(GetParam().setMinute);
  int index = 0;
  for (const DailyStep& step : GetParam().steps) {
    EXPECT_EQ(daily.Due(step.day, step.minute), step.due) << "step " << index;
    ++index;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, DailyRestartTest,
    ::testing::Values(
        DailyCase{"Off", std::nullopt, {{1, 0, false}, {1, 240, false}, {2, 240, false}}},
        DailyCase{"PassingTheMinuteEachDay",
                  240,
                  {{1, 238, false}, {1, 239, false}, {1, 240, true}, {1, 241, false}, {2, 239, false}, {2, 240, true}}},
        DailyCase{"StartedAfterTheMinuteWaitsForTomorrow", 240, {{1, 600, false}, {1, 601, false}, {2, 240, true}}},
        DailyCase{"AClockJumpOverTheMinuteStillRestarts", 150, {{1, 119, false}, {1, 181, true}}},
        DailyCase{"AClockMovedBackDoesNotRestartTwice",
                  150,
                  {{1, 149, false}, {1, 150, true}, {1, 90, false}, {1, 150, false}}},
        DailyCase{"MidnightAndTheDayAfter", 0, {{1, 1439, false}, {2, 0, true}, {2, 1, false}, {3, 0, true}}},
        DailyCase{"AsleepOverTheMinuteRestartsOnWaking", 240, {{1, 200, false}, {2, 100, true}, {2, 240, true}}}),
    ::testing::PrintToStringParamName());

}  // namespace
}  // namespace supervisor
