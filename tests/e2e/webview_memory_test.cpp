// Memory running out inside a page notification's handler ends in the allocator's report and
// exit code -1: never an abort, and never an exception travelling back into the engine.

#include <gtest/gtest.h>

#include "engine_control.h"
#include "notify_support.h"

namespace e2e {
namespace {

TEST(WebViewMemoryTest, OutOfMemoryInAHandlerEndsInTheAllocatorsReport) {
  const Session session = Session::Start();
  ASSERT_TRUE(session.WaitForStartPage());
  // 200 million Chinese characters: 400 MB of the engine's text, whose UTF-8 form (600 MB,
  // grown in steps) does not fit beside it in a 32-bit process.
  const HWND box = notify::RaiseBox(session, {"hugealert", "200000000"});
  ASSERT_NE(box, nullptr) << "no box";
  const MessageBoxView view = ReadMessageBox(box);
  EXPECT_EQ(view.caption, L"错误");
  const std::wstring& text = view.text;
  EXPECT_EQ(text.rfind(L"运行时出错!", 0), 0u) << Narrow(text);
  const size_t message = text.find(L"错误信息：分配 ");
  ASSERT_NE(message, std::wstring::npos) << Narrow(text);
  EXPECT_NE(text.find(L" 字节内存失败!", message), std::wstring::npos) << Narrow(text);
  // While the report is up, a page's alert gets its answer at once and opens no second box.
  EXPECT_TRUE(RunEngineCommand(session.Process().Id(), session.Record(), {"alert", "meanwhile"}));
  EXPECT_EQ(MessageBoxesOf(session.Process().Id()).size(), 1u) << "a second box";
  ASSERT_TRUE(PressMessageBoxButton(box, IDOK));
  EXPECT_EQ(session.Process().WaitForExit(), std::optional<DWORD>(0xFFFFFFFF));
}

}  // namespace
}  // namespace e2e
