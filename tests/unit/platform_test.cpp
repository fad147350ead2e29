// Pure platform rules: the run directory, geometry limits, centring, the fatal box's text.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/fatal_text.h"
#include "platform/props.h"
#include "platform/rundir.h"

namespace {

TEST(RunDirectory, IsEverythingBeforeTheLastBackslash) {
  const struct {
    const char* module;
    const char* directory;
  } cases[] = {
      {"D:\\Apps\\Kiosk\\shell.exe", "D:\\Apps\\Kiosk"},
      {"E:\\shell.exe", "E:"},
      {"shell.exe", ""},
      {"\\\\server\\share\\Tarnivo.exe", "\\\\server\\share"},
      {"C:\\测试\\Zoë\\Tarnivo.exe", "C:\\测试\\Zoë"},
      // 表 is 0xB1 0x6D in code page 936 but its UTF-8 form has no 0x5C byte; 乗 (0x81 0x5C in
      // code page 936) and 申 likewise: the cut is at the real separator.
      {"C:\\表乗\\申\\Tarnivo.exe", "C:\\表乗\\申"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::DirectoryOfPath(c.module), c.directory) << c.module;
}

TEST(RunDirectory, BareDriveGetsItsRootAsCurrentDirectory) {
  EXPECT_EQ(platform::CurrentDirectoryForm("E:"), "E:\\");
  EXPECT_EQ(platform::CurrentDirectoryForm("D:\\Apps"), "D:\\Apps");
  EXPECT_EQ(platform::CurrentDirectoryForm(""), "");
}

TEST(Geometry, WritesAreLimited) {
  const struct {
    long long value;
    int size;
    int position;
  } cases[] = {
      {0, 0, 0},
      {888, 888, 888},
      {-1, 0, -1},
      {32627, 32627, 32627},
      {32628, 32627, 32627},
      {32767, 32627, 32627},
      {-32627, 0, -32627},
      {-32628, 0, -32627},
      {4294967296LL, 32627, 32627},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::ClampSize(c.value), c.size) << c.value;
    EXPECT_EQ(platform::ClampPosition(c.value), c.position) << c.value;
  }
}

TEST(Geometry, CentringTruncatesTowardZero) {
  EXPECT_EQ(platform::CentredStart(1920, 1102), 409);
  EXPECT_EQ(platform::CentredStart(1080, 683), 198);
  EXPECT_EQ(platform::CentredStart(1024, 1102), -39);
  EXPECT_EQ(platform::CentredStart(1101, 1102), 0);
  EXPECT_EQ(platform::CentredStart(1100, 1102), -1);
}

// The fatal box's text as the fixed-room builder makes it.
template <typename Build>
std::string Built(Build build, size_t room = 512) {
  std::vector<char> buffer(room);
  platform::FixedText text(buffer.data(), buffer.size());
  build(text);
  return std::string(text.View());
}

TEST(FatalText, BuildsTheLinesThatArePresent) {
  const struct {
    std::optional<long> code;
    const char* message;
    const char* text;
  } cases[] = {
      {std::nullopt, "载入启动窗口失败", "运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n\r\nhere"},
      {5, "m", "运行时出错!\r\n\r\n错误代码：5\r\n\r\n错误信息：m\r\n\r\nhere"},
      {-2, "", "运行时出错!\r\n\r\n错误代码：-2\r\n\r\nhere"},
      {LONG_MIN, "", "运行时出错!\r\n\r\n错误代码：-2147483648\r\n\r\nhere"},
      {std::nullopt, "", "运行时出错!\r\n\r\nhere"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Built([&](platform::FixedText& t) { platform::BuildFatalText(t, c.code, c.message, "here"); }), c.text);
  }
  EXPECT_EQ(Built([](platform::FixedText& t) { platform::BuildFatalLocation(t, "platform/app.cpp", 10, ""); }),
            "位置：platform/app.cpp:10");
  EXPECT_EQ(Built([](platform::FixedText& t) { platform::BuildFatalLocation(t, "fatal.h", 28, "WEB"); }),
            "位置：fatal.h:28 (WEB)");
}

TEST(FatalText, AllocationMessageNamesTheSize) {
  const auto message = [](size_t bytes) {
    return Built([&](platform::FixedText& t) { platform::BuildAllocationFailureMessage(t, bytes); });
  };
  EXPECT_EQ(message(0), "分配 0 字节内存失败!");
  EXPECT_EQ(message(2147483647u), "分配 2147483647 字节内存失败!");
  EXPECT_EQ(message(SIZE_MAX), "分配 " + std::to_string(SIZE_MAX) + " 字节内存失败!");
}

// A text longer than the room is cut, never inside a character, and stays cut.
TEST(FatalText, FixedRoomCutsWholeCharacters) {
  // "运" is three bytes: 8 bytes of room hold 7, so two whole characters and no third.
  EXPECT_EQ(Built([](platform::FixedText& t) { t.Append("运行时出错"); }, 8), "运行");
  EXPECT_EQ(Built([](platform::FixedText& t) { t.Append("abc").Append("运行").Append("x"); }, 8), "abc运");
  EXPECT_EQ(Built([](platform::FixedText& t) { t.Append("abcdef").AppendNumber(123456); }, 8), "abcdef1");
  EXPECT_EQ(Built([](platform::FixedText& t) { t.Append("a"); }, 1), "");
}

}  // namespace
