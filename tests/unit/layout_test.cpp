// The layout tick against a fake window system that applies writes the way the system does.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "shell/layout.h"

namespace {

using shell::Part;
using shell::Prop;

// Fields are in the order that ExpectBox checks them: left, top, width, height.
struct Box {
  int left, top, width, height;
};

// Sizes and places of the window and controls; writes are limited like the real property
// writes, and the window may be granted a different size than asked for.
class FakeSurface : public shell::LayoutSurface {
 public:
  FakeSurface() {
    boxes[Part::Window] = {50, 50, 1102, 683};
    boxes[Part::Minimize] = {984, 0, 32, 32};
    boxes[Part::Close] = {1016, 0, 32, 32};
    boxes[Part::WebView] = {128, 88, 152, 128};
  }
  // Each read is recorded so the test can count reads per tick. A part missing from the map reads
  // as a zeroed Box through operator[].
  int Read(Part part, Prop g) override {
    reads.emplace_back(part, g);
    const Box& b = boxes[part];
    switch (g) {
      case Prop::Left:
        return b.left;
      case Prop::Top:
        return b.top;
      case Prop::Width:
        return b.width;
      case Prop::Height:
        return b.height;
    }
    return 0;
  }
  void Write(Part part, Prop g, long long value) override {
    writes.emplace_back(part, g);
    Box& b = boxes[part];
    const bool size = g == Prop::Width || g == Prop::Height;
    // Sizes are limited to 0..32627 and positions to -32627..32627; for example, a height of -12
    // is stored as 0.
    const int v = static_cast<int>(std::clamp<long long>(value, size ? 0 : -32627, 32627));
    switch (g) {
      case Prop::Left:
        b.left = v;
        break;
      case Prop::Top:
        b.top = v;
        break;
      case Prop::Width:
        // A nonzero grantedWidth replaces the window's written width, as a system granting a
        // different size would. Other parts always get the limited value.
        b.width = part == Part::Window && grantedWidth ? grantedWidth : v;
        break;
      case Prop::Height:
        b.height = part == Part::Window && grantedHeight >= 0 ? grantedHeight : v;
        break;
    }
  }
  std::map<Part, Box> boxes;
  int grantedWidth = 0;    // 0: the window gets the width written
  int grantedHeight = -1;  // -1: the window gets the height written
  std::vector<std::pair<Part, Prop>> reads, writes;
};

void ExpectBox(const Box& b, int left, int top, int width, int height) {
  EXPECT_EQ(b.left, left);
  EXPECT_EQ(b.top, top);
  EXPECT_EQ(b.width, width);
  EXPECT_EQ(b.height, height);
}

// The buttons are placed against the width read at the start of the tick, 1102: 1102-64=1038 and
// 1102-32=1070. The window then becomes 1720x920, and the web view fills the area below the
// 32-pixel strip: 920-32=888.
TEST(LayoutTick, FirstTickPlacesButtonsForTheDesignWidthAndSizesEverything) {
  FakeSurface s;
  shell::LayoutTick(s);
  ExpectBox(s.boxes[Part::Minimize], 1038, 0, 32, 32);
  ExpectBox(s.boxes[Part::Close], 1070, 0, 32, 32);
  ExpectBox(s.boxes[Part::Window], 50, 50, 1720, 920);
  ExpectBox(s.boxes[Part::WebView], 0, 32, 1720, 888);
}

// The second tick reads 1720, giving 1720-64=1656 and 1720-32=1688. A third tick repeats those
// numbers, so the layout is stable.
TEST(LayoutTick, LaterTicksPutTheButtonsFlushRight) {
  FakeSurface s;
  shell::LayoutTick(s);
  shell::LayoutTick(s);
  EXPECT_EQ(s.boxes[Part::Minimize].left, 1656);
  EXPECT_EQ(s.boxes[Part::Close].left, 1688);
  shell::LayoutTick(s);
  EXPECT_EQ(s.boxes[Part::Minimize].left, 1656);
  EXPECT_EQ(s.boxes[Part::Close].left, 1688);
  ExpectBox(s.boxes[Part::Window], 50, 50, 1720, 920);
}

// The order is the buttons' lefts, then the window's height and width, then the web view's height,
// width, left and top. All eight writes happen every tick.
TEST(LayoutTick, WritesEveryStepInOrderOnEveryTick) {
  FakeSurface s;
  shell::LayoutTick(s);
  const std::vector<std::pair<Part, Prop>> expected = {{Part::Minimize, Prop::Left},  {Part::Close, Prop::Left},
                                                       {Part::Window, Prop::Height},  {Part::Window, Prop::Width},
                                                       {Part::WebView, Prop::Height}, {Part::WebView, Prop::Width},
                                                       {Part::WebView, Prop::Left},   {Part::WebView, Prop::Top}};
  EXPECT_EQ(s.writes, expected);
  s.writes.clear();
  shell::LayoutTick(s);  // nothing changes, and still every step is written
  EXPECT_EQ(s.writes, expected);
  // 14 reads across the two ticks.
  EXPECT_EQ(s.reads.size(), 14u);  // seven reads a tick
}

// The web view is sized from the window size read back after the write, giving 1600 and
// 900-32=868. The buttons use the width read before the write, so they catch up only on the next
// tick: 1536 and 1568.
TEST(LayoutTick, WebViewFollowsTheSizeTheSystemGranted) {
  FakeSurface s;
  s.grantedWidth = 1600;
  s.grantedHeight = 900;
  shell::LayoutTick(s);
  ExpectBox(s.boxes[Part::WebView], 0, 32, 1600, 868);
  shell::LayoutTick(s);  // the buttons follow the granted width from the next tick on
  EXPECT_EQ(s.boxes[Part::Minimize].left, 1600 - 64);
  EXPECT_EQ(s.boxes[Part::Close].left, 1600 - 32);
}

// A granted height of 20 is below the 32-pixel strip, so the web view height ends at 0. Once the
// grant is lifted, it is 920-32=888 again.
TEST(LayoutTick, HeightBelowTheStripGivesAnEmptyWebViewUntilItRecovers) {
  FakeSurface s;
  s.grantedHeight = 20;
  shell::LayoutTick(s);
  EXPECT_EQ(s.boxes[Part::WebView].height, 0);
  s.grantedHeight = -1;
  shell::LayoutTick(s);
  EXPECT_EQ(s.boxes[Part::WebView].height, 888);
}

// The read widths are used: 1720-40-50=1630 and 1720-50=1670.
TEST(LayoutTick, ButtonWidthsAreReadNotAssumed) {
  FakeSurface s;
  s.boxes[Part::Minimize].width = 40;
  s.boxes[Part::Close].width = 50;
  shell::LayoutTick(s);
  shell::LayoutTick(s);
  EXPECT_EQ(s.boxes[Part::Minimize].left, 1720 - 40 - 50);
  EXPECT_EQ(s.boxes[Part::Close].left, 1720 - 50);
}

// The window width 40 is read on the first tick: the close button goes to 40-32=8 and minimize to
// 8-32=-24. Button positions are not limited to zero.
TEST(LayoutTick, NarrowWindowPutsButtonsAtNegativePositions) {
  FakeSurface s;
  s.boxes[Part::Window].width = 40;
  shell::LayoutTick(s);
  EXPECT_EQ(s.boxes[Part::Minimize].left, -24);
  EXPECT_EQ(s.boxes[Part::Close].left, 8);
}

}  // namespace
