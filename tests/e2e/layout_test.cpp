// The layout ticks: from the design layout to 1720 by 920 with the buttons flush right, and
// back there whenever something else changed the window's size.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <sstream>
#include <utility>
#include <vector>

#include "expected_layout.h"
#include "harness.h"

namespace e2e {
namespace {

// What a watch saw: the allowed layouts in the order they were seen (each once per stretch),
// any other layout the window settled in, and the longest time between two reads.
struct Watch {
  std::vector<LayoutSnapshot> seen;
  std::vector<LayoutSnapshot> unexpected;
  std::chrono::milliseconds longestGap{0};
};

// The layout timer's interval: a layout that lasts one tick lasts about this long.
constexpr std::chrono::milliseconds kTickInterval{50};

// Watches the window, as fast as it can read, until the last allowed layout has been read
// several times in a row. A quick read that shows an allowed layout counts as it is: each of
// them is the state at the end of a tick or of a change from outside, and no state from
// halfway through a tick equals one. Any other quick read is checked with a settled read, so
// that the inside of a tick is not reported.
Watch WatchLayouts(HWND window, const std::vector<LayoutSnapshot>& allowed) {
  Watch watch;
  int lastReads = 0;
  auto note = [&](const LayoutSnapshot& layout) {
    if (watch.seen.empty() || watch.seen.back() != layout) {
      watch.seen.push_back(layout);
      lastReads = 0;
    }
    lastReads += layout == allowed.back() ? 1 : 0;
  };
  auto isAllowed = [&](const LayoutSnapshot& layout) {
    return std::find(allowed.begin(), allowed.end(), layout) != allowed.end();
  };
  auto lastRead = std::chrono::steady_clock::now();
  WaitUntil(
      [&] {
        const auto now = std::chrono::steady_clock::now();
        watch.longestGap =
            std::max(watch.longestGap, std::chrono::duration_cast<std::chrono::milliseconds>(now - lastRead));
        lastRead = now;
        const std::optional<LayoutSnapshot> quick = TakeLayout(window);
        if (!quick) {
          return !IsWindow(window);
        }
        if (isAllowed(*quick)) {
          note(*quick);
        } else if (const std::optional<LayoutSnapshot> settled = TakeSettledLayout(window)) {
          if (isAllowed(*settled)) {
            note(*settled);
          } else if (watch.unexpected.empty() || watch.unexpected.back() != *settled) {
            watch.unexpected.push_back(*settled);
          }
        }
        return lastReads >= 5;
      },
      kDefaultTimeout, std::chrono::milliseconds(0));
  return watch;
}

// Checks that only allowed layouts were seen, in the allowed order, ending with the last and
// including every one marked required; returns what went wrong, or nothing.
std::string CheckWatch(const Watch& watch, const std::vector<LayoutSnapshot>& allowed,
                       const std::vector<LayoutSnapshot>& required) {
  std::ostringstream problems;
  for (const LayoutSnapshot& layout : watch.unexpected) {
    problems << "unexpected layout: " << layout << "\n";
  }
  size_t position = 0;
  for (const LayoutSnapshot& layout : watch.seen) {
    const size_t found = static_cast<size_t>(
        std::find(allowed.begin() + static_cast<long>(position), allowed.end(), layout) - allowed.begin());
    if (found == allowed.size()) {
      problems << "out of order: " << layout << "\n";
    } else {
      position = found;
    }
  }
  for (const LayoutSnapshot& layout : required) {
    if (std::find(watch.seen.begin(), watch.seen.end(), layout) == watch.seen.end()) {
      problems << "never seen: " << layout << "\n";
    }
  }
  if (watch.seen.empty() || watch.seen.back() != allowed.back()) {
    problems << "never settled on " << allowed.back() << "\n";
  }
  if (!problems.str().empty()) {
    problems << "seen, in order:\n";
    for (const LayoutSnapshot& layout : watch.seen) {
      problems << "  " << layout << "\n";
    }
  }
  return problems.str();
}

TEST(LayoutTest, FirstTickPlacesTheRightButtonsForTheDesignWidth) {
  const AppFolder folder = AppFolder::Standard();
  const Program program = Program::Start(folder);
  const HWND window = WaitForVisibleMainWindow(program);
  ASSERT_NE(window, nullptr);

  // The first tick finds the window at its design width and places the right-hand buttons for
  // it; only the second places them for 1720. On a busy machine the second tick may follow the
  // first at once, so the sign looked for is the one that lasts from the first tick's resize
  // to the second tick's first move: the window already 1720 wide (read first) while the
  // buttons still stand where the design width put them (read after).
  const LayoutSnapshot firstTick = LayoutAfterTickFrom(kDesignWidth, kStartLeft, kStartTop);
  const HWND minimize = ControlOf(window, ControlId::Minimize);
  const HWND close = ControlOf(window, ControlId::Close);
  const LayoutSnapshot design = DesignLayout(kStartLeft, kStartTop, true);
  bool sawFirstTick = false;
  std::ostringstream strayPlaces;
  const bool settled = WaitUntil(
      [&] {
        const Box windowBox = ScreenBoxOf(window);
        const Box minimizeBox = BoxInParentOf(minimize);
        const Box closeBox = BoxInParentOf(close);
        if (windowBox.width == kLaidOutWidth && minimizeBox == firstTick.minimize && closeBox == firstTick.close) {
          sawFirstTick = true;
        }
        // Each button is only ever written whole, with one of three places.
        for (const auto& [box, places] :
             {std::pair{minimizeBox, std::vector{design.minimize, firstTick.minimize, SteadyLayout().minimize}},
              std::pair{closeBox, std::vector{design.close, firstTick.close, SteadyLayout().close}}}) {
          if (std::find(places.begin(), places.end(), box) == places.end()) strayPlaces << box << " ";
        }
        return minimizeBox == SteadyLayout().minimize && closeBox == SteadyLayout().close;
      },
      kDefaultTimeout, std::chrono::milliseconds(0));
  EXPECT_TRUE(settled) << "the buttons never reached the right edge";
  EXPECT_TRUE(sawFirstTick) << "never saw the window at 1720 with the buttons placed for " << kDesignWidth;
  EXPECT_EQ(strayPlaces.str(), "") << "buttons seen at places no tick gives them";
}

TEST(LayoutTest, SteadyLayoutPutsButtonsAtTheEndsAndTheWebViewBelowTheStrip) {
  const Session session = Session::Start();
  EXPECT_EQ(session.WaitForLayout(SteadyLayout()), SteadyLayout());
}

TEST(LayoutTest, EngineViewIsResizedToTheLaidOutWebView) {
  const Session session = Session::Start();
  ASSERT_EQ(session.WaitForLayout(SteadyLayout()), SteadyLayout());
  const std::optional<EngineCall> resize = session.Record().WaitFor([](const EngineCall& call) {
    return call.name == "wkeResize" && Words(call.args).size() == 3 && Words(call.args)[1] == "1720" &&
           Words(call.args)[2] == "888";
  });
  EXPECT_TRUE(resize) << "no wkeResize to 1720 x 888 in the record";
}

// A change made from outside: where the window is put and the size it is given.
struct OutsideChange {
  const char* name;
  bool move;
  int left;
  int top;
  int width;
  int height;
};

class OutsideChangeTest : public ::testing::TestWithParam<OutsideChange> {};

TEST_P(OutsideChangeTest, SizeIsUndoneAndPlaceKept) {
  const OutsideChange change = GetParam();
  const Session session = Session::Start();
  ASSERT_EQ(session.WaitForLayout(SteadyLayout()), SteadyLayout());
  const int left = change.move ? change.left : kStartLeft;
  const int top = change.move ? change.top : kStartTop;

  const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (change.move ? 0 : SWP_NOMOVE);
  ASSERT_TRUE(SetWindowPos(session.Window(), nullptr, change.left, change.top, change.width, change.height, flags));

  // Until the next tick the window keeps the size it was given; that tick restores the size
  // and places the right-hand buttons for the width it found; the tick after puts them back
  // at the right edge. The place is never touched.
  LayoutSnapshot changed = SteadyLayout(left, top);
  changed.window = {left, top, change.width, change.height};
  const LayoutSnapshot tickAfter = LayoutAfterTickFrom(change.width, left, top);
  const std::vector<LayoutSnapshot> allowed{changed, tickAfter, SteadyLayout(left, top)};
  // The layout between those two ticks lasts one tick, and nothing marks it: a watcher that
  // the machine left without a read for a whole tick may have missed it through no fault of
  // the program, so such a watch proves nothing about it and the change is made again. A watch
  // that read at least once a tick throughout must have seen it. When the machine starves every
  // watch, what can be seen is still checked (allowed layouts only, in order, ending laid out
  // at the same place) and the run says that the one-tick layout went unobserved; the order of
  // the tick's writes is pinned down by the layout unit tests.
  constexpr int kWatches = 5;
  for (int attempt = 1;; ++attempt) {
    const Watch watch = WatchLayouts(session.Window(), allowed);
    const bool sawTick = std::find(watch.seen.begin(), watch.seen.end(), tickAfter) != watch.seen.end();
    if (sawTick || watch.longestGap < kTickInterval) {
      EXPECT_EQ(CheckWatch(watch, allowed, {tickAfter}), "")
          << "watch " << attempt << ", longest time between reads " << watch.longestGap.count() << " ms";
      break;
    }
    std::cout << "[ NOTE     ] watch " << attempt << " went " << watch.longestGap.count()
              << " ms without a read (a tick is " << kTickInterval.count() << " ms)\n";
    ASSERT_EQ(CheckWatch(watch, allowed, {}), "");
    if (attempt == kWatches) {
      std::cout << "[ NOTE     ] the one-tick layout went unobserved: every watch was starved\n";
      break;
    }
    ASSERT_TRUE(SetWindowPos(session.Window(), nullptr, change.left, change.top, change.width, change.height, flags));
  }
}

INSTANTIATE_TEST_SUITE_P(Changes, OutsideChangeTest,
                         ::testing::Values(OutsideChange{"Narrower", false, 0, 0, 800, 600},
                                           OutsideChange{"WiderAndLower", false, 0, 0, 1800, 1000},
                                           OutsideChange{"MovedAndResized", true, 100, 120, 1024, 700}),
                         [](const ::testing::TestParamInfo<OutsideChange>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
