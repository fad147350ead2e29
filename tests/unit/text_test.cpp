// UTF-8 and UTF-16 conversions: texts must survive the trip to the wide API intact.
#include <gtest/gtest.h>

#include "platform/text.h"

namespace {

TEST(Text, RoundTripsEveryPlane) {
  const struct {
    const char* utf8;
    std::wstring utf16;
  } cases[] = {
      {"", L""},
      {"FRONTPAGE.HTM", L"FRONTPAGE.HTM"},
      {"C:\\测试\\Zoë", L"C:\\\x6D4B\x8BD5\\Zo\x00EB"},
      {"运行时出错!", L"\x8FD0\x884C\x65F6\x51FA\x9519!"},
      {"\xF0\x9F\x98\x80", std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}},  // outside the BMP
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::Widen(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(platform::Narrow(c.utf16), c.utf8) << c.utf8;
  }
}

TEST(Text, MalformedInputBecomesReplacementCharacters) {
  const struct {
    std::string utf8;
    std::wstring utf16;
  } cases[] = {
      {"a\xFF"
       "b",
       L"a\xFFFD"
       L"b"},
      {"\xE6\xB5", L"\xFFFD\xFFFD"},            // cut short
      {"\xC0\xAF", L"\xFFFD\xFFFD"},            // overlong slash
      {"\xED\xA0\x80", L"\xFFFD\xFFFD\xFFFD"},  // an encoded surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(platform::Widen(c.utf8), c.utf16);
  EXPECT_EQ(platform::Narrow(std::wstring{wchar_t(0xD800), L'x'}), "\xEF\xBF\xBDx");
}

}  // namespace
