// The reader of TarnivoSupervisor.ini: every key, the defaults, and each kind of mistake
// reported with its line and key while the default stays.
#include <gtest/gtest.h>

#include <string>

#include "supervisor/config.h"
#include "tests/shared/test_params.h"

namespace supervisor {
namespace {

using tests::NamedCase;

TEST(ConfigTest, EmptyFileGivesEveryDefault) {
  const ConfigResult result = ParseConfig("");
  EXPECT_TRUE(result.issues.empty());
  const Config& c = result.config;
  EXPECT_EQ(c.onExit, OnExit::Restart);
  EXPECT_EQ(c.backoffFirstSeconds, 2);
  EXPECT_EQ(c.backoffMaxSeconds, 300);
  EXPECT_EQ(c.healthySeconds, 600);
  EXPECT_EQ(c.crashLoopCount, 5);
  EXPECT_EQ(c.crashLoopWindowSeconds, 600);
  EXPECT_EQ(c.hangSeconds, 30);
  EXPECT_EQ(c.startSeconds, 60);
  EXPECT_EQ(c.dumps, 3);
  EXPECT_FALSE(c.dailyRestartMinute);
  EXPECT_TRUE(c.outOfService);
  EXPECT_EQ(c.outOfServiceText, "Out of service");
  EXPECT_EQ(c.stateDir, "");
}

TEST(ConfigTest, ReadsEveryKeyWithBomCrLfCommentsAndQuotes) {
  const ConfigResult result = ParseConfig(
      "\xEF\xBB\xBF; kiosk 12\r\n"
      "[supervisor]\r\n"
      "on_exit = stop\r\n"
      "backoff_first_seconds=1\r\n"
      "  backoff_max_seconds =\t60  \r\n"
      "healthy_seconds = 120\r\n"
      "# a comment\r\n"
      "crash_loop_count = 3\r\n"
      "crash_loop_window_seconds = 90\r\n"
      "hang_seconds = 0\r\n"
      "start_seconds = 15\r\n"
      "dumps = 0\r\n"
      "daily_restart = 04:30\r\n"
      "out_of_service = off\r\n"
      "out_of_service_text = \"  Außer Betrieb · 暂停服务  \"\r\n"
      "state_dir = %PROGRAMDATA%\\Kiosk");
  EXPECT_TRUE(result.issues.empty()) << result.issues.front().message;
  const Config& c = result.config;
  EXPECT_EQ(c.onExit, OnExit::Stop);
  EXPECT_EQ(c.backoffFirstSeconds, 1);
  EXPECT_EQ(c.backoffMaxSeconds, 60);
  EXPECT_EQ(c.healthySeconds, 120);
  EXPECT_EQ(c.crashLoopCount, 3);
  EXPECT_EQ(c.crashLoopWindowSeconds, 90);
  EXPECT_EQ(c.hangSeconds, 0);
  EXPECT_EQ(c.startSeconds, 15);
  EXPECT_EQ(c.dumps, 0);
  EXPECT_EQ(c.dailyRestartMinute, std::optional<int>(270));
  EXPECT_FALSE(c.outOfService);
  EXPECT_EQ(c.outOfServiceText, "  Außer Betrieb · 暂停服务  ");
  EXPECT_EQ(c.stateDir, "%PROGRAMDATA%\\Kiosk");
}

struct IssueCase : NamedCase {
  const char* text;
  int line;
  const char* key;
};

class ConfigIssueTest : public ::testing::TestWithParam<IssueCase> {};

// Each mistake is reported once, at its line and key, and leaves the defaults in place
// (hang_seconds stays 30, the key the cases try to spoil where they can).
TEST_P(ConfigIssueTest, ReportsTheLineAndKeyAndKeepsTheDefault) {
  const ConfigResult result = ParseConfig(GetParam().text);
  ASSERT_EQ(result.issues.size(), 1U);
  EXPECT_EQ(result.issues[0].line, GetParam().line);
  EXPECT_EQ(result.issues[0].key, GetParam().key);
  EXPECT_EQ(result.config.hangSeconds, 30);
  EXPECT_EQ(result.config.onExit, OnExit::Restart);
  EXPECT_FALSE(result.config.dailyRestartMinute);
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, ConfigIssueTest,
    ::testing::Values(IssueCase{"UnknownKey", "[supervisor]\nhang_secs = 5\n", 2, "hang_secs"},
                      IssueCase{"NotANumber", "[supervisor]\n\nhang_seconds = five\n", 3, "hang_seconds"},
                      IssueCase{"NegativeNumber", "[supervisor]\nhang_seconds = -1\n", 2, "hang_seconds"},
                      IssueCase{"NumberTooLarge", "[supervisor]\nhang_seconds = 99999999999\n", 2, "hang_seconds"},
                      IssueCase{"OutOfRange", "[supervisor]\nhang_seconds = 3601\n", 2, "hang_seconds"},
                      IssueCase{"BadWord", "[supervisor]\non_exit = reboot\n", 2, "on_exit"},
                      IssueCase{"BadTime", "[supervisor]\ndaily_restart = 24:00\n", 2, "daily_restart"},
                      IssueCase{"TimeWithoutColon", "[supervisor]\ndaily_restart = 0430\n", 2, "daily_restart"},
                      IssueCase{"KeyOutsideTheSection", "hang_seconds = 5\n[supervisor]\n", 1, "hang_seconds"},
                      IssueCase{"OtherSectionIsIgnored", "[other]\nhang_seconds = 5\n", 1, ""},
                      IssueCase{"NoEquals", "[supervisor]\nhang_seconds 5\n", 2, ""},
                      IssueCase{"UnclosedSection", "[supervisor\nhang_seconds = 5\n", 1, ""},
                      IssueCase{"InvalidUtf8", "[supervisor]\nout_of_service_text = \xFF\xFE\n", 2, ""},
                      IssueCase{"GivenTwiceLaterWins", "[supervisor]\non_exit = stop\non_exit = restart\n", 3,
                                "on_exit"}),
    ::testing::PrintToStringParamName());

TEST(ConfigTest, MaximumBelowFirstWaitIsRaisedAndReported) {
  const ConfigResult result = ParseConfig("[supervisor]\nbackoff_first_seconds = 20\nbackoff_max_seconds = 10\n");
  ASSERT_EQ(result.issues.size(), 1U);
  EXPECT_EQ(result.issues[0].key, "backoff_max_seconds");
  EXPECT_EQ(result.config.backoffMaxSeconds, 20);
}

TEST(ConfigTest, OneBadLineSpoilsOnlyItself) {
  const ConfigResult result = ParseConfig("[supervisor]\nhang_seconds = x\nstart_seconds = 9\ndumps = 7\n");
  ASSERT_EQ(result.issues.size(), 1U);
  EXPECT_EQ(result.config.startSeconds, 9);
  EXPECT_EQ(result.config.dumps, 7);
}

TEST(ConfigTest, OversizedFileIsIgnoredWhole) {
  std::string text = "[supervisor]\nhang_seconds = 5\n";
  text += std::string(kMaxConfigBytes, ';');
  const ConfigResult result = ParseConfig(text);
  ASSERT_EQ(result.issues.size(), 1U);
  EXPECT_EQ(result.issues[0].line, 0);
  EXPECT_EQ(result.config.hangSeconds, 30);
}

TEST(ConfigTest, DescribesAnIssueWithFileLineAndKey) {
  EXPECT_EQ(DescribeIssue("C:\\Kiosk\\TarnivoSupervisor.ini", {4, "dumps", "bad"}),
            "C:\\Kiosk\\TarnivoSupervisor.ini:4: dumps: bad");
  EXPECT_EQ(DescribeIssue("a.ini", {0, "", "unreadable"}), "a.ini:0: unreadable");
}

TEST(ClockTimeTest, ReadsHoursAndMinutes) {
  EXPECT_EQ(ParseClockTime("00:00"), std::optional<int>(0));
  EXPECT_EQ(ParseClockTime("23:59"), std::optional<int>(1439));
  EXPECT_EQ(ParseClockTime("4:30"), std::nullopt);
  EXPECT_EQ(ParseClockTime("12:60"), std::nullopt);
  EXPECT_EQ(ParseClockTime("+1:00"), std::nullopt);
}

}  // namespace
}  // namespace supervisor
