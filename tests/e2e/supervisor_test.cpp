// The supervisor and the shell together under Wine: what brings the shell back, what does
// not, and what the operator can read afterwards.

#include <gtest/gtest.h>

#include <regex>

#include "harness.h"
#include "supervisor_support.h"

namespace e2e {
namespace {

using platform::JsonValue;
using std::chrono::milliseconds;
using std::chrono::seconds;
using std::chrono::steady_clock;

std::optional<std::int64_t> Integer(const JsonValue& object, std::string_view key) {
  const JsonValue* member = object.Find(key);
  return member != nullptr ? member->Integer() : std::nullopt;
}

bool IsNull(const JsonValue& object, std::string_view key) {
  const JsonValue* member = object.Find(key);
  return member != nullptr && member->type == JsonValue::Type::Null;
}

bool IsUtcTime(const std::string& text) {
  return std::regex_match(text, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)"));
}

const JsonValue* LastExit(const JsonValue& beat) {
  const JsonValue* last = beat.Find("last_exit");
  return last != nullptr && last->type == JsonValue::Type::Object ? last : nullptr;
}

std::uint64_t FileSize(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// The waits the log gives for the restarts, in order ("restart_scheduled wait=N ...").
std::vector<int> ScheduledWaits(const SupervisorRun& run) {
  std::vector<int> waits;
  const std::regex wait(R"(restart_scheduled wait=(\d+))");
  for (const std::string& line : run.LogEvents("restart_scheduled")) {
    std::smatch match;
    if (std::regex_search(line, match, wait)) waits.push_back(std::stoi(match[1]));
  }
  return waits;
}

// The heartbeat checked field by field through a crash and the restart after it: running,
// then backing off with the crash as the last exit, then running again with one restart.
TEST(SupervisorTest, CrashIsRestartedAndTheHeartbeatSaysSo) {
  const AppFolder folder = SupervisorFolder("backoff_first_seconds = 2\r\n");
  const SupervisorRun run = SupervisorRun::Start(folder);
  const std::optional<ShellInstance> first = run.WaitForShell();
  ASSERT_TRUE(first) << "no shell started";

  const auto running = run.WaitForHeartbeat([&](const JsonValue& beat) {
    return Text(beat, "state") == "running" && Integer(beat, "shell_pid") == first->pid;
  });
  ASSERT_TRUE(running);
  const JsonValue& beat = *running;
  EXPECT_TRUE(IsUtcTime(Text(beat, "time"))) << Text(beat, "time");
  EXPECT_EQ(Integer(beat, "supervisor_pid"), run.Process().Id());
  EXPECT_TRUE(IsUtcTime(Text(beat, "shell_started")));
  EXPECT_TRUE(beat.Find("responding")->boolean);
  EXPECT_EQ(Integer(beat, "restarts_24h"), 0);
  EXPECT_TRUE(IsNull(beat, "last_exit"));
  const JsonValue* engine = beat.Find("engine");
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(Text(*engine, "path"), Narrow(folder.File(L"node.dll")));
  EXPECT_EQ(Integer(*engine, "size"), static_cast<std::int64_t>(FileSize(folder.File(L"node.dll"))));
  EXPECT_TRUE(std::regex_match(Text(*engine, "sha256"), std::regex("[0-9a-f]{64}")));
  EXPECT_TRUE(IsNull(*engine, "file_version"));  // the development engine has no version block
  EXPECT_EQ(Text(beat, "version"), "6.0.0.0");

  ASSERT_TRUE(TriggerEngineFault(*first, folder.File(L"record.txt"), "crash"));
  const auto crashedAt = steady_clock::now();
  const auto backingOff = run.WaitForHeartbeat([](const JsonValue& b) { return LastExit(b) != nullptr; });
  ASSERT_TRUE(backingOff && LastExit(*backingOff));
  const JsonValue& last = *LastExit(*backingOff);
  EXPECT_EQ(Text(last, "kind"), "crash");
  EXPECT_EQ(Text(last, "code"), "0xC0000005");
  EXPECT_EQ(Integer(last, "number"), 0xC0000005LL);
  EXPECT_TRUE(IsUtcTime(Text(last, "time")));
  EXPECT_EQ(Text(*backingOff, "state"), "backing_off");
  EXPECT_TRUE(IsNull(*backingOff, "shell_pid"));
  EXPECT_TRUE(IsNull(*backingOff, "shell_started"));

  const std::optional<ShellInstance> second = run.WaitForShell(first->pid, seconds(2 + 15));
  ASSERT_TRUE(second) << "not restarted";
  EXPECT_GE(steady_clock::now() - crashedAt, milliseconds(1500)) << "restarted before the back-off";
  const auto again = run.WaitForHeartbeat(
      [&](const JsonValue& b) { return Text(b, "state") == "running" && Integer(b, "shell_pid") == second->pid; });
  ASSERT_TRUE(again);
  EXPECT_EQ(Integer(*again, "restarts_24h"), 1);
  ASSERT_TRUE(LastExit(*again));
  EXPECT_EQ(Text(*LastExit(*again), "kind"), "crash");

  const std::vector<std::string> failed = run.LogEvents("shell_failed");
  ASSERT_EQ(failed.size(), 1U);
  EXPECT_NE(failed[0].find("event=1003 pid=" + std::to_string(first->pid) + " code=0xC0000005 kind=crash"),
            std::string::npos)
      << failed[0];
  EXPECT_EQ(run.LogEvents("shell_started").size(), 2U);
}

// Five crashes in a row: each wait doubles, 2, 4, 8, 16, 32 s, and the shell is never started
// before its wait is over.
TEST(SupervisorTest, CrashesInARowDoubleTheWait) {
  const AppFolder folder = SupervisorFolder("backoff_first_seconds = 2\r\ncrash_loop_count = 10\r\n");
  const SupervisorRun run = SupervisorRun::Start(folder);
  DWORD previous = 0;
  for (int crash = 0; crash < 5; ++crash) {
    SCOPED_TRACE("crash " + std::to_string(crash + 1));
    const auto before = steady_clock::now();
    const std::optional<ShellInstance> shell = run.WaitForShell(previous, seconds(40));
    ASSERT_TRUE(shell);
    if (crash > 0) {
      const int wait = 2 << (crash - 1);
      EXPECT_GE(steady_clock::now() - before, milliseconds(wait * 1000 - 500));
    }
    ASSERT_TRUE(TriggerEngineFault(*shell, folder.File(L"record.txt"), "crash"));
    ASSERT_TRUE(run.WaitForLogEvents("restart_scheduled", static_cast<size_t>(crash + 1)));
    previous = shell->pid;
  }
  EXPECT_EQ(ScheduledWaits(run), (std::vector<int>{2, 4, 8, 16, 32}));
  EXPECT_TRUE(run.LogEvents("crash_loop").empty());
}

// A busy loop inside an engine call: the shell stops answering, is dumped, ended and started
// again within hang_seconds + 10 s. (Ping rounds start every 5 s and each waits 5 s for an
// answer, so with hang_seconds a multiple of 5 the hang is seen within hang_seconds of its start.)
TEST(SupervisorTest, HungShellIsDumpedEndedAndRestarted) {
  const AppFolder folder = SupervisorFolder("backoff_first_seconds = 1\r\nhang_seconds = 10\r\n");
  const SupervisorRun run = SupervisorRun::Start(folder);
  const std::optional<ShellInstance> first = run.WaitForShell();
  ASSERT_TRUE(first);
  ASSERT_TRUE(TriggerEngineFault(*first, folder.File(L"record.txt"), "hang"));
  const auto hungAt = steady_clock::now();

  const std::optional<ShellInstance> second = run.WaitForShell(first->pid, seconds(10 + 10));
  ASSERT_TRUE(second) << "not restarted within hang_seconds + 10 s";
  EXPECT_GE(steady_clock::now() - hungAt, seconds(5)) << "ended before hang_seconds";

  const std::vector<std::string> hung = run.LogEvents("shell_hung");
  ASSERT_EQ(hung.size(), 1U);
  EXPECT_NE(hung[0].find("event=1004 pid=" + std::to_string(first->pid) + " reason=not_responding dump="),
            std::string::npos)
      << hung[0];
  WIN32_FIND_DATAW found{};
  const platform::UniqueFind dumps(FindFirstFileW(run.StateFile(L"Tarnivo-*.dmp").c_str(), &found));
  ASSERT_TRUE(dumps) << "no dump in the state folder";
  const std::wstring dump = run.StateFile(found.cFileName);
  EXPECT_NE(hung[0].find(Narrow(dump)), std::string::npos);
  std::string signature(4, '\0');
  {
    const platform::UniqueHandle file(
        CreateFileW(dump.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    DWORD read = 0;
    ASSERT_TRUE(file && ReadFile(file.get(), signature.data(), 4, &read, nullptr) && read == 4);
  }
  EXPECT_EQ(signature, "MDMP");
  const auto beat = run.WaitForHeartbeat([](const JsonValue& b) { return LastExit(b) != nullptr; });
  ASSERT_TRUE(beat && LastExit(*beat));
  EXPECT_EQ(Text(*LastExit(*beat), "kind"), "hang");
}

// A page box keeps the shell's thread answering however long it is open: no hang.
TEST(SupervisorTest, PageBoxOpenLongerThanTheHangTimeIsNoHang) {
  const AppFolder folder = SupervisorFolder("hang_seconds = 3\r\n");
  const SupervisorRun run = SupervisorRun::Start(folder);
  const std::optional<ShellInstance> shell = run.WaitForShell();
  ASSERT_TRUE(shell);
  ASSERT_TRUE(SendEngineCommand(shell->pid, {"alert", "still here"}));
  const HWND box = WaitForMessageBox(shell->pid);
  ASSERT_NE(box, nullptr);

  // Four ping rounds with the box open: neither a hang report nor an end may come.
  const bool disturbed =
      WaitUntil([&] { return !run.LogEvents("shell_hung").empty() || run.Shells() != std::vector<DWORD>{shell->pid}; },
                seconds(3 + 13));
  EXPECT_FALSE(disturbed);
  EXPECT_TRUE(IsWindow(box));
  const auto beat = run.Heartbeat();
  ASSERT_TRUE(beat);
  EXPECT_TRUE(beat->Find("responding")->boolean);
  EXPECT_TRUE(IsNull(*beat, "last_exit"));
  ASSERT_TRUE(LeaveBox(box, Leave::OkButton));
}

// The engine slow to start: no window within start_seconds is a hang too.
TEST(SupervisorTest, ShellWithoutAWindowWithinTheStartTimeIsEndedAndRestarted) {
  const AppFolder folder = SupervisorFolder("backoff_first_seconds = 1\r\nstart_seconds = 3\r\n");
  const SupervisorRun run =
      SupervisorRun::Start(folder, {.environment = {{L"TARNIVO_ENGINE_START_DELAY_MS", L"30000"}}});
  ASSERT_TRUE(run.WaitForLogEvents("shell_hung", 1, seconds(20)));
  EXPECT_NE(run.LogEvents("shell_hung")[0].find("reason=no_window"), std::string::npos);
  EXPECT_TRUE(run.WaitForLogEvents("shell_started", 2, seconds(10))) << "not started again";
}

struct CloseCase : NamedCase {
  const char* ini;
  bool restarted;
};

class SupervisorCloseTest : public ::testing::TestWithParam<CloseCase> {};

// The close button ends the shell with exit code 0: started again by default, and supervision
// ends with it under on_exit = stop.
TEST_P(SupervisorCloseTest, CloseButton) {
  const AppFolder folder = SupervisorFolder(GetParam().ini);
  const SupervisorRun run = SupervisorRun::Start(folder);
  const std::optional<ShellInstance> first = run.WaitForShell();
  ASSERT_TRUE(first);
  ASSERT_TRUE(PostClick(ControlOf(first->window, ControlId::Close)));
  ASSERT_TRUE(run.WaitForLogEvents("shell_ended", 1));
  EXPECT_NE(run.LogEvents("shell_ended")[0].find("event=1002"), std::string::npos);
  if (GetParam().restarted) {
    EXPECT_TRUE(run.WaitForShell(first->pid, seconds(15)));
    EXPECT_FALSE(run.Process().HasExited());
  } else {
    EXPECT_EQ(run.Process().WaitForExit(), std::optional<DWORD>(0));
    EXPECT_TRUE(run.Shells().empty());
    ASSERT_EQ(run.LogEvents("supervisor_stopping").size(), 1U);
    EXPECT_NE(run.LogEvents("supervisor_stopping")[0].find("event=1007 on_exit=stop"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(OnExit, SupervisorCloseTest,
                         ::testing::Values(CloseCase{"Restart", "", true},
                                           CloseCase{"Stop", "on_exit = stop\r\n", false}),
                         ::testing::PrintToStringParamName());

TEST(SupervisorTest, StopCommandClosesTheShellAndEndsTheSupervisor) {
  const AppFolder folder = SupervisorFolder("");
  const SupervisorRun run = SupervisorRun::Start(folder);
  const std::optional<ShellInstance> shell = run.WaitForShell();
  ASSERT_TRUE(shell);
  const Program stop =
      Program::Start(folder, {.program = folder.File(L"TarnivoSupervisor.exe"), .arguments = L"/stop"});
  EXPECT_EQ(stop.WaitForExit(seconds(30)), std::optional<DWORD>(0));
  EXPECT_EQ(run.Process().WaitForExit(), std::optional<DWORD>(0));
  EXPECT_TRUE(WaitForWindowGone(shell->window));
  EXPECT_EQ(run.LogEvents("shell_started").size(), 1U) << "started again";
  const auto beat = run.Heartbeat();
  ASSERT_TRUE(beat);
  EXPECT_EQ(Text(*beat, "state"), "stopping");
}

TEST(SupervisorTest, SecondSupervisorEndsAtOnceWithCodeZero) {
  const AppFolder folder = SupervisorFolder("");
  const SupervisorRun run = SupervisorRun::Start(folder);
  const std::optional<ShellInstance> shell = run.WaitForShell();
  ASSERT_TRUE(shell);
  const Program second = Program::Start(folder, {.program = folder.File(L"TarnivoSupervisor.exe")});
  EXPECT_EQ(second.WaitForExit(), std::optional<DWORD>(0));
  EXPECT_EQ(run.LogEvents("already_running").size(), 1U);
  EXPECT_EQ(run.Shells(), std::vector<DWORD>{shell->pid});
  EXPECT_TRUE(ChildrenOf(second.Id()).empty());
}

TEST(SupervisorTest, UnknownArgumentGivesUsageAndExitCodeTwo) {
  const AppFolder folder = SupervisorFolder("");
  const Program program =
      Program::Start(folder, {.program = folder.File(L"TarnivoSupervisor.exe"), .arguments = L"/restart"});
  EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(2));
  EXPECT_TRUE(ChildrenOf(program.Id()).empty());
  const SupervisorRun reader = SupervisorRun::Start(folder);  // the log is in the same state folder
  ASSERT_EQ(reader.LogEvents("usage").size(), 1U);
  EXPECT_NE(reader.LogEvents("usage")[0].find("/restart"), std::string::npos);
}

// Mistakes in the ini are reported with file, line and key; the defaults stand in and the
// shell starts all the same.
TEST(SupervisorTest, ConfigurationErrorsAreReportedAndDefaultsUsed) {
  const AppFolder folder = SupervisorFolder("hang_secs = 5\r\nbackoff_first_seconds = soon\r\n");
  const SupervisorRun run = SupervisorRun::Start(folder);
  ASSERT_TRUE(run.WaitForShell());
  const std::vector<std::string> errors = run.LogEvents("config_error");
  ASSERT_EQ(errors.size(), 2U);
  const std::string ini = Narrow(folder.File(L"TarnivoSupervisor.ini"));
  EXPECT_NE(errors[0].find("event=1008 " + ini + ":3: hang_secs: unknown key"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find(ini + ":4: backoff_first_seconds: expected a whole number"), std::string::npos) << errors[1];
  // The default first wait (2 s) is what a crash now waits.
  const std::optional<ShellInstance> shell = run.WaitForShell();
  ASSERT_TRUE(TriggerEngineFault(*shell, folder.File(L"record.txt"), "crash"));
  ASSERT_TRUE(run.WaitForLogEvents("restart_scheduled", 1));
  EXPECT_EQ(ScheduledWaits(run), std::vector<int>{2});
}

// Exit code 1 from outside (a forced kill) with a sound engine: the check passes, and the shell
// is restarted with the back-off, never taken for a broken engine.
TEST(SupervisorTest, ForcedKillWithAPassingCheckIsRestartedWithBackOff) {
  const AppFolder folder = SupervisorFolder("backoff_first_seconds = 1\r\n");
  ASSERT_TRUE(CopyFileW(CheckerPath().c_str(), folder.File(L"TarnivoCheck.exe").c_str(), FALSE));
  const SupervisorRun run = SupervisorRun::Start(folder);
  const std::optional<ShellInstance> first = run.WaitForShell();
  ASSERT_TRUE(first);
  {
    const platform::UniqueHandle shell(OpenProcess(PROCESS_TERMINATE, FALSE, first->pid));
    ASSERT_TRUE(shell && TerminateProcess(shell.get(), 1));
  }
  EXPECT_TRUE(run.WaitForShell(first->pid, seconds(40)));
  ASSERT_EQ(run.LogEvents("engine_check_passed").size(), 1U) << "the check did not pass";
  EXPECT_NE(run.LogEvents("engine_check_passed")[0].find("exit code 0"), std::string::npos);
  EXPECT_TRUE(run.LogEvents("engine_check_failed").empty());
  EXPECT_EQ(ScheduledWaits(run), std::vector<int>{1});
}

// The same without an engine check beside the supervisor: logged as unchecked and restarted
// with the back-off all the same.
TEST(SupervisorTest, ForcedKillWithoutTheCheckIsRestartedWithBackOff) {
  const AppFolder folder = SupervisorFolder("backoff_first_seconds = 1\r\n");
  const SupervisorRun run = SupervisorRun::Start(folder);
  const std::optional<ShellInstance> first = run.WaitForShell();
  ASSERT_TRUE(first);
  {
    const platform::UniqueHandle shell(OpenProcess(PROCESS_TERMINATE, FALSE, first->pid));
    ASSERT_TRUE(shell && TerminateProcess(shell.get(), 1));
  }
  EXPECT_TRUE(run.WaitForShell(first->pid, seconds(15)));
  ASSERT_EQ(run.LogEvents("engine_check_unavailable").size(), 1U);
  EXPECT_NE(run.LogEvents("engine_check_unavailable")[0].find("TarnivoCheck.exe is missing"), std::string::npos);
  EXPECT_NE(run.LogEvents("shell_failed")[0].find("kind=engine_or_killed"), std::string::npos);
  EXPECT_EQ(ScheduledWaits(run), std::vector<int>{1});
}

void WriteFileOfSize(const std::wstring& path, char fill, size_t size) {
  const std::string text(size, fill);
  const platform::UniqueHandle file(
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  ASSERT_TRUE(file && WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr));
}

char FirstByteOf(const std::wstring& path) {
  const platform::UniqueHandle file(
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
  char first = '\0';
  DWORD read = 0;
  if (file) ReadFile(file.get(), &first, 1, &read, nullptr);
  return first;
}

// A log at its limit moves to supervisor.log.1, the older ones one place up, the oldest goes.
TEST(SupervisorTest, FullLogIsRotatedKeepingThreeOldOnes) {
  const AppFolder folder = SupervisorFolder("");
  ASSERT_TRUE(CreateDirectoryW(folder.File(L"state").c_str(), nullptr));
  const std::wstring log = folder.File(L"state\\supervisor.log");
  WriteFileOfSize(log, 'a', 1024 * 1024 - 10);
  WriteFileOfSize(log + L".1", 'b', 100);
  WriteFileOfSize(log + L".2", 'c', 100);
  WriteFileOfSize(log + L".3", 'd', 100);
  const SupervisorRun run = SupervisorRun::Start(folder);
  ASSERT_TRUE(run.WaitForLogEvents("shell_started", 1, seconds(20)));
  EXPECT_EQ(FirstByteOf(log + L".1"), 'a');
  EXPECT_EQ(FileSize(log + L".1"), 1024U * 1024U - 10U);
  EXPECT_EQ(FirstByteOf(log + L".2"), 'b');
  EXPECT_EQ(FirstByteOf(log + L".3"), 'c');
  EXPECT_EQ(GetFileAttributesW((log + L".4").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_LT(FileSize(log), 4096U);
  EXPECT_EQ(run.LogEvents("supervisor_started").size(), 1U);
}

bool CoversThePrimaryMonitor(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect.left <= 0 && rect.top <= 0 && rect.right >= GetSystemMetrics(SM_CXSCREEN) &&
         rect.bottom >= GetSystemMetrics(SM_CYSCREEN) && (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// A broken engine: the shell shows "DLL ERROR" and ends with exit code 1 once it is closed;
// the check fails, so the supervisor waits the longest back-off behind the out-of-service
// window instead of starting the shell again and again.
TEST(SupervisorTest, BrokenEngineWaitsTheLongestBackOffOutOfService) {
  const AppFolder folder = SupervisorFolder("backoff_first_seconds = 1\r\nbackoff_max_seconds = 60\r\n");
  folder.AddEngineVariant(L"wkeInitializeEx");
  ASSERT_TRUE(CopyFileW(CheckerPath().c_str(), folder.File(L"TarnivoCheck.exe").c_str(), FALSE));
  const SupervisorRun run = SupervisorRun::Start(folder);

  std::vector<DWORD> shells;
  ASSERT_TRUE(WaitUntil([&] { return !(shells = run.Shells()).empty(); }));
  const HWND box = WaitForMessageBox(shells[0], seconds(20));
  ASSERT_NE(box, nullptr) << "no DLL ERROR box";
  ASSERT_TRUE(LeaveBox(box, Leave::OkButton));  // as the person at the kiosk would

  ASSERT_TRUE(run.WaitForLogEvents("engine_check_failed", 1, seconds(20)));
  const std::string failed = run.LogEvents("engine_check_failed")[0];
  EXPECT_NE(failed.find("event=1006 exit code 1: "), std::string::npos) << failed;
  EXPECT_NE(failed.find("wkeInitializeEx"), std::string::npos) << failed;
  HWND cover = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    const std::vector<HWND> windows = VisibleWindowsOf(run.Process().Id(), L"TarnivoOutOfService");
    cover = windows.empty() ? nullptr : windows.front();
    return cover != nullptr;
  }));
  EXPECT_TRUE(CoversThePrimaryMonitor(cover));
  EXPECT_EQ(TextOf(cover), L"Tarnivo");
  // Closing it the way a keyboard would does nothing.
  PostMessageW(cover, WM_CLOSE, 0, 0);
  PostMessageW(cover, WM_SYSCOMMAND, SC_CLOSE, 0);
  // No tight loop: nothing is started during the next 8 s.
  EXPECT_FALSE(WaitUntil([&] { return !run.Shells().empty(); }, seconds(8)));
  EXPECT_TRUE(IsWindowVisible(cover));
  EXPECT_EQ(ScheduledWaits(run), std::vector<int>{60});
  const auto beat = run.WaitForHeartbeat([](const JsonValue& b) { return Text(b, "state") == "out_of_service"; });
  ASSERT_TRUE(beat && LastExit(*beat));
  EXPECT_EQ(Text(*LastExit(*beat), "kind"), "engine_or_killed");
  EXPECT_EQ(Text(*LastExit(*beat), "code"), "0x00000001");
}

}  // namespace
}  // namespace e2e
