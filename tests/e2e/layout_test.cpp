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
    return call.name == "wkeResize" && Words(call.args).size() == 3 &&
           Words(call.args)[1] == std::to_string(kLaidOutWidth) &&
           Words(call.args)[2] == std::to_string(kLaidOutHeight - kStripHeight);
  });
  EXPECT_TRUE(resize) << "no wkeResize to 1720 x 888 in the record";
}

// A change made from outside: where the window is put and the size it is given.
struct OutsideChange : NamedCase {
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

  // Until the next tick the window keeps the size it was given; that tick places the
  // right-hand buttons for the width it found and then restores the size; the tick after
  // puts them back at the right edge. The place is never touched.
  LayoutSnapshot changed = SteadyLayout(left, top);
  changed.window = {left, top, change.width, change.height};
  const LayoutSnapshot tickAfter = LayoutAfterTickFrom(change.width, left, top);
  // Resizing a top-level window is slow here, so that tick can take the whole interval and
  // the next one follows at once: the state after it may then last too short a moment to be
  // read, while the buttons already stand where it put them during its two resizes. Seen
  // either way, the buttons were placed for the width found, before the size was restored.
  LayoutSnapshot placedBeforeResize = changed;
  placedBeforeResize.close = tickAfter.close;
  placedBeforeResize.minimize = tickAfter.minimize;
  LayoutSnapshot placedHeightRestored = placedBeforeResize;
  placedHeightRestored.window.height = kLaidOutHeight;
  const std::vector<LayoutSnapshot> placed{placedBeforeResize, placedHeightRestored, tickAfter};
  const std::vector<LayoutSnapshot> allowed{changed, placedBeforeResize, placedHeightRestored, tickAfter,
                                            SteadyLayout(left, top)};
  // Nothing marks those moments: a watcher that the machine left without a read for a whole
  // tick may have missed them through no fault of the program, so such a watch proves nothing
  // about them and the change is made again. A watch that read at least once a tick throughout
  // must have seen the buttons placed. Every watch sees only allowed layouts, in order.
  constexpr int kWatches = 5;
  for (int attempt = 1;; ++attempt) {
    const Watch watch = WatchLayouts(session.Window(), allowed);
    ASSERT_EQ(CheckWatch(watch, allowed, {}), "") << "watch " << attempt;
    const bool sawPlaced = std::any_of(placed.begin(), placed.end(), [&](const LayoutSnapshot& layout) {
      return std::find(watch.seen.begin(), watch.seen.end(), layout) != watch.seen.end();
    });
    if (sawPlaced) break;
    ASSERT_GE(watch.longestGap, kTickInterval)
        << "the buttons were never seen placed for the width " << change.width << " although the watch read every "
        << watch.longestGap.count() << " ms at least";
    std::cout << "[ NOTE     ] watch " << attempt << " went " << watch.longestGap.count()
              << " ms without a read (a tick is " << kTickInterval.count() << " ms)\n";
    if (attempt == kWatches) {
      std::cout << "[ NOTE     ] the buttons placed for the changed width went unobserved: every watch was starved\n";
      break;
    }
    ASSERT_TRUE(SetWindowPos(session.Window(), nullptr, change.left, change.top, change.width, change.height, flags));
  }
}

INSTANTIATE_TEST_SUITE_P(Changes, OutsideChangeTest,
                         ::testing::Values(OutsideChange{"Narrower", false, 0, 0, 800, 600},
                                           OutsideChange{"WiderAndLower", false, 0, 0, 1800, 1000},
                                           OutsideChange{"MovedAndResized", true, 100, 120, 1024, 700}),
                         ::testing::PrintToStringParamName());

// A change from outside to one part of the laid-out window. The program writes only what
// differs from the live rectangles, so each of these must still be seen and undone by the
// next tick: the window brought back from the taskbar, the web view or a button moved.
struct PartChange : NamedCase {
  void (*apply)(HWND window);
};

void MoveChild(HWND window, ControlId id, int left, int top, int width, int height) {
  ASSERT_TRUE(SetWindowPos(ControlOf(window, id), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE));
}

class OutsidePartChangeTest : public ::testing::TestWithParam<PartChange> {};

TEST_P(OutsidePartChangeTest, IsUndoneByTheNextTicks) {
  const Session session = Session::Start();
  ASSERT_EQ(session.WaitForLayout(SteadyLayout()), SteadyLayout());
  GetParam().apply(session.Window());
  // One tick restores a part; a window resize takes a second for the buttons. 500 ms is ten
  // ticks, room for a busy machine.
  EXPECT_EQ(session.WaitForLayout(SteadyLayout(), std::chrono::milliseconds(500)), SteadyLayout());
}

INSTANTIATE_TEST_SUITE_P(
    Parts, OutsidePartChangeTest,
    ::testing::Values(
        PartChange{"WindowMinimizedAndRestored",
                   [](HWND w) {
                     ShowWindow(w, SW_MINIMIZE);
                     ASSERT_TRUE(WaitUntil([&] { return IsIconic(w) != FALSE; })) << "not minimized";
                     Sleep(200);  // a few ticks while minimized
                     ShowWindow(w, SW_RESTORE);
                   }},
        PartChange{"WindowShrunkAndBack",
                   [](HWND w) {
                     ASSERT_TRUE(SetWindowPos(w, nullptr, 0, 0, 640, 480, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
                   }},
        PartChange{"WebViewMovedAndResized", [](HWND w) { MoveChild(w, ControlId::Web, 10, 40, 300, 200); }},
        PartChange{"WebViewOneWider", [](HWND w) { MoveChild(w, ControlId::Web, 0, 32, 1721, 888); }},
        PartChange{"CloseMovedLeft", [](HWND w) { MoveChild(w, ControlId::Close, 1500, 0, 32, 32); }},
        PartChange{"MinimizeMovedLeft", [](HWND w) { MoveChild(w, ControlId::Minimize, 1400, 0, 32, 32); }}),
    ::testing::PrintToStringParamName());

}  // namespace
}  // namespace e2e
