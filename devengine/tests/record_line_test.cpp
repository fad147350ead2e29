/*
 * Checks the line RecordLine builds: the name, then one space-separated token per argument call,
 * returned by Str. Text is quoted and escaped by QuoteForRecord, wide text is converted to UTF-8,
 * and bytes are written as lower-case hex.
 */
#include "record_line.h"

#include <gtest/gtest.h>

namespace devengine {
namespace {

TEST(RecordLine, FormatsEachKindOfArgument) {
  EXPECT_EQ(RecordLine("wkeResize").Word("v1").Int(152).Int(-128).Str(), "wkeResize v1 152 -128");
  EXPECT_EQ(RecordLine("x").Unsigned(4294967295u).Bool(true).Bool(false).Str(), "x 4294967295 1 0");
  EXPECT_EQ(RecordLine("x").Pointer(nullptr).Str(), "x 0x00000000");
  // Pointers print as 0x with eight upper-case hex digits, zero-padded.
  EXPECT_EQ(RecordLine("x").Pointer(reinterpret_cast<void*>(0x1234ABCD)).Str(), "x 0x1234ABCD");
  EXPECT_EQ(RecordLine("x").Pointer(reinterpret_cast<void*>(0x10)).Str(), "x 0x00000010");
}

TEST(RecordLine, QuotesAndEscapesText) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\dir\\A.HTM", "\"C:\\\\dir\\\\A.HTM\""}, {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"a\nb\rc\td", "\"a\\nb\\rc\\td\""},          {"\x01\x1F\x7F", "\"\\x01\\x1f\\x7f\""},
      {"\xE4\xB8\xAD", "\"\xE4\xB8\xAD\""},         {"", "\"\""},
  };
  for (const auto& [text, quoted] : cases) EXPECT_EQ(QuoteForRecord(text), quoted) << text;
}

TEST(RecordLine, WritesWideTextAsUtf8) {
  EXPECT_EQ(RecordLine("x").Wide(nullptr).Str(), "x null");
  EXPECT_EQ(RecordLine("x").Wide(L"a\x4E2D\xD83D\xDE00").Str(), "x \"a\xE4\xB8\xAD\xF0\x9F\x98\x80\"");
  // A counted string need not be terminated and may hold NUL characters.
  const wchar_t text[] = {L'a', L'b', L'c', L'd'};
  EXPECT_EQ(RecordLine("x").Wide(text, 3).Str(), "x \"abc\"");
  // The count, not a terminator, bounds the text, so an embedded NUL is kept and written as \x00.
  EXPECT_EQ(RecordLine("x").Wide(L"a\0b", 3).Str(), "x \"a\\x00b\"");
}

TEST(RecordLine, WritesBytesAsLowerCaseHex) {
  const unsigned char bytes[] = {0x00, 0x04, 0xAB, 0xFF};
  EXPECT_EQ(RecordLine("x").Hex(bytes, sizeof(bytes)).Str(), "x 0004abff");
  // A null byte pointer prints null whatever the count.
  EXPECT_EQ(RecordLine("x").Hex(nullptr, 212).Str(), "x null");
}

}  // namespace
}  // namespace devengine
