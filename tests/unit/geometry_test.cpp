// Geometry writes on real windows: a write that changes the rectangle reaches the window
// manager, one that would leave it exactly as it is does not.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/geometry.h"

namespace {

// Counts the position changes the system announces to a window: WM_WINDOWPOSCHANGING comes
// with every SetWindowPos and MoveWindow, whether or not the rectangle changes.
int g_changing = 0;
WNDPROC g_staticProc = nullptr;

LRESULT CALLBACK Counting(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_WINDOWPOSCHANGING) ++g_changing;
  return CallWindowProcW(g_staticProc, hwnd, msg, wp, lp);
}

// A hidden frameless top-level window (no screen work, so quick to make) at 50, 60 sized
// 1102 x 683 with one child at 128, 88 sized 152 x 128, both counting their position changes.
struct Windows {
  HWND top = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 50, 60, 1102, 683, nullptr, nullptr, nullptr, nullptr);
  HWND child =
      CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 128, 88, 152, 128, top, nullptr, nullptr, nullptr);
  Windows() {
    g_staticProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(top, GWLP_WNDPROC));
    SetWindowLongPtrW(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Counting));
    SetWindowLongPtrW(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Counting));
  }
  ~Windows() { DestroyWindow(top); }
};

TEST(GeometryWrites, OnlyWritesThatChangeTheRectangleReachTheWindow) {
  using platform::Prop;
  const struct {
    const char* name;
    bool child;
    Prop prop;
    long long value;
    int after;  // the property read back after the write
    bool reaches;
  } cases[] = {
      {"window width as it is", false, Prop::Width, 1102, 1102, false},
      {"window height as it is", false, Prop::Height, 683, 683, false},
      {"window left as it is", false, Prop::Left, 50, 50, false},
      {"window top as it is", false, Prop::Top, 60, 60, false},
      {"child left as it is", true, Prop::Left, 128, 128, false},
      {"child top as it is", true, Prop::Top, 88, 88, false},
      {"child width as it is", true, Prop::Width, 152, 152, false},
      {"child height as it is", true, Prop::Height, 128, 128, false},
      {"window width", false, Prop::Width, 1720, 1720, true},
      {"window height", false, Prop::Height, 920, 920, true},
      {"window top", false, Prop::Top, 61, 61, true},
      {"child left", true, Prop::Left, 0, 0, true},
      {"child top", true, Prop::Top, 32, 32, true},
      {"child width by one", true, Prop::Width, 153, 153, true},
      {"child height limited to 0", true, Prop::Height, -5, 0, true},
  };
  for (const auto& c : cases) {
    const Windows w;
    ASSERT_TRUE(w.top && w.child);
    const HWND hwnd = c.child ? w.child : w.top;
    g_changing = 0;
    platform::WriteProp(hwnd, c.prop, c.value);
    EXPECT_EQ(g_changing > 0, c.reaches) << c.name;
    EXPECT_EQ(platform::ReadProp(hwnd, c.prop), c.after) << c.name;
  }
}

TEST(GeometryWrites, AWriteAfterAnOutsideChangeRestoresTheRectangle) {
  const Windows w;
  ASSERT_TRUE(w.top && w.child);
  platform::WriteProp(w.top, platform::Prop::Width, 1720);
  ASSERT_TRUE(SetWindowPos(w.top, nullptr, 0, 0, 800, 683, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
  g_changing = 0;
  platform::WriteProp(w.top, platform::Prop::Width, 1720);
  EXPECT_GT(g_changing, 0);
  EXPECT_EQ(platform::ReadProp(w.top, platform::Prop::Width), 1720);
}

}  // namespace
