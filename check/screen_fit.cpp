/*
 * Judges whether the shell's fixed window fits the primary screen at the system's DPI. The
 * window's far corner (position plus size) is converted to physical pixels, every figure is
 * recorded as a value, and the result is FAIL, WARN or PASS with a detail for a person.
 */
#include "check/screen_fit.h"

namespace check {
namespace {

// Physical pixels for `logical` ones at `dpi`, rounded up.
long long Scaled(int logical, int dpi) { return (static_cast<long long>(logical) * dpi + 95) / 96; }

std::string Size(long long width, long long height) { return std::to_string(width) + "x" + std::to_string(height); }

}  // namespace

CheckResult JudgeScreen(const ScreenFigures& screen) {
  CheckResult result{"screen"};
  // A DPI of zero or less counts as 96, i.e. 100 %.
  const int dpi = screen.dpi > 0 ? screen.dpi : 96;
  // Rounds to the nearest percent: 120 dpi gives (12000 + 48) / 96 = 125, and 144 dpi gives 150.
  const long long percent = (dpi * 100LL + 48) / 96;
  // At 144 dpi the corner 1770 x 970 becomes 2655 x 1455 physical pixels, rounded up by Scaled.
  const long long needWidth = Scaled(kWindowLeft + kWindowWidth, dpi);
  const long long needHeight = Scaled(kWindowTop + kWindowHeight, dpi);
  result.Add("width", static_cast<long long>(screen.width))
      .Add("height", static_cast<long long>(screen.height))
      .Add("dpi", static_cast<long long>(dpi))
      .Add("scale_percent", percent)
      .Add("needed_width", needWidth)
      .Add("needed_height", needHeight);
  const std::string figures = "the primary screen is " + Size(screen.width, screen.height) + " pixels at " +
                              std::to_string(percent) + " % scaling";
  if (screen.width < needWidth || screen.height < needHeight) {
    result.verdict = Verdict::kFail;
    result.detail = figures + "; the shell's window at 50,50 needs " + Size(needWidth, needHeight) +
                    " there and would be cut off. Use a screen of at least 1770x970 at 100 % scaling" +
                    (percent > 100 ? ", or set the scaling to 100 %." : ".");
  } else if (dpi != 96) {
    result.verdict = Verdict::kWarn;
    result.detail = figures + "; the window fits (needs " + Size(needWidth, needHeight) +
                    "), but the system stretches it and it can look blurry. Set the scaling to 100 % for sharp text.";
  } else {
    result.detail = figures + "; the shell's window (1770x970 with its position) fits.";
  }
  return result;
}

}  // namespace check
