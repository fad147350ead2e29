#include "button_pictures.h"

#include <initializer_list>
#include <limits>
#include <stdexcept>

namespace e2e {
namespace {

struct Run {
  int row;
  int from;
  int to;
};

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

Picture Filled(int width, int height, COLORREF colour) {
  return Picture{width, height, std::vector<COLORREF>(static_cast<size_t>(width * height), colour)};
}

void Set(Picture& picture, int x, int y, COLORREF colour) {
  picture.pixels[static_cast<size_t>(y * picture.width + x)] = colour;
}

void Paint(Picture& picture, std::initializer_list<Run> runs, COLORREF colour) {
  for (const Run& run : runs) {
    for (int x = run.from; x <= run.to; ++x) {
      Set(picture, x, run.row, colour);
    }
  }
}

Picture Close() {
  Picture picture = Filled(32, 32, RGB(255, 0, 0));
  // The cross's shadow, falling to the lower right.
  Paint(picture,
        {{5, 7, 7},    {6, 6, 6},    {6, 8, 9},    {6, 24, 25},  {7, 7, 7},    {7, 9, 11},   {7, 23, 27},  {8, 8, 8},
         {8, 10, 12},  {8, 22, 28},  {9, 9, 9},    {9, 11, 14},  {9, 21, 29},  {10, 10, 10}, {10, 12, 16}, {10, 20, 31},
         {11, 11, 11}, {11, 13, 17}, {11, 19, 31}, {12, 12, 12}, {12, 14, 16}, {12, 18, 31}, {13, 13, 13}, {13, 15, 15},
         {13, 17, 31}, {14, 14, 14}, {14, 16, 31}, {15, 15, 15}, {15, 17, 31}, {16, 14, 16}, {16, 18, 31}, {17, 13, 17},
         {17, 19, 31}, {18, 12, 18}, {18, 20, 31}, {19, 11, 19}, {19, 21, 31}, {20, 10, 20}, {20, 22, 31}, {21, 9, 21},
         {21, 23, 31}, {22, 8, 22},  {22, 24, 31}, {23, 7, 23},  {23, 25, 31}, {24, 6, 24},  {24, 26, 31}, {25, 6, 31},
         {26, 7, 31},  {27, 8, 31},  {28, 10, 31}, {29, 11, 31}, {30, 12, 31}, {31, 13, 31}},
        RGB(202, 0, 0));
  for (int k = 0; k <= 19; ++k) {
    Set(picture, 6 + k, 5 + k, kWhite);
    Set(picture, 24 - k, 5 + k, kWhite);
  }
  return picture;
}

Picture Minimize() {
  Picture picture = Filled(32, 32, RGB(239, 228, 176));
  Paint(picture,
        {{16, 5, 28},
         {17, 6, 30},
         {18, 8, 31},
         {19, 9, 31},
         {20, 10, 31},
         {21, 11, 31},
         {22, 12, 31},
         {23, 14, 31},
         {24, 15, 31},
         {25, 16, 31},
         {26, 17, 31},
         {27, 18, 31},
         {28, 20, 31},
         {29, 20, 31},
         {30, 22, 31},
         {31, 23, 31}},
        RGB(226, 207, 116));
  Paint(picture, {{14, 4, 26}, {15, 4, 26}}, kBlack);
  return picture;
}

Picture Next() {
  Picture picture = Filled(32, 31, RGB(127, 127, 127));
  Paint(picture, {{15, 7, 22}}, kWhite);
  for (int k = 0; k <= 5; ++k) {
    Set(picture, 16 + k, 9 + k, kWhite);
    Set(picture, 21 - k, 16 + k, kWhite);
  }
  return picture;
}

Picture Back() {
  Picture picture = Filled(32, 31, RGB(127, 127, 127));
  Paint(picture, {{15, 9, 24}}, kWhite);
  for (int k = 0; k <= 5; ++k) {
    Set(picture, 15 - k, 9 + k, kWhite);
    Set(picture, 10 + k, 16 + k, kWhite);
  }
  return picture;
}

}  // namespace

Picture ExpectedPicture(ControlId button) {
  switch (button) {
    case ControlId::Next:
      return Next();
    case ControlId::Back:
      return Back();
    case ControlId::Close:
      return Close();
    case ControlId::Minimize:
      return Minimize();
    default:
      throw std::invalid_argument("control has no picture");
  }
}

PictureMatch MatchPicture(const ScreenCapture& screen, const RECT& button, const Picture& picture, int margin) {
  const int width = button.right - button.left;
  const int height = button.bottom - button.top;
  const int originX = button.left + (width - picture.width) / 2;
  const int originY = button.top + (height - picture.height) / 2;
  PictureMatch best;
  best.mismatches = std::numeric_limits<int>::max();
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      PictureMatch match{dx, dy, 0, 0};
      for (int y = button.top + margin; y < button.bottom - margin; ++y) {
        for (int x = button.left + margin; x < button.right - margin; ++x) {
          const int px = x - originX - dx;
          const int py = y - originY - dy;
          if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) {
            continue;
          }
          ++match.compared;
          match.mismatches += screen.At(x, y) == picture.At(px, py) ? 0 : 1;
        }
      }
      if (match.mismatches < best.mismatches) {
        best = match;
      }
    }
  }
  return best;
}

}  // namespace e2e
