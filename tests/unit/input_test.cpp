// Cracking window-message parameters into what the engine takes with input events.
#include <gtest/gtest.h>

#include "webview/input.h"
#include "webview/jquery.h"

namespace {

TEST(InputFlags, KeyFlagsMarkRepeatAndExtendedKeys) {
  const struct {
    uint32_t lParam;
    unsigned flags;
  } cases[] = {
      {0x003F0001u, 0},       // F5, first press
      {0x403F0001u, 0x4000},  // F5 held: auto-repeat
      {0x01480001u, 0x0100},  // up arrow on the extended block
      {0x41480001u, 0x4100},  // held extended key
      {0xC03F0001u, 0x4000},  // key-up of a key that was down
      {0x20000000u, 0},       // context code (Alt) is not a flag of its own
  };
  for (const auto& c : cases) EXPECT_EQ(webview::KeyFlags(c.lParam), c.flags) << std::hex << c.lParam;
}

TEST(InputFlags, MouseFlagsFollowTheKeyState) {
  const struct {
    uint32_t keyState;
    unsigned flags;
  } cases[] = {
      {0x0000, 0},    {0x0001, 0x01}, {0x0002, 0x02}, {0x0004, 0x04},
      {0x0008, 0x08}, {0x0010, 0x10}, {0x001F, 0x1F}, {0x0020, 0},  // the first X button has no engine flag
      {0x0069, 0x09},                                               // left + Ctrl, X buttons dropped
  };
  for (const auto& c : cases) EXPECT_EQ(webview::MouseFlags(c.keyState), c.flags) << std::hex << c.keyState;
}

TEST(InputFlags, CoordinatesAreSigned16Bit) {
  EXPECT_EQ(webview::LowCoordinate(0x00980046u), 70);
  EXPECT_EQ(webview::HighCoordinate(0x00980046u), 152);
  // A captured mouse left of or above the window reports negative client coordinates.
  EXPECT_EQ(webview::LowCoordinate(0xFFF6FFFBu), -5);
  EXPECT_EQ(webview::HighCoordinate(0xFFF6FFFBu), -10);
  EXPECT_EQ(webview::LowCoordinate(0x00007FFFu), 32767);
  EXPECT_EQ(webview::LowCoordinate(0x00008000u), -32768);
}

TEST(JqueryCheck, OnlyAjQueryFunctionCounts) {
  EXPECT_TRUE(webview::ShowsJquery("function(e,t){return new w.fn.init(e,t)}"));
  EXPECT_TRUE(webview::ShowsJquery("function (a, b) { return new jQuery.fn.init(a, b); }"));
  EXPECT_FALSE(webview::ShowsJquery("err"));
  EXPECT_FALSE(webview::ShowsJquery("undefined"));
  EXPECT_FALSE(webview::ShowsJquery(""));
  EXPECT_FALSE(webview::ShowsJquery("function(){return new w.FN.INIT()}"));  // case matters
}

}  // namespace

#include "webview/page_text.h"

namespace {

// A page text in a box: short ones as they are, long ones cut to the limit with an ellipsis,
// never between the two halves of a surrogate pair.
TEST(DisplayText, CutsLongPageTextsForTheBox) {
  const std::string tomAndJerry = "Tom & Jerry && co";
  EXPECT_EQ(webview::DisplayText(tomAndJerry), L"Tom & Jerry && co");
  const std::string exact(webview::kDisplayLimit, 'a');
  EXPECT_EQ(webview::DisplayText(exact).size(), webview::kDisplayLimit);
  const std::wstring cut = webview::DisplayText(std::string(1 << 20, 'b'));
  EXPECT_EQ(cut, std::wstring(webview::kDisplayLimit, L'b') + L"\u2026");
  // "𝄞" (four UTF-8 bytes, two UTF-16 units) straddling the limit goes whole.
  const std::wstring pair = webview::DisplayText(std::string(webview::kDisplayLimit - 1, 'c') + "\xF0\x9D\x84\x9E");
  EXPECT_EQ(pair, std::wstring(webview::kDisplayLimit - 1, L'c') + L"\u2026");
}

}  // namespace
