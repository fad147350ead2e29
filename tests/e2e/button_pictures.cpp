/*
 * Gives the reference drawing for each picture button and scores how closely the screen shows it.
 * The drawing is centred on the button rectangle and tried at nine one-pixel shifts, and the shift
 * with the fewest differing pixels wins.
 */
#include "button_pictures.h"

#include <limits>
#include <stdexcept>

namespace e2e {

drawings::Grid ExpectedPicture(ControlId button) {
  switch (button) {
    case ControlId::Next:
      return drawings::DrawNext();
    case ControlId::Back:
      return drawings::DrawBack();
    case ControlId::Close:
      return drawings::DrawClose();
    case ControlId::Minimize:
      return drawings::DrawMinimize();
    default:
      throw std::invalid_argument("control has no picture");
  }
}

PictureMatch MatchPicture(const ScreenCapture& screen, const RECT& button, const drawings::Grid& picture, int margin) {
  const int width = button.right - button.left;
  const int height = button.bottom - button.top;
  // Integer halving rounds the leftover space down: a 40-wide button with a 16-wide picture starts
  // 12 pixels in.
  const int originX = button.left + (width - picture.Width()) / 2;
  const int originY = button.top + (height - picture.Height()) / 2;
  PictureMatch best;
  best.mismatches = std::numeric_limits<int>::max();
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      PictureMatch match{dx, dy, 0, 0};
      for (int y = button.top + margin; y < button.bottom - margin; ++y) {
        for (int x = button.left + margin; x < button.right - margin; ++x) {
          const int px = x - originX - dx;
          const int py = y - originY - dy;
          // Pixels of the inner area that fall outside the picture are skipped, not counted as
          // mismatches.
          if (px < 0 || py < 0 || px >= picture.Width() || py >= picture.Height()) {
            continue;
          }
          ++match.compared;
          const drawings::Rgb expected = picture.At(px, py);
          match.mismatches += screen.At(x, y) == RGB(expected.r, expected.g, expected.b) ? 0 : 1;
        }
      }
      // Only strictly fewer mismatches replace the best, so on a tie the earlier shift, scanned
      // from dx = dy = -1, is kept.
      if (match.mismatches < best.mismatches) {
        best = match;
      }
    }
  }
  return best;
}

}  // namespace e2e
