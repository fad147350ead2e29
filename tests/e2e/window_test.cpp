// The main window as it is created and first shown: styles, first place and size, background.

#include <gtest/gtest.h>

#include <sstream>

#include "expected_layout.h"
#include "harness.h"

namespace e2e {
namespace {

constexpr COLORREF kBackground = RGB(96, 96, 96);

// Two reads in a row that agree. While the program starts, its thread takes no messages, so it
// cannot be asked to answer between two reads; no tick runs before it takes messages either.
std::optional<LayoutSnapshot> TakeAgreeingLayout(HWND window) {
  std::optional<LayoutSnapshot> previous = TakeLayout(window);
  for (int attempt = 0; previous && attempt < 20; ++attempt) {
    std::optional<LayoutSnapshot> current = TakeLayout(window);
    if (current == previous) {
      return current;
    }
    previous = current;
  }
  return std::nullopt;
}

TEST(WindowTest, IsAnUntitledFramelessPopupThatCanOnlyBeMinimized) {
  const Session session = Session::Start();
  HWND window = session.Window();
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  const LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);

  EXPECT_EQ(ClassNameOf(window), kMainWindowClass);
  EXPECT_EQ(TextOf(window), L"");
  EXPECT_NE(style & WS_POPUP, 0);
  EXPECT_NE(style & WS_MINIMIZEBOX, 0);
  EXPECT_EQ(style & WS_CAPTION, 0) << "neither a caption nor a border";
  EXPECT_EQ(style & WS_THICKFRAME, 0);
  EXPECT_EQ(style & WS_SYSMENU, 0);
  EXPECT_EQ(style & WS_MAXIMIZEBOX, 0);
  EXPECT_NE(exStyle & WS_EX_APPWINDOW, 0);
  EXPECT_EQ(exStyle & WS_EX_TOPMOST, 0);
  EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);

  // Without a frame the client area is the whole window.
  RECT outer{};
  RECT client{};
  POINT clientOrigin{0, 0};
  ASSERT_TRUE(GetWindowRect(window, &outer));
  ASSERT_TRUE(GetClientRect(window, &client));
  ASSERT_TRUE(ClientToScreen(window, &clientOrigin));
  EXPECT_EQ(client.right, outer.right - outer.left);
  EXPECT_EQ(client.bottom, outer.bottom - outer.top);
  EXPECT_EQ(clientOrigin.x, outer.left);
  EXPECT_EQ(clientOrigin.y, outer.top);
}

TEST(WindowTest, IsFirstSeenAtFiftyFiftyWithItsDesignLayout) {
  const AppFolder folder = AppFolder::Standard();
  const Program program = Program::Start(folder);
  const int centredLeft = (GetSystemMetrics(SM_CXSCREEN) - kDesignWidth) / 2;
  const int centredTop = (GetSystemMetrics(SM_CYSCREEN) - kDesignHeight) / 2;

  // Do-nothing messages posted to the GUI thread while the program starts queue up ahead of the
  // first timer tick, so the window keeps the state in which it was shown long enough for this
  // test to read it. Thread messages have no window and change nothing in the program.
  constexpr int kBacklog = 20000;
  int posted = 0;
  std::vector<LayoutSnapshot> hiddenStates;
  std::optional<LayoutSnapshot> firstVisible;
  WaitUntil(
      [&] {
        for (int i = 0; i < 100 && posted < kBacklog; ++i) {
          if (!PostThreadMessageW(program.MainThreadId(), WM_NULL, 0, 0)) {
            break;  // no message queue yet
          }
          ++posted;
        }
        HWND window = FindMainWindow(program.Id());
        const std::optional<LayoutSnapshot> layout = window ? TakeAgreeingLayout(window) : std::nullopt;
        if (!layout) {
          return program.HasExited();
        }
        if (!layout->visible) {
          if (hiddenStates.empty() || hiddenStates.back() != *layout) {
            hiddenStates.push_back(*layout);
          }
          return false;
        }
        firstVisible = layout;
        return true;
      },
      kDefaultTimeout, std::chrono::milliseconds(1));

  ASSERT_TRUE(firstVisible) << "the window never became visible";
  EXPECT_EQ(*firstVisible, DesignLayout(kStartLeft, kStartTop, true)) << "backlog posted: " << posted;
  // While hidden, the window is where it was created (centred), or on its way to 50, 50: left
  // is set before top.
  for (const LayoutSnapshot& hidden : hiddenStates) {
    EXPECT_TRUE(hidden == DesignLayout(centredLeft, centredTop, false) ||
                hidden == DesignLayout(kStartLeft, centredTop, false) ||
                hidden == DesignLayout(kStartLeft, kStartTop, false))
        << hidden;
  }
}

TEST(WindowTest, BareTopStripShowsTheBackgroundColour) {
  const Session session = Session::Start();
  ASSERT_EQ(session.WaitForLayout(SteadyLayout()), SteadyLayout());
  // Between `next` (ending at x 64) and `minimize` (starting at x 1656) nothing covers the strip.
  const RECT strip{kStartLeft + 2 * kButtonSize, kStartTop, kStartLeft + kLaidOutWidth - 2 * kButtonSize,
                   kStartTop + kStripHeight};
  std::string firstWrong;
  WaitUntil([&] {
    const ScreenCapture screen = ScreenCapture::Take(strip);
    for (int y = strip.top; y < strip.bottom; ++y) {
      for (int x = strip.left; x < strip.right; ++x) {
        const COLORREF colour = screen.At(x, y);
        if (colour != kBackground) {
          std::ostringstream out;
          out << "pixel (" << x << "," << y << ") is RGB(" << int{GetRValue(colour)} << "," << int{GetGValue(colour)}
              << "," << int{GetBValue(colour)} << ")";
          firstWrong = out.str();
          return false;
        }
      }
    }
    firstWrong.clear();
    return true;
  });
  EXPECT_EQ(firstWrong, "");
}

}  // namespace
}  // namespace e2e
