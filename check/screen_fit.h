#pragma once
// Whether the primary monitor holds the shell's window. The shell declares no DPI awareness,
// so at a scale above 100 % the system stretches its fixed window: it needs that many more
// physical pixels, and it looks blurry.
#include "check/report.h"

namespace check {

// The shell's window: placed at 50,50 with 1720 x 920 pixels at 100 %.
inline constexpr int kWindowLeft = 50;
inline constexpr int kWindowTop = 50;
inline constexpr int kWindowWidth = 1720;
inline constexpr int kWindowHeight = 920;

// The primary monitor in physical pixels and the system's DPI (96 is 100 %).
struct ScreenFigures {
  int width = 0;
  int height = 0;
  int dpi = 96;
};

// The screen check's result: FAIL when the window does not fit, WARN when it is scaled.
CheckResult JudgeScreen(const ScreenFigures& screen);

}  // namespace check
