// What the engine draws reaches the screen inside the web view: the page with its link, and the
// engine's failure page when the start page is missing, which the program takes quietly.

#include <gtest/gtest.h>

#include <cstdio>

#include "expected_layout.h"
#include "harness.h"
#include "web_support.h"

namespace e2e {
namespace {

constexpr COLORREF kPageWhite = RGB(255, 255, 255);
// The development engine's background for a page that could not be loaded.
constexpr COLORREF kFailureRed = RGB(255, 226, 226);

// Points of the page's right half, clear of its text and footer, in screen pixels.
std::vector<POINT> BlankPoints(HWND web) {
  const RECT area = web::ClientOnScreen(web);
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  std::vector<POINT> points;
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      points.push_back({area.left + width * (12 + column * 2) / 20, area.top + height * (2 + row * 5) / 20});
    }
  }
  return points;
}

// Waits until every blank point shows the colour; the last differing pixel goes into `seen`.
bool WaitForBlankPointsIn(HWND web, COLORREF colour, COLORREF& seen) {
  return WaitUntil([&] {
    const ScreenCapture capture = ScreenCapture::Take(web::ClientOnScreen(web));
    for (const POINT& point : BlankPoints(web)) {
      seen = capture.At(point.x, point.y);
      if (seen != colour) {
        return false;
      }
    }
    return true;
  });
}

std::string Hex(COLORREF colour) {
  char text[16];
  std::snprintf(text, sizeof(text), "#%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
  return text;
}

TEST(WebViewScreenTest, ShowsThePageTheEngineDraws) {
  const Session session = Session::StartIn(web::FolderWithLinkedPages());
  ASSERT_EQ(session.WaitForLayout(SteadyLayout()), SteadyLayout());
  ASSERT_TRUE(web::WaitForTitle(session.Record(), web::kStartTitle));
  HWND web = session.Control(ControlId::Web);

  COLORREF seen = 0;
  EXPECT_TRUE(WaitForBlankPointsIn(web, kPageWhite, seen)) << "page background shows " << Hex(seen);
  EXPECT_TRUE(WaitUntil([&] { return web::FindLinkOnScreen(web).has_value(); })) << "no link text on the screen";
}

TEST(WebViewScreenTest, MissingStartPageShowsTheFailurePageWithoutABox) {
  const AppFolder folder = AppFolder::ForThisTest();
  folder.AddProgram();
  folder.AddEngine();
  const Session session = Session::StartIn(folder);
  ASSERT_EQ(session.WaitForLayout(SteadyLayout()), SteadyLayout());
  ASSERT_TRUE(session.Record().WaitFor([](const EngineCall& call) {
    const std::vector<std::string> words = Words(call.args);
    return call.name == "notify" && words.size() >= 4 && words[0] == "wkeOnLoadingFinish" && words[2] == "1";
  })) << "the engine never reported the failed load";
  HWND web = session.Control(ControlId::Web);

  COLORREF seen = 0;
  EXPECT_TRUE(WaitForBlankPointsIn(web, kFailureRed, seen)) << "page background shows " << Hex(seen);
  ASSERT_TRUE(web::Settle(session));
  EXPECT_TRUE(MessageBoxesOf(session.Process().Id()).empty());
  EXPECT_FALSE(session.Process().HasExited());
}

}  // namespace
}  // namespace e2e
