// A page's prompt: the web view's own input box, what OK, Enter, Cancel and the close button
// hand back to the page, the keys the edit box ignores, and the shorter box without a message.

#include <gtest/gtest.h>

#include <cstdlib>

#include "harness.h"
#include "notify_support.h"

namespace e2e {
namespace {

using notify::PromptParts;

constexpr char kMessage[] = "Your name, 请:";
constexpr char kDefault[] = "Bob";
constexpr wchar_t kTyped[] = L"你好 Zoë";

// Whether the window's centre is the screen's centre, give or take the rounding of halves.
::testing::AssertionResult IsCentredOnScreen(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  const int dx = (rect.left + rect.right) - GetSystemMetrics(SM_CXSCREEN);
  const int dy = (rect.top + rect.bottom) - GetSystemMetrics(SM_CYSCREEN);
  if (std::abs(dx) <= 2 && std::abs(dy) <= 2) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "box at (" << rect.left << "," << rect.top << ")-(" << rect.right << ","
                                       << rect.bottom << ") on a " << GetSystemMetrics(SM_CXSCREEN) << "x"
                                       << GetSystemMetrics(SM_CYSCREEN) << " screen";
}

// Replaces the edit box's text by typing, and waits until the box shows it.
::testing::AssertionResult TypeOver(HWND edit, std::wstring_view text) {
  if (!PostMessageW(edit, EM_SETSEL, 0, -1) || !PostChars(edit, text)) {
    return ::testing::AssertionFailure() << "cannot post to the edit box";
  }
  const std::wstring shown = WaitForText(edit, text);
  if (shown == text) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "the edit box shows \"" << Narrow(shown) << "\"";
}

TEST(NotifyPromptTest, ShowsMessageDefaultAndButtonsCentredOnTheScreen) {
  const Session session = Session::Start();
  ASSERT_TRUE(session.WaitForStartPage());
  const HWND box = notify::RaiseBox(session, {"prompt", kMessage, kDefault});
  ASSERT_NE(box, nullptr) << "no box";
  const PromptParts parts = notify::FindPromptParts(box);

  EXPECT_EQ(ClassNameOf(box), kDialogClass);
  EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
  EXPECT_EQ(Narrow(TextOf(box)), "网页视图 - 提示");
  EXPECT_TRUE(IsCentredOnScreen(box));
  ASSERT_NE(parts.text, nullptr);
  ASSERT_NE(parts.edit, nullptr);
  ASSERT_NE(parts.ok, nullptr);
  ASSERT_NE(parts.cancel, nullptr);
  EXPECT_TRUE(IsWindowVisible(parts.text));
  EXPECT_EQ(Narrow(TextOf(parts.text)), kMessage);
  EXPECT_TRUE(HasClass(parts.edit, L"Edit"));
  EXPECT_EQ(Narrow(TextOf(parts.edit)), kDefault);
  EXPECT_EQ(FocusedWindowIn(box), parts.edit) << "typing would not go to the edit box";
  EXPECT_EQ(Narrow(TextOf(parts.ok)), "确认输入(&O)");
  EXPECT_EQ(Narrow(TextOf(parts.cancel)), "取消(&C)");
}

struct AnswerCase : NamedCase {
  bool types;  // replaces the default with kTyped first
  Leave leave;
  // The text handed to the page; null when nothing is written.
  const wchar_t* written;
};

// Failure messages name the case.
class NotifyPromptAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(NotifyPromptAnswerTest, HandsBackWhatOkAccepts) {
  const AnswerCase& c = GetParam();
  const Session session = Session::Start();
  ASSERT_TRUE(session.WaitForStartPage());
  const HWND box = notify::RaiseBox(session, {"prompt", kMessage, kDefault});
  ASSERT_NE(box, nullptr) << "no box";
  const PromptParts parts = notify::FindPromptParts(box);
  ASSERT_NE(parts.edit, nullptr);
  if (c.types) {
    ASSERT_TRUE(TypeOver(parts.edit, kTyped));
  }

  // Keys go to the edit box, which has the focus.
  ASSERT_TRUE(LeaveBox(box, c.leave, parts.edit));

  const std::string result = c.written ? Narrow(c.written) : "";
  const std::string line = RecordLine(
      {"notify", "wkeOnPromptBox", Quoted(kMessage), Quoted(kDefault), Quoted(""), "->", "1", Quoted(result)});
  const auto answered = session.Record().WaitForLine(line);
  EXPECT_TRUE(answered) << "expected " << line;
  EXPECT_TRUE(WaitForWindowGone(box));

  const std::vector<std::string> lines = session.Record().Lines();
  std::vector<size_t> writes;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].starts_with("wkeSetStringW ")) {
      writes.push_back(i);
    }
  }
  if (c.written == nullptr) {
    EXPECT_TRUE(writes.empty()) << "the page's answer was written: " << lines[writes.front()];
  } else {
    ASSERT_EQ(writes.size(), 1u);
    const std::string write =
        RecordLine({"wkeSetStringW", kAnyPointer, Quoted(result), std::to_string(wcslen(c.written))});
    EXPECT_TRUE(MatchesLine(lines[writes.front()], write)) << lines[writes.front()];
    // Written while the notification was still being answered.
    if (answered) {
      EXPECT_LT(writes.front(), *answered);
    }
  }
  EXPECT_FALSE(session.Process().HasExited());
}

