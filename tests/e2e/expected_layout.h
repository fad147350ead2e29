#pragma once

#include "layout_snapshot.h"

namespace e2e {

// Size of the window as the definition gives it, before any layout tick.
inline constexpr int kDesignWidth = 1102;
inline constexpr int kDesignHeight = 683;

// Size every layout tick imposes.
inline constexpr int kLaidOutWidth = 1720;
inline constexpr int kLaidOutHeight = 920;

// Where the created handler puts the window.
inline constexpr int kStartLeft = 50;
inline constexpr int kStartTop = 50;

// Height of the top strip that carries the buttons; the web view fills the rest.
inline constexpr int kStripHeight = 32;

// Every button is this wide and high.
inline constexpr int kButtonSize = 32;

// The controls at their definition places, window hidden or shown, before the first tick.
inline LayoutSnapshot DesignLayout(int left, int top, bool visible) {
  LayoutSnapshot layout;
  layout.visible = visible;
  layout.window = {left, top, kDesignWidth, kDesignHeight};
  layout.next = {kButtonSize, 0, kButtonSize, kButtonSize};
  layout.back = {0, 0, kButtonSize, kButtonSize};
  layout.close = {1016, 0, kButtonSize, kButtonSize};
  layout.minimize = {984, 0, kButtonSize, kButtonSize};
  layout.web = {128, 88, 152, 128};
  return layout;
}

// After a tick that found the window `previousWidth` wide: the right-hand buttons are placed
// for that width, everything else for the imposed size.
inline LayoutSnapshot LayoutAfterTickFrom(int previousWidth, int left, int top) {
  LayoutSnapshot layout;
  layout.visible = true;
  layout.window = {left, top, kLaidOutWidth, kLaidOutHeight};
  layout.next = {kButtonSize, 0, kButtonSize, kButtonSize};
  layout.back = {0, 0, kButtonSize, kButtonSize};
  layout.close = {previousWidth - kButtonSize, 0, kButtonSize, kButtonSize};
  layout.minimize = {previousWidth - 2 * kButtonSize, 0, kButtonSize, kButtonSize};
  layout.web = {0, kStripHeight, kLaidOutWidth, kLaidOutHeight - kStripHeight};
  return layout;
}

// From the second tick on: buttons flush with the right edge.
inline LayoutSnapshot SteadyLayout(int left = kStartLeft, int top = kStartTop) {
  return LayoutAfterTickFrom(kLaidOutWidth, left, top);
}

}  // namespace e2e
