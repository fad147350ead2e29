#pragma once
// The four button pictures drawn pixel by pixel: the one record of what they must look like.
// The unit tests compare the generated picture files with these drawings; the end-to-end test
// compares the buttons on the screen with them.
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace drawings {

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
  bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// An inclusive run of pixels on one row.
struct Span {
  int row;
  int first;
  int last;
};

// A picture as rows of RGB pixels, row 0 at the top.
class Grid {
 public:
  Grid(int width, int height, Rgb fill)
      : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width * height), fill) {}

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  Rgb At(int x, int y) const { return m_pixels[static_cast<size_t>(y * m_width + x)]; }

  // Throws for a pixel outside the picture, so a slip in a drawing cannot go unseen.
  void Set(int x, int y, Rgb colour) {
    if (x < 0 || x >= m_width || y < 0 || y >= m_height) {
      throw std::out_of_range("drawing outside the picture at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
    }
    m_pixels[static_cast<size_t>(y * m_width + x)] = colour;
  }

  void Fill(std::span<const Span> spans, Rgb colour) {
    for (const Span& s : spans) {
      for (int x = s.first; x <= s.last; ++x) {
        Set(x, s.row, colour);
      }
    }
  }

 private:
  int m_width;
  int m_height;
  std::vector<Rgb> m_pixels;
};

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kGrey{127, 127, 127};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kDarkRed{202, 0, 0};
constexpr Rgb kPaleYellow{239, 228, 176};
constexpr Rgb kDarkYellow{226, 207, 116};

inline Grid DrawNext() {
  Grid grid(32, 31, kGrey);
  constexpr Span kShaft[] = {{15, 7, 22}};
  grid.Fill(kShaft, kWhite);
  for (int k = 0; k <= 5; ++k) {
    grid.Set(16 + k, 9 + k, kWhite);
    grid.Set(21 - k, 16 + k, kWhite);
  }
  return grid;
}

inline Grid DrawBack() {
  Grid grid(32, 31, kGrey);
  constexpr Span kShaft[] = {{15, 9, 24}};
  grid.Fill(kShaft, kWhite);
  for (int k = 0; k <= 5; ++k) {
    grid.Set(15 - k, 9 + k, kWhite);
    grid.Set(10 + k, 16 + k, kWhite);
  }
  return grid;
}

inline Grid DrawClose() {
  // clang-format off
  constexpr Span kShadow[] = {
      {5, 7, 7},
      {6, 6, 6},   {6, 8, 9},   {6, 24, 25},
      {7, 7, 7},   {7, 9, 11},  {7, 23, 27},
      {8, 8, 8},   {8, 10, 12}, {8, 22, 28},
      {9, 9, 9},   {9, 11, 14}, {9, 21, 29},
      {10, 10, 10}, {10, 12, 16}, {10, 20, 31},
      {11, 11, 11}, {11, 13, 17}, {11, 19, 31},
      {12, 12, 12}, {12, 14, 16}, {12, 18, 31},
      {13, 13, 13}, {13, 15, 15}, {13, 17, 31},
      {14, 14, 14}, {14, 16, 31},
      {15, 15, 15}, {15, 17, 31},
      {16, 14, 16}, {16, 18, 31},
      {17, 13, 17}, {17, 19, 31},
      {18, 12, 18}, {18, 20, 31},
      {19, 11, 19}, {19, 21, 31},
      {20, 10, 20}, {20, 22, 31},
      {21, 9, 21},  {21, 23, 31},
      {22, 8, 22},  {22, 24, 31},
      {23, 7, 23},  {23, 25, 31},
      {24, 6, 24},  {24, 26, 31},
      {25, 6, 31},  {26, 7, 31},  {27, 8, 31},  {28, 10, 31},
      {29, 11, 31}, {30, 12, 31}, {31, 13, 31},
  };
  // clang-format on
  Grid grid(32, 32, kRed);
  grid.Fill(kShadow, kDarkRed);
  for (int k = 0; k <= 19; ++k) {
    grid.Set(6 + k, 5 + k, kWhite);
    grid.Set(24 - k, 5 + k, kWhite);
  }
  return grid;
}

inline Grid DrawMinimize() {
  constexpr Span kBar[] = {{14, 4, 26}, {15, 4, 26}};
  constexpr Span kShadow[] = {
      {16, 5, 28},  {17, 6, 30},  {18, 8, 31},  {19, 9, 31},  {20, 10, 31}, {21, 11, 31}, {22, 12, 31}, {23, 14, 31},
      {24, 15, 31}, {25, 16, 31}, {26, 17, 31}, {27, 18, 31}, {28, 20, 31}, {29, 20, 31}, {30, 22, 31}, {31, 23, 31},
  };
  Grid grid(32, 32, kPaleYellow);
  grid.Fill(kBar, kBlack);
  grid.Fill(kShadow, kDarkYellow);
  return grid;
}

}  // namespace drawings
