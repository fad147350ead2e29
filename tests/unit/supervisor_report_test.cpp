// What the supervisor writes: the heartbeat document read back field by field, the SHA-256 of the engine, the log line
// and the dumps kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/json.h"
#include "supervisor/heartbeat.h"
#include "supervisor/log_text.h"
#include "supervisor/sha256.h"

namespace supervisor {
namespace {

using platform::JsonValue;
using platform::ParseJson;

TEST(HeartbeatTest, EveryFieldReadsBack) {
  Heartbeat beat;
  beat.time = FormatUtc(2026, 12, 13, 6, 21, 34);
  beat.supervisorPid = 4242;
  beat.state = "running";
  beat.shellPid = 77;
  beat.shellStarted = "2026-12-13T06:00:00Z";
  beat.responding = true;
  beat.restarts24h = 3;
  beat.lastExit = LastExit{0xC0000005, "crash", "2026-12-13T05:59:58Z"};
  beat.engine = {"C:\\Kiosk\\node.dll", 876032, std::string(64, 'a'), "1.2.3.4"};
  beat.version = "6.0.0.0";
  const auto doc = ParseJson(HeartbeatJson(beat));
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->Find("time")->text, "2026-12-13T06:21:34Z");
  EXPECT_EQ(doc->Find("supervisor_pid")->Integer(), std::optional<std::int64_t>(4242));
  EXPECT_EQ(doc->Find("state")->text, "running");
  EXPECT_EQ(doc->Find("shell_pid")->Integer(), std::optional<std::int64_t>(77));
  EXPECT_EQ(doc->Find("shell_started")->text, "2026-12-13T06:00:00Z");
  EXPECT_TRUE(doc->Find("responding")->boolean);
  EXPECT_EQ(doc->Find("restarts_24h")->Integer(), std::optional<std::int64_t>(3));
  const JsonValue* last = doc->Find("last_exit");
  EXPECT_EQ(last->Find("code")->text, "0xC0000005");
  EXPECT_EQ(last->Find("number")->Integer(), std::optional<std::int64_t>(3221225477));
  EXPECT_EQ(last->Find("kind")->text, "crash");
  EXPECT_EQ(last->Find("time")->text, "2026-12-13T05:59:58Z");
  const JsonValue* engine = doc->Find("engine");
  EXPECT_EQ(engine->Find("path")->text, "C:\\Kiosk\\node.dll");
  EXPECT_EQ(engine->Find("size")->Integer(), std::optional<std::int64_t>(876032));
  EXPECT_EQ(engine->Find("sha256")->text, std::string(64, 'a'));
  EXPECT_EQ(engine->Find("file_version")->text, "1.2.3.4");
  EXPECT_EQ(doc->Find("version")->text, "6.0.0.0");
}

TEST(HeartbeatTest, AbsentValuesAreNull) {
  Heartbeat beat;
  beat.state = "backing_off";
  const auto doc = ParseJson(HeartbeatJson(beat));
  ASSERT_TRUE(doc);
  for (const char* key : {"shell_pid", "shell_started", "last_exit"}) {
    EXPECT_EQ(doc->Find(key)->type, JsonValue::Type::Null) << key;
  }
  for (const char* key : {"size", "sha256", "file_version"}) {
    EXPECT_EQ(doc->Find("engine")->Find(key)->type, JsonValue::Type::Null) << key;
  }
  EXPECT_FALSE(doc->Find("responding")->boolean);
}

TEST(HeartbeatTest, FormatsCodesAndTimes) {
  EXPECT_EQ(HexCode(0), "0x00000000");
  EXPECT_EQ(HexCode(0xFFFFFFFF), "0xFFFFFFFF");
  EXPECT_EQ(HexCode(0xC0000005), "0xC0000005");
  EXPECT_EQ(FormatUtc(2027, 1, 2, 3, 4, 5), "2027-01-02T03:04:05Z");
}

TEST(Sha256Test, KnownDigests) {
  struct Case {
    std::string input;
    const char* digest;
  };
  const std::vector<Case> cases = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases) {
    Sha256 hash;
    // Fed in uneven pieces, as the file reader does.
    for (std::size_t at = 0; at < c.input.size(); at += 6007) hash.Add(std::string_view(c.input).substr(at, 6007));
    EXPECT_EQ(hash.HexDigest(), c.digest) << c.input.size();
  }
}

TEST(LogTextTest, OneLinePerEvent) {
  EXPECT_EQ(LogLine("2026-12-13T06:21:34Z", "shell_started", "pid=5"), "2026-12-13T06:21:34Z shell_started pid=5\r\n");
  EXPECT_EQ(LogLine("T", "e", "a\r\nb\nc"), "T e a  b c\r\n");
  EXPECT_EQ(LogLine("T", "e", ""), "T e\r\n");
}

TEST(LogTextTest, KeepsTheNewestDumps) {
  const std::vector<std::string> names = {DumpName(2026, 12, 13, 6, 0, 0, 9), DumpName(2026, 1, 2, 3, 4, 5, 1234),
                                          DumpName(2026, 12, 13, 5, 59, 59, 10), DumpName(2025, 12, 31, 23, 0, 0, 3)};
  EXPECT_EQ(names[1], "Tarnivo-20260102-030405-1234.dmp");
  EXPECT_EQ(DumpsToDelete(names, 2), (std::vector<std::string>{names[3], names[1]}));
  EXPECT_TRUE(DumpsToDelete(names, 4).empty());
  EXPECT_EQ(DumpsToDelete(names, 0).size(), 4U);
}

TEST(CheckSummaryTest, NamesTheChecksThatFailed) {
  const std::string document =
      "{\"folder\": \"C:\\\\Kiosk\", \"result\": \"FAIL\", \"checks\": [\n"
      "  {\"name\": \"engine\", \"result\": \"FAIL\", \"detail\": \"node.dll is a 64-bit build\"},\n"
      "  {\"name\": \"start page\", \"result\": \"PASS\", \"detail\": \"\"},\n"
      "  {\"name\": \"exports\", \"result\": \"FAIL\", \"detail\": \"wkeInitializeEx\"}\n]}\n";
  EXPECT_EQ(CheckSummary(document), "FAIL; engine: node.dll is a 64-bit build; exports: wkeInitializeEx");
  EXPECT_EQ(CheckSummary("{\"result\":\"failed\",\"summary\":\"no engine\"}"), "no engine");
  EXPECT_EQ(CheckSummary("plain\r\ntext\n"), "plain  text");
  EXPECT_LE(CheckSummary(std::string(500, 'x') + "\xE4\xB8\xAD").size(), 403U);
  const std::string cut = CheckSummary(std::string(399, 'x') + "\xE4\xB8\xAD");
  EXPECT_EQ(cut, std::string(399, 'x') + "...");
}

}  // namespace
}  // namespace supervisor
