// A window definition that cannot be read: the fatal error box, then exit code −1.

#include <gtest/gtest.h>

#include <functional>

#include "harness.h"

namespace e2e {
namespace {

constexpr wchar_t kDefinition[] = L"MAIN_WINDOW";

enum class Damage { Garbage, Blank };

struct DamageCase : NamedCase {
  Damage damage;
};

// A standard folder whose program has a damaged window definition.
AppFolder FolderWithDamagedDefinition(Damage damage) {
  AppFolder folder = AppFolder::Standard();
  switch (damage) {
    case Damage::Garbage:
      // Neither valid UTF-8 nor anything like a definition.
      ReplaceRcData(folder.ProgramFile(), kDefinition,
                    std::string_view("\xff\xfe\x00\x01garbage\x80\x81{[=\n\x7f", 18));
      break;
    case Damage::Blank:
      // Nothing but white space. (Wine cannot write a resource of no bytes at all.)
      ReplaceRcData(folder.ProgramFile(), kDefinition, " \r\n");
      break;
  }
  return folder;
}

std::vector<std::wstring> SplitLines(const std::wstring& text) {
  std::vector<std::wstring> lines;
  size_t start = 0;
  for (size_t end = text.find(L"\r\n"); end != std::wstring::npos; end = text.find(L"\r\n", start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  lines.push_back(text.substr(start));
  return lines;
}

class FatalErrorTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(FatalErrorTest, BoxReportsTheUnreadableDefinition) {
  const AppFolder folder = FolderWithDamagedDefinition(GetParam().damage);
  const Program program = Program::Start(folder);
  HWND box = WaitForMessageBox(program.Id());
  ASSERT_NE(box, nullptr) << "no message box";
  const MessageBoxView view = ReadMessageBox(box);

  EXPECT_EQ(view.owner, nullptr);
  EXPECT_EQ(view.caption, L"错误");
  const std::vector<std::wstring> lines = SplitLines(view.text);
  ASSERT_EQ(lines.size(), 5u) << Narrow(view.text);
  EXPECT_EQ(lines[0], L"运行时出错!");
  EXPECT_EQ(lines[1], L"");
  EXPECT_EQ(lines[2], L"错误信息：载入窗口模板数据段出错!");
  EXPECT_EQ(lines[3], L"");
  // The place in the source, relative to the source tree: no path of the build machine.
  EXPECT_EQ(lines[4].rfind(L"位置：platform/app.cpp:", 0), 0u) << Narrow(lines[4]);
  EXPECT_EQ(view.buttons, std::vector<int>{IDOK});
  EXPECT_STREQ(BoxIconName(IdentifyIcon(box)), BoxIconName(BoxIcon::Error));
  // Without a definition there is no window to show.
  const HWND window = FindMainWindow(program.Id());
  EXPECT_TRUE(window == nullptr || !IsWindowVisible(window));
}

INSTANTIATE_TEST_SUITE_P(Damages, FatalErrorTest,
                         ::testing::Values(DamageCase{"Garbage", Damage::Garbage}, DamageCase{"Blank", Damage::Blank}),
                         ::testing::PrintToStringParamName());

struct DismissalCase : NamedCase {
  Leave dismissal;
};

class FatalExitTest : public ::testing::TestWithParam<DismissalCase> {};

TEST_P(FatalExitTest, ProcessEndsWithExitCodeMinusOneOnceTheBoxIsClosed) {
  const AppFolder folder = FolderWithDamagedDefinition(Damage::Garbage);
  const Program program = Program::Start(folder);
  HWND box = WaitForMessageBox(program.Id());
  ASSERT_NE(box, nullptr) << "no message box";

  ASSERT_TRUE(LeaveBox(box, GetParam().dismissal));
  EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(0xFFFFFFFF));
}

INSTANTIATE_TEST_SUITE_P(Dismissals, FatalExitTest,
                         ::testing::Values(DismissalCase{"OkButton", Leave::OkButton},
                                           DismissalCase{"CloseRequest", Leave::CloseRequest}),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace e2e
