// Keys on the focused control: Space clicks a button, while Enter, Esc and F1 leave the window as
// it is (and, in the web view, go to the page).

#include <gtest/gtest.h>

#include "harness.h"

namespace e2e {
namespace {

// The control Tab moves the focus to from the given one.
ControlId NextInCycle(ControlId id) {
  switch (id) {
    case ControlId::Web:
      return ControlId::Minimize;
    case ControlId::Minimize:
      return ControlId::Close;
    case ControlId::Close:
      return ControlId::Back;
    case ControlId::Back:
      return ControlId::Next;
    default:
      return ControlId::Web;
  }
}

TEST(KeyboardTest, SpaceClicksTheFocusedButtonWhenReleased) {
  const Session session = Session::Start();
  ASSERT_TRUE(TabTo(session.Window(), ControlId::Minimize));
  HWND minimize = session.Control(ControlId::Minimize);

  ASSERT_TRUE(KeyDown(VK_SPACE));
  ASSERT_TRUE(WaitUntil([&] { return IsPushed(minimize); })) << "Space did not press the button";
  EXPECT_FALSE(IsIconic(session.Window())) << "the click came on the key-down";

  ASSERT_TRUE(KeyUp(VK_SPACE));
  EXPECT_TRUE(WaitUntil([&] { return IsIconic(session.Window()) != FALSE; })) << "releasing Space did not click";
}

struct KeyCase : NamedCase {
  WORD key;
  ControlId focus;
};

// The same key is pressed on several controls, so the case is named by both.
void PrintTo(const KeyCase& key, std::ostream* out) {
  *out << key.name << "On" << (key.focus == ControlId::Web ? "Web" : ControlName(key.focus));
}

// Presses the key on the focused control, then Tab: input is handled in order, so once the focus
// has moved on, the key has been dealt with completely.
void PressThenWaitForItsEffects(const Session& session, const KeyCase& key) {
  ASSERT_TRUE(TabTo(session.Window(), key.focus));
  ASSERT_TRUE(PressKey(key.key));
  ASSERT_TRUE(PressKey(VK_TAB));
  ASSERT_TRUE(WaitForFocus(session.Window(), NextInCycle(key.focus)));
}

void ExpectWindowAsBefore(const Session& session) {
  EXPECT_TRUE(IsWindow(session.Window()));
  EXPECT_TRUE(IsWindowVisible(session.Window()));
  EXPECT_FALSE(IsIconic(session.Window()));
  EXPECT_FALSE(session.Process().HasExited());
  // No help window, box or second window opened.
  EXPECT_EQ(VisibleWindowsOf(session.Process().Id()), std::vector<HWND>{session.Window()});
}

class ButtonKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ButtonKeyTest, LeavesTheWindowAsItIs) {
  const Session session = Session::Start();
  ASSERT_NO_FATAL_FAILURE(PressThenWaitForItsEffects(session, GetParam()));
  ExpectWindowAsBefore(session);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ButtonKeyTest,
    ::testing::Values(KeyCase{"Enter", VK_RETURN, ControlId::Minimize}, KeyCase{"Enter", VK_RETURN, ControlId::Close},
                      KeyCase{"Esc", VK_ESCAPE, ControlId::Minimize}, KeyCase{"Esc", VK_ESCAPE, ControlId::Close},
                      KeyCase{"F1", VK_F1, ControlId::Minimize}, KeyCase{"F1", VK_F1, ControlId::Close}),
    ::testing::PrintToStringParamName());

class PageKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PageKeyTest, GoesToThePageAndLeavesTheWindowAsItIs) {
  const KeyCase& key = GetParam();
  const Session session = Session::Start();
  ASSERT_NO_FATAL_FAILURE(PressThenWaitForItsEffects(session, key));
  ExpectWindowAsBefore(session);
  const std::vector<EngineCall> keyDowns = session.Record().CallsNamed("wkeFireKeyDownEvent");
  const bool reachedPage = std::any_of(keyDowns.begin(), keyDowns.end(), [&](const EngineCall& call) {
    const std::vector<std::string> words = Words(call.args);
    return words.size() >= 2 && words[1] == std::to_string(key.key);
  });
  EXPECT_TRUE(reachedPage) << "no wkeFireKeyDownEvent for key " << key.key;
}

INSTANTIATE_TEST_SUITE_P(Keys, PageKeyTest,
                         ::testing::Values(KeyCase{"Enter", VK_RETURN, ControlId::Web},
                                           KeyCase{"Esc", VK_ESCAPE, ControlId::Web},
                                           KeyCase{"F1", VK_F1, ControlId::Web}),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace e2e
