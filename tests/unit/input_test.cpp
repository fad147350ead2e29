// Cracking window-message parameters into what the engine takes with input events.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/text.h"
#include "webview/input.h"
#include "webview/jquery.h"
#include "webview/page_text.h"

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
// never between the two halves of a surrogate pair; a prompt's default is cut without it.
TEST(DisplayText, CutsLongPageTextsForTheBox) {
  const auto display = [](const std::string& utf8) { return webview::DisplayText(platform::Widen(utf8).c_str()); };
  EXPECT_EQ(display("Tom & Jerry && co"), L"Tom & Jerry && co");
  EXPECT_EQ(webview::DisplayText(nullptr), L"");
  EXPECT_EQ(display(std::string(webview::kDisplayLimit, 'a')).size(), webview::kDisplayLimit);
  EXPECT_EQ(display(std::string(1 << 20, 'b')), std::wstring(webview::kDisplayLimit, L'b') + L"\u2026");
  // "𝄞" (four UTF-8 bytes, two UTF-16 units) straddling the limit goes whole.
  const std::string straddling = std::string(webview::kDisplayLimit - 1, 'c') + "\xF0\x9D\x84\x9E";
  EXPECT_EQ(display(straddling), std::wstring(webview::kDisplayLimit - 1, L'c') + L"\u2026");
  EXPECT_EQ(webview::CutText(platform::Widen(straddling).c_str()), std::wstring(webview::kDisplayLimit - 1, L'c'));
  EXPECT_EQ(webview::CutText(platform::Widen("42").c_str()), L"42");
}

// Only as much of a page text is read as the box shows: the text need not end within reach.
TEST(DisplayText, ReadsNoFurtherThanTheLimit) {
  // The limit's worth of units and one more, then no terminating zero: a read past it is a
  // fault that the sanitizer build reports.
  std::vector<wchar_t> unterminated(webview::kDisplayLimit + 1, L'd');
  EXPECT_EQ(webview::DisplayText(unterminated.data()), std::wstring(webview::kDisplayLimit, L'd') + L"\u2026");
  EXPECT_EQ(webview::CutText(unterminated.data()), std::wstring(webview::kDisplayLimit, L'd'));
}

// The engine's rectangles (paint, caret) stay inside the view whatever their values.
TEST(ClipToClient, EdgesNeverOverflowAndStayInTheClientArea) {
  const struct {
    int x, y, w, h;
    webview::Area area;
  } cases[] = {
      {10, 20, 2, 16, {10, 20, 12, 36}},
      {-5, -5, 10, 10, {0, 0, 5, 5}},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX, {100, 50, 100, 50}},
      {INT_MIN, INT_MIN, INT_MIN, INT_MIN, {0, 0, 0, 0}},
      {50, 20, INT_MAX, INT_MAX, {50, 20, 100, 50}},
      {90, 40, -100, -100, {90, 40, 0, 0}},
  };
  for (const auto& c : cases) {
    const webview::Area a = webview::ClipToClient(c.x, c.y, c.w, c.h, 100, 50);
    EXPECT_EQ(std::vector<int>({a.left, a.top, a.right, a.bottom}),
              std::vector<int>({c.area.left, c.area.top, c.area.right, c.area.bottom}))
        << c.x << "," << c.y << " " << c.w << "x" << c.h;
  }
}

}  // namespace
