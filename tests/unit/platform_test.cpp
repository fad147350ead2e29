// Pure platform rules: the run directory, geometry limits, centring, the fatal box's text.
#include <gtest/gtest.h>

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

TEST(FatalText, BuildsTheLinesThatArePresent) {
  EXPECT_EQ(platform::BuildFatalText(std::nullopt, "载入启动窗口失败", "位置：app.cpp:10"),
            "运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n\r\n位置：app.cpp:10");
  EXPECT_EQ(platform::BuildFatalText(5, "m", "here"), "运行时出错!\r\n\r\n错误代码：5\r\n\r\n错误信息：m\r\n\r\nhere");
  EXPECT_EQ(platform::BuildFatalText(-2, "", "here"), "运行时出错!\r\n\r\n错误代码：-2\r\n\r\nhere");
  EXPECT_EQ(platform::BuildFatalText(std::nullopt, "", "here"), "运行时出错!\r\n\r\nhere");
}

TEST(FatalText, AllocationMessageNamesTheSize) {
  EXPECT_EQ(platform::AllocationFailureMessage(0), "分配 0 字节内存失败!");
  EXPECT_EQ(platform::AllocationFailureMessage(2147483647u), "分配 2147483647 字节内存失败!");
}

}  // namespace
