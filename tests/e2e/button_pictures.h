#pragma once

#include <windows.h>

#include "main_window.h"
#include "screen_capture.h"
#include "tests/shared/button_drawings.h"

namespace e2e {

// The picture of one of the four buttons (next, back, close, minimize), as drawn for the unit
// tests of the picture files.
drawings::Grid ExpectedPicture(ControlId button);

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
PictureMatch MatchPicture(const ScreenCapture& screen, const RECT& button, const drawings::Grid& picture, int margin);

}  // namespace e2e
