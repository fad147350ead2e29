// F5 in the web view: the page reloads before it sees the key, on every repeat of a held key,
// and never with Alt held.

#include <gtest/gtest.h>

#include <stdexcept>

#include "harness.h"
#include "web_support.h"

namespace e2e {
namespace {

constexpr char kF5[] = "116";
// The engine's flag for a key that was already down.
constexpr char kRepeat[] = "16384";

// A standard session with the start page loaded, in front, the focus in the web view.
Session StartWithFocusInThePage() {
  Session session = Session::Start();
  if (!session.WaitForStartPage() || !BringToForeground(session.Window()) ||
      !WaitForFocus(session.Window(), ControlId::Web)) {
    throw std::runtime_error("the start page did not load with the focus in the web view");
  }
  return session;
}

// Positions of the F5 key-downs the page got.
std::vector<size_t> F5KeyDowns(const std::vector<std::string>& lines) {
  std::vector<size_t> found;
  for (size_t i = 0; i < lines.size(); ++i) {
    const EngineCall call = ParseRecordLine(lines[i]);
    const std::vector<std::string> words = Words(call.args);
    if (call.name == "wkeFireKeyDownEvent" && words.size() == 4 && words[1] == kF5) {
      found.push_back(i);
    }
  }
  return found;
}

size_t CountReloadNavigations(const std::vector<std::string>& lines) {
  return CountLinesStartingWith(lines, "notify wkeOnNavigation 3 ");
}

TEST(WebViewF5Test, ReloadsBeforeThePageGetsTheKey) {
  const Session session = StartWithFocusInThePage();

  ASSERT_TRUE(PressKey(VK_F5));
  ASSERT_TRUE(WaitUntil([&] { return !F5KeyDowns(session.Record().Lines()).empty(); })) << "F5 never reached the page";

  const std::vector<std::string> lines = session.Record().Lines();
  const size_t keyDown = F5KeyDowns(lines).front();
  EXPECT_EQ(lines[keyDown], RecordLine({"wkeFireKeyDownEvent", kView, kF5, "0", "0"}));
  ASSERT_GT(keyDown, 0u);
  EXPECT_EQ(lines[keyDown - 1], RecordLine({"wkeReload", kView}));
  // The reload really happens: the start page comes again as a reload.
  EXPECT_TRUE(WaitUntil([&] { return CountReloadNavigations(session.Record().Lines()) == 1; }));
}

TEST(WebViewF5Test, HeldKeyReloadsOnEveryRepeat) {
  const Session session = StartWithFocusInThePage();

  // Two presses without a release: the second arrives as a repeat.
  ASSERT_TRUE(KeyDown(VK_F5));
  ASSERT_TRUE(KeyDown(VK_F5));
  ASSERT_TRUE(KeyUp(VK_F5));
  ASSERT_TRUE(WaitUntil([&] { return F5KeyDowns(session.Record().Lines()).size() >= 2; }));
  ASSERT_TRUE(web::Settle(session));

  const std::vector<std::string> lines = session.Record().Lines();
  const std::vector<size_t> keyDowns = F5KeyDowns(lines);
  ASSERT_EQ(keyDowns.size(), 2u);
  EXPECT_EQ(lines[keyDowns[0]], RecordLine({"wkeFireKeyDownEvent", kView, kF5, "0", "0"}));
  EXPECT_EQ(lines[keyDowns[1]], RecordLine({"wkeFireKeyDownEvent", kView, kF5, kRepeat, "0"}));
  for (size_t keyDown : keyDowns) {
    EXPECT_EQ(lines[keyDown - 1], RecordLine({"wkeReload", kView})) << "before line " << keyDown;
  }
  EXPECT_EQ(CountLinesStartingWith(lines, "wkeReload "), 2u);
}

TEST(WebViewF5Test, AltF5NeverReloads) {
  const Session session = StartWithFocusInThePage();

  ASSERT_TRUE(PressKeyWith(VK_MENU, VK_F5));
  ASSERT_TRUE(WaitUntil([&] { return !F5KeyDowns(session.Record().Lines()).empty(); })) << "F5 never reached the page";
  ASSERT_TRUE(web::Settle(session));

  const std::vector<std::string> lines = session.Record().Lines();
  const std::vector<size_t> keyDowns = F5KeyDowns(lines);
  ASSERT_EQ(keyDowns.size(), 1u);
  // A system key: Alt is down.
  EXPECT_EQ(Words(ParseRecordLine(lines[keyDowns[0]]).args).back(), "1") << lines[keyDowns[0]];
  EXPECT_FALSE(FindLine(lines, RecordLine({"wkeReload", kView})));
  EXPECT_EQ(CountReloadNavigations(lines), 0u);
}

}  // namespace
}  // namespace e2e