INSTANTIATE_TEST_SUITE_P(Answers, NotifyPromptAnswerTest,
                         ::testing::Values(AnswerCase{"OkButtonAfterTyping", true, Leave::OkButton, kTyped},
                                           AnswerCase{"EnterAfterTyping", true, Leave::EnterKey, kTyped},
                                           AnswerCase{"OkButtonKeepsTheDefault", false, Leave::OkButton, L"Bob"},
                                           AnswerCase{"CancelButtonAfterTyping", true, Leave::CancelButton, nullptr},
                                           AnswerCase{"CloseRequestAfterTyping", true, Leave::CloseRequest, nullptr},
                                           AnswerCase{"CloseCommandAfterTyping", true, Leave::CloseCommand, nullptr}),
                         ::testing::PrintToStringParamName());

struct IgnoredKeyCase : NamedCase {
  WORD key;
};

// Failure messages name the case.
class NotifyPromptKeyTest : public ::testing::TestWithParam<IgnoredKeyCase> {};

TEST_P(NotifyPromptKeyTest, LeavesTheBoxOpenAndTheTextAlone) {
  const Session session = Session::Start();
  ASSERT_TRUE(session.WaitForStartPage());
  const HWND box = notify::RaiseBox(session, {"prompt", kMessage, kDefault});
  ASSERT_NE(box, nullptr) << "no box";
  const HWND edit = notify::FindPromptParts(box).edit;
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(TypeOver(edit, L"x"));
  const HWND focus = FocusedWindowIn(box);

  ASSERT_TRUE(PostKeyPress(edit, GetParam().key));
  // Input is handled in order: once a character typed after the key, and one typed after the
  // character the key itself produced, are in the box, the key has been dealt with entirely.
  ASSERT_TRUE(PostChars(edit, L"y"));
  ASSERT_EQ(Narrow(WaitForText(edit, L"xy")), "xy");
  ASSERT_TRUE(PostChars(edit, L"z"));
  EXPECT_EQ(Narrow(WaitForText(edit, L"xyz")), "xyz");

  EXPECT_TRUE(IsWindow(box) && IsWindowVisible(box));
  EXPECT_EQ(FocusedWindowIn(box), focus) << "the key moved the focus";
  for (const EngineCall& call : session.Record().CallsNamed("notify")) {
    EXPECT_FALSE(call.args.starts_with("wkeOnPromptBox ")) << "the prompt returned: " << call.args;
  }
  EXPECT_EQ(session.Record().CallsNamed("wkeSetStringW").size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Keys, NotifyPromptKeyTest,
                         ::testing::Values(IgnoredKeyCase{"Tab", VK_TAB}, IgnoredKeyCase{"Esc", VK_ESCAPE}),
                         ::testing::PrintToStringParamName());

// Where the prompt box and its controls were, read while it was open.
struct PromptGeometry {
  RECT box{};
  bool textVisible = false;
  RECT edit{};
  RECT ok{};
  RECT cancel{};
};

// Opens a prompt, reads its geometry and cancels it; waits until the page has its answer.
PromptGeometry MeasurePrompt(const Session& session, const std::string& message) {
  PromptGeometry geometry;
  const HWND box = notify::RaiseBox(session, {"prompt", message, ""});
  EXPECT_NE(box, nullptr) << "no box for \"" << message << "\"";
  if (box == nullptr) {
    return geometry;
  }
  const PromptParts parts = notify::FindPromptParts(box);
  EXPECT_TRUE(IsCentredOnScreen(box)) << "message \"" << message << "\"";
  GetWindowRect(box, &geometry.box);
  geometry.textVisible = parts.text != nullptr && IsWindowVisible(parts.text);
  geometry.edit = notify::RectInParent(parts.edit);
  geometry.ok = notify::RectInParent(parts.ok);
  geometry.cancel = notify::RectInParent(parts.cancel);
  EXPECT_TRUE(PressMessageBoxButton(box, IDCANCEL));
  EXPECT_TRUE(session.Record().WaitForLine(notify::DismissedLine(notify::PageBox::Prompt, message)));
  EXPECT_TRUE(WaitForWindowGone(box));
  return geometry;
}

TEST(NotifyPromptLayoutTest, EmptyMessageHidesTheTextAndMovesEverythingUp) {
  const Session session = Session::Start();
  ASSERT_TRUE(session.WaitForStartPage());
  const PromptGeometry with = MeasurePrompt(session, kMessage);
  const PromptGeometry without = MeasurePrompt(session, "");
  ASSERT_FALSE(HasFailure());

  EXPECT_TRUE(with.textVisible);
  EXPECT_FALSE(without.textVisible);
  EXPECT_EQ(without.edit.top, 11);
  EXPECT_EQ(without.edit.left, with.edit.left);
  EXPECT_EQ(without.edit.bottom - without.edit.top, with.edit.bottom - with.edit.top);
  EXPECT_EQ(with.ok.top - without.ok.top, 57);
  EXPECT_EQ(with.cancel.top - without.cancel.top, 57);
  EXPECT_EQ(without.ok.left, with.ok.left);
  EXPECT_EQ(without.cancel.left, with.cancel.left);
  EXPECT_EQ((with.box.bottom - with.box.top) - (without.box.bottom - without.box.top), 57);
  EXPECT_EQ(without.box.right - without.box.left, with.box.right - with.box.left);
}

}  // namespace
}  // namespace e2e
