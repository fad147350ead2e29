/*
 * Tests text.cpp's conversions: a round trip through one-, two-, three- and four-byte UTF-8 forms,
 * replacement output for malformed bytes and lone surrogates, and ASCII-only case folding.
 */
#include "text.h"

#include <gtest/gtest.h>

namespace devengine {
namespace {

TEST(Text, RoundTripsAllPlanes) {
  const std::wstring wide = L"a\x00E9\x4E2D\xD83D\xDE00";
  const std::string utf8 = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";
  EXPECT_EQ(WideToUtf8(wide), utf8);
  EXPECT_EQ(Utf8ToWide(utf8), wide);
}

TEST(Text, ReplacesMalformedInput) {
  const std::pair<const char*, std::wstring> cases[] = {
      {"a\xC3", L"a\xFFFD"},                              // truncated sequence
      {"\xC0\xAF", L"\xFFFD\xFFFD"},                      // overlong slash
      {"\xED\xA0\x80", L"\xFFFD\xFFFD\xFFFD"},            // an encoded surrogate
      {"\xF4\x90\x80\x80", L"\xFFFD\xFFFD\xFFFD\xFFFD"},  // past U+10FFFF
      {"\xE4\xB8"
       "b",
       L"\xFFFD\xFFFD"
       L"b"},  // cut short by an ASCII byte
  };
  // Each rejected byte yields its own replacement, so a three-byte sequence cut short gives two of
  // them before the b.
  for (const auto& [bytes, expected] : cases) EXPECT_EQ(Utf8ToWide(bytes), expected) << bytes;
  EXPECT_EQ(WideToUtf8(std::wstring(1, wchar_t(0xD800)) + L"x"), "\xEF\xBF\xBDx");
}

TEST(Text, ComparesAsciiWithoutCase) {
  EXPECT_TRUE(ContainsNoCase("/js/JQuery.min.js", "jquery"));
  EXPECT_FALSE(ContainsNoCase("/js/app.js", "jquery"));
  // Bytes at or above 0x80 are left alone, so multibyte text survives lowering.
  EXPECT_EQ(ToLowerAscii("HREF=\xC3\x89"), "href=\xC3\x89");
}

}  // namespace
}  // namespace devengine
