// The start page handed to the engine is the run directory's FRONTPAGE.HTM, character for
// character, whatever the folder's name and whatever code page the system runs with. The name
// mixes characters that neither code page holds with 乗, whose code page 936 form ends in the
// byte of a backslash, so any detour through a narrow API would show in the path.

#include <gtest/gtest.h>

#include "harness.h"
#include "web_support.h"

namespace e2e {
namespace {

constexpr wchar_t kNonAsciiFolder[] = L"测试\\Zoë\\乗";

struct LocaleCase : NamedCase {
  const wchar_t* locale;
  unsigned codePage;
};

class WebViewStartPageTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(WebViewStartPageTest, IsTheRunDirectoryPathUnchanged) {
  const LocaleCase& test = GetParam();
  const AppFolder folder = AppFolder::Standard(kNonAsciiFolder);
  const web::ProgramUnderLocale program = web::ProgramUnderLocale::Start(folder, test.locale);

  const std::optional<EngineCall> load = program.Record().WaitForCall("wkeLoadURLW");
  ASSERT_TRUE(load) << "no start page was loaded";
  // The program really runs with the locale's code page.
  EXPECT_EQ(AnsiCodePageOf(program.Process()), std::optional<unsigned>(test.codePage));
  const std::optional<std::string> address = FirstQuoted(load->args);
  ASSERT_TRUE(address) << load->args;
  EXPECT_EQ(Widen(*address), folder.StartPage()) << "loaded " << *address;
  // Found and read, so the engine got a path that names the file.
  EXPECT_TRUE(program.Record().WaitFor([](const EngineCall& call) {
    return call.name == "notify" && call.args.starts_with("wkeOnLoadingFinish ") && call.args.ends_with(" 0 \"\"");
  })) << "the start page did not load";
}

INSTANTIATE_TEST_SUITE_P(Locales, WebViewStartPageTest,
                         ::testing::Values(LocaleCase{"ChineseCodePage936", L"zh_CN.UTF-8", 936},
                                           LocaleCase{"WesternCodePage1252", L"en_US.UTF-8", 1252}),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace e2e
