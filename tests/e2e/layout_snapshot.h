#pragma once

#include <windows.h>

#include <optional>
#include <ostream>

namespace e2e {

// A rectangle as position and size, which is how the program's layout is stated.
struct Box {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Box& box);

// Outer rectangle of a window in screen pixels.
Box ScreenBoxOf(HWND window);

// Rectangle of a child relative to its parent's client area, as the program places it.
Box BoxInParentOf(HWND child);

// The main window and its five visible controls at one moment.
struct LayoutSnapshot {
  bool visible = false;
  bool iconic = false;
  Box window;
  Box next;
  Box back;
  Box close;
  Box minimize;
  Box web;

  bool operator==(const LayoutSnapshot&) const = default;
};

std::ostream& operator<<(std::ostream& out, const LayoutSnapshot& layout);

// Reads the window and its controls once; nothing when the window or a control is missing.
std::optional<LayoutSnapshot> TakeLayout(HWND window);

// A state between two messages of the window's thread, never one from halfway through a layout
// tick: reads, lets the thread answer a message (it can only do so between two messages), and
// reads again, until the two reads agree. Needs the thread to be taking messages; nothing when
// it does not answer, no pair of reads agreed, or a control is missing.
std::optional<LayoutSnapshot> TakeSettledLayout(HWND window);

}  // namespace e2e
