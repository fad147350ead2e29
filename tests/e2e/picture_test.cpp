// Each of the four buttons shows its own picture, pixel for pixel, in the middle of the button.

#include <gtest/gtest.h>

#include "expected_layout.h"
#include "harness.h"

namespace e2e {
namespace {

// The push button draws its frame (and, when focused, its focus mark) this far into the face.
constexpr int kFrameMargin = 5;

class PictureTest : public ::testing::TestWithParam<ControlId> {};

TEST_P(PictureTest, ButtonShowsItsPicture) {
  const ControlId id = GetParam();
  const Session session = Session::Start();
  ASSERT_EQ(session.WaitForLayout(SteadyLayout()), SteadyLayout());
  // Keep the pointer off the strip so that no button is drawn hovered.
  ASSERT_TRUE(MoveMouseTo({GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1}));

  RECT button{};
  ASSERT_TRUE(GetWindowRect(session.Control(id), &button));
  const drawings::Grid expected = ExpectedPicture(id);
  PictureMatch match;
  WaitUntil([&] {
    match = MatchPicture(ScreenCapture::Take(button), button, expected, kFrameMargin);
    return match.mismatches == 0;
  });

  EXPECT_EQ(match.mismatches, 0) << ControlName(id) << ": best shift from the centre (" << match.dx << "," << match.dy
                                 << ")";
  // The whole inside of the button was compared, not a sliver of it.
  const int inside = kButtonSize - 2 * kFrameMargin;
  EXPECT_GE(match.compared, inside * (inside - 1));
}

INSTANTIATE_TEST_SUITE_P(Buttons, PictureTest,
                         ::testing::Values(ControlId::Next, ControlId::Back, ControlId::Close, ControlId::Minimize),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace e2e
