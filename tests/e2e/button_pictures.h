#pragma once

#include <windows.h>

#include <vector>

#include "main_window.h"
#include "screen_capture.h"

namespace e2e {

// A button picture pixel by pixel, as the program is meant to store it.
struct Picture {
  int width = 0;
  int height = 0;
  // Row after row.
  std::vector<COLORREF> pixels;

  COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// The picture of one of the four buttons (next, back, close, minimize).
Picture ExpectedPicture(ControlId button);

// How well a picture matches what a button shows on the screen.
struct PictureMatch {
  // Shift from the centred place at which the fewest pixels differ.
  int dx = 0;
  int dy = 0;
  // Differing pixels at that shift, and how many were compared.
  int mismatches = 0;
  int compared = 0;
};

// Compares the picture, centred on the button and shifted by at most one pixel each way, with
// the screen; only the part at least `margin` pixels inside the button counts, since the push
// button's frame and focus mark are drawn over the edges.
PictureMatch MatchPicture(const ScreenCapture& screen, const RECT& button, const Picture& picture, int margin);

}  // namespace e2e
