// Memory: the engine's texts are read only as far as the program uses them, so a page's huge
// texts cost nothing; and when the heap does refuse, the report needs nothing from it and the
// process ends with exit code -1.

#include <gtest/gtest.h>

#include "engine_control.h"
#include "harness.h"
#include "notify_support.h"

namespace e2e {
namespace {

// 200 million Chinese characters: 400 MB of the engine's text, whose UTF-8 form (600 MB) does
// not fit beside it in a 32-bit process; 5 million make a default far longer than any box.
constexpr char kHuge[] = "200000000";
constexpr char kLongDefault[] = "5000000";
constexpr size_t kShown = 4096;  // UTF-16 units of a page text that a box shows
const std::wstring kCutText(kShown, L'\u4E2D');

TEST(WebViewLongTextTest, HugePageTextsAreReadOnlyAsFarAsTheyAreUsed) {
  const Session session = Session::Start();
  ASSERT_TRUE(session.WaitForStartPage());
  const DWORD pid = session.Process().Id();

  // A console message is dropped: nothing of it is read.
  ASSERT_TRUE(RunEngineCommand(pid, session.Record(), {"hugeconsole", kHuge}, std::chrono::seconds(30)));
  EXPECT_TRUE(MessageBoxesOf(pid).empty()) << "a box after a console message";
  EXPECT_TRUE(FindLine(session.Record().Lines(), std::string("notify wkeOnConsole repeated ") + kHuge));

  // An alert shows the first 4096 units and a mark.
  const HWND alert = notify::RaiseBox(session, {"hugealert", kHuge});
  ASSERT_NE(alert, nullptr) << "no box for the alert";
  const MessageBoxView view = ReadMessageBox(alert);
  EXPECT_EQ(view.text, kCutText + L"\u2026");
  ASSERT_TRUE(PressMessageBoxButton(alert, IDOK));
  ASSERT_TRUE(WaitForWindowGone(alert));

  // A prompt's edit box holds the default cut to the same length, which OK hands back.
  const HWND prompt = notify::RaiseBox(session, {"hugeprompt", kLongDefault});
  ASSERT_NE(prompt, nullptr) << "no box for the prompt";
  const notify::PromptParts parts = notify::FindPromptParts(prompt);
  ASSERT_NE(parts.edit, nullptr);
  EXPECT_EQ(TextOf(parts.edit), kCutText);
  ASSERT_TRUE(PostMessageW(parts.ok, BM_CLICK, 0, 0));
  EXPECT_TRUE(session.Record().WaitForLine(std::string("notify wkeOnPromptBox repeated ") + kLongDefault + " -> 1 " +
                                           std::to_string(kShown)));
  EXPECT_FALSE(session.Process().HasExited());

  ASSERT_TRUE(PostMessageW(session.Window(), WM_CLOSE, 0, 0));
  EXPECT_EQ(session.Process().WaitForExit(), std::optional<DWORD>(0));
}

// A build whose heap refuses every block once its loop runs: the first allocation after that
// fails, and the report of it allocates nothing, so it is one box with the allocator's message
// and exit code -1, never a recursion into a stack overflow.
TEST(WebViewMemoryTest, HeapRefusingEverythingEndsInOneReport) {
  const AppFolder folder = AppFolder::Standard();
  folder.AddProgram(HeapRefusingProgramPath());  // in place of the shipped build
  const Program program = Program::Start(folder);
  const HWND box = WaitForMessageBox(program.Id(), std::chrono::seconds(20));
  ASSERT_NE(box, nullptr) << "no box; exit code "
                          << program.WaitForExit(std::chrono::milliseconds(100)).value_or(STILL_ACTIVE);
  const MessageBoxView view = ReadMessageBox(box);
  EXPECT_EQ(view.caption, L"错误");
  const std::wstring& text = view.text;
  EXPECT_EQ(text.rfind(L"运行时出错!", 0), 0u) << Narrow(text);
  const size_t message = text.find(L"错误信息：分配 ");
  ASSERT_NE(message, std::wstring::npos) << Narrow(text);
  EXPECT_NE(text.find(L" 字节内存失败!", message), std::wstring::npos) << Narrow(text);
  EXPECT_EQ(MessageBoxesOf(program.Id()).size(), 1u) << "a second box";
  ASSERT_TRUE(PressMessageBoxButton(box, IDOK));
  EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(0xFFFFFFFF));
}

}  // namespace
}  // namespace e2e
