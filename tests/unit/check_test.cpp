// The engine check's pure parts: its command line, the JSON it writes, the page scan for jQuery,
// the screen verdict and the verdict of the live start from its child's lines.
#include <gtest/gtest.h>

#include "check/live_report.h"
#include "check/options.h"
#include "check/page_scan.h"
#include "check/report.h"
#include "check/screen_fit.h"
#include "shell/layout.h"

namespace {

// The folder and the switches may come in either order, and an empty list is accepted with an
// empty folder and every switch off, which callers must treat as "no folder given" rather than as
// an error.
TEST(CheckOptions, AcceptsFolderAndJsonAndRefusesTheRest) {
  std::wstring error;
  auto options = check::ParseOptions({L"C:\\kiosk dir\\测试", L"--json"}, error);
  ASSERT_TRUE(options);
  EXPECT_EQ(options->folder, L"C:\\kiosk dir\\测试");
  EXPECT_TRUE(options->json);
  EXPECT_FALSE(options->staticOnly);
  options = check::ParseOptions({}, error);
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->folder.empty());
  EXPECT_FALSE(options->json);
  options = check::ParseOptions({L"--static", L"D:\\site"}, error);
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->staticOnly);
  EXPECT_EQ(options->folder, L"D:\\site");

  // Each list here must be refused: misspelt or unknown switches, a second folder, an empty
  // argument, and "--live-start-child" followed by a single argument.
  const std::vector<std::vector<std::wstring>> bad = {
      {L"--jsn"}, {L"--static-only"}, {L"-x"}, {L"a", L"b"}, {L""}, {L"--live-start-child", L"only-one"}};
  for (const auto& arguments : bad) {
    error.clear();
    EXPECT_FALSE(check::ParseOptions(arguments, error)) << arguments.size();
    EXPECT_FALSE(error.empty());
    // The message must stay on one line.
    EXPECT_EQ(error.find(L'\n'), std::wstring::npos) << "a one-line message";
  }
}

TEST(CheckReport, JsonHasTheFixedShapeAndEscapesText) {
  std::vector<check::CheckResult> checks(2);
  checks[0].name = "engine_file";
  checks[0].detail = "a \"quoted\"\\ path\nnext\x01";
  checks[0].Add("size", 12LL).Add("ok", true).Add("list", std::vector<std::string>{"a", "b"});
  checks[1].name = "live_start";
  checks[1].verdict = check::Verdict::kWarn;
  // Timings render as a nested JSON object whose keys keep the given order.
  checks[1].Add("steps", check::Timings{{"load", 5}, {"init", 7}});
  const std::string json = check::RenderJson("C:\\测试", checks);
  EXPECT_EQ(
      json,
      "{\"folder\": \"C:\\\\测试\", \"result\": \"WARN\", \"checks\": [\n"
      "  {\"name\": \"engine_file\", \"result\": \"PASS\", \"detail\": \"a \\\"quoted\\\"\\\\ path\\nnext\\u0001\", "
      "\"size\": 12, \"ok\": true, \"list\": [\"a\", \"b\"]},\n"
      "  {\"name\": \"live_start\", \"result\": \"WARN\", \"detail\": \"\", \"steps\": {\"load\": 5, \"init\": 7}}\n"
      "]}\n");
  // Overall takes the worst verdict: one WARN beside a PASS gave "WARN" above, and one FAIL turns
  // the whole folder into FAIL.
  checks[0].verdict = check::Verdict::kFail;
  EXPECT_EQ(check::Overall(checks), check::Verdict::kFail);
  // An empty list of checks passes.
  EXPECT_EQ(check::Overall({}), check::Verdict::kPass);
  // Bytes that are not UTF-8 (a name from a damaged file) become U+FFFD, never raw bytes.
  checks[0].detail = "a\xFF";
  // EF BF BD is the UTF-8 form of U+FFFD, which replaces the stray 0xFF.
  EXPECT_NE(check::RenderJson("C:\\x", checks).find("\"detail\": \"a\xEF\xBF\xBD\""), std::string::npos);
  const std::string text = check::RenderText("C:\\x", checks);
  EXPECT_NE(text.find("FAIL  engine_file"), std::string::npos) << text;
  // The text summary counts each verdict separately: one failed, one warned, none passed.
  EXPECT_NE(text.find("Result: FAIL (1 failed, 1 with warnings, 0 passed)\n"), std::string::npos) << text;
  // A check that could not run is a failure of the folder, told apart from one that ran.
  checks.emplace_back("exports", check::Verdict::kFail).checked = false;
  // A check that did not run still counts as failed, and it is also counted as "not checked". In
  // the JSON it gains a "checked": false after its detail.
  EXPECT_NE(check::RenderText("C:\\x", checks).find("Result: FAIL (1 failed, 1 not checked, 1 with warnings"),
            std::string::npos);
  EXPECT_NE(check::RenderJson("C:\\x", checks)
                .find("\"name\": \"exports\", \"result\": \"FAIL\", \"detail\": \"\", "
                      "\"checked\": false}"),
            std::string::npos);
}

// Only a script tag's src counts, with tag and attribute names matched in any case, quoted or not.
// An absolute or protocol-relative URL counts as network, and a relative path counts as local. A
// data-src attribute and "jquery" in script text or page text are ignored. A tag cut off by the
// end of the text still counts, but a bare "<script" yields nothing.
TEST(CheckPageScan, TellsNetworkJQueryFromLocal) {
  const struct {
    const char* html;
    size_t network;
    size_t local;
  } cases[] = {
      {"<script src=\"https://code.jquery.com/jquery-3.7.1.min.js\"></script>", 1, 0},
      {"<SCRIPT type='text/javascript' SRC='//cdn.example/jquery.js'>", 1, 0},
      {"<script src=js/jquery.min.js></script>", 0, 1},
      {"<script src=\"http://x/jquery.js\"></script><script src=\"jquery.js\"></script>", 1, 1},
      {"<script data-src=\"https://x/jquery.js\" src=\"app.js\"></script>", 0, 0},
      {"<script>var jquery = 1;</script><p>jquery</p>", 0, 0},
      {"<script src=\"https://x/jquery.js\"", 1, 0},  // unclosed tag at the end
      {"<script", 0, 0},
  };
  for (const auto& c : cases) {
    const check::JQueryUse use = check::FindJQuery(c.html);
    EXPECT_EQ(use.network.size(), c.network) << c.html;
    EXPECT_EQ(use.local.size(), c.local) << c.html;
  }
}

// The checker measures the window the shell really makes.
static_assert(check::kWindowWidth == shell::kWindowWidth && check::kWindowHeight == shell::kWindowHeight);

// The cases put the 96 dpi limit at exactly 1770x970: one pixel less in either direction fails. At
// 120 dpi the window grows by 125 %, so 1770 x 1.25 = 2212.5 rounds up to 2213 and 970 x 1.25 =
// 1212.5 rounds up to 1213, which is more than 1920x1080 holds. A scaled window that still fits
// only warns.
TEST(CheckScreen, FailsWhenTooSmallAndWarnsWhenScaled) {
  const struct {
    int width, height, dpi;
    check::Verdict verdict;
  } cases[] = {
      {1920, 1080, 96, check::Verdict::kPass},  {1770, 970, 96, check::Verdict::kPass},
      {1769, 970, 96, check::Verdict::kFail},   {1770, 969, 96, check::Verdict::kFail},
      {1366, 768, 96, check::Verdict::kFail},   {1920, 1080, 120, check::Verdict::kFail},  // 125 %: 2213x1213
      {2560, 1440, 120, check::Verdict::kWarn}, {3840, 2160, 192, check::Verdict::kWarn},
  };
  for (const auto& c : cases) {
    const check::CheckResult result = check::JudgeScreen({c.width, c.height, c.dpi});
    EXPECT_EQ(result.name, "screen");
    EXPECT_EQ(result.verdict, c.verdict) << c.width << "x" << c.height << " at " << c.dpi << ": " << result.detail;
  }
}

// A missing exit code stands for a child that never ended; the hang case below expects "no answer
// within 20 s" for it.
check::CheckResult Judge(const std::string& lines, std::optional<uint32_t> code) {
  return check::JudgeLiveStart(lines, check::ChildEnd{code});
}

// Returns an empty string when the result has no "failed_step" value. std::get throws if that
// value is not a string, which fails the test.
std::string FailedStep(const check::CheckResult& result) {
  for (const auto& [key, value] : result.values) {
    if (key == "failed_step") return std::get<std::string>(value);
  }
  return {};
}

// The child reports "step X" when a step begins, "done X <number>" when it ends, "fail X <reason>"
// when it gives up, and "title <text>" once the title is read. The failed step is the one begun
// without a done line, whether the child crashed, hung or failed. Lines ending in CRLF are read
// the same way as lines ending in LF.
TEST(CheckLiveStart, NamesTheStepOfACrashAHangOrAFailure) {
  const std::string good = std::string("step load\ndone load 12\nstep init\ndone init 3\nstep read_title\ntitle ") +
                           check::kTestPageTitle + "\ndone read_title 0\n";
  check::CheckResult result = Judge(good, 0);
  EXPECT_EQ(result.verdict, check::Verdict::kPass) << result.detail;

  result = Judge("step load\ndone load 12\nstep init\n", 0xC0000005);
  EXPECT_EQ(result.verdict, check::Verdict::kFail);
  EXPECT_EQ(FailedStep(result), "init");
  EXPECT_NE(result.detail.find("0xC0000005 (access violation)"), std::string::npos) << result.detail;

  result = Judge("step load\r\ndone load 12\r\nstep init\r\n", std::nullopt);
  EXPECT_EQ(FailedStep(result), "init");
  EXPECT_NE(result.detail.find("no answer within 20 s"), std::string::npos) << result.detail;

  result = Judge("step load_page\nfail load_page no load-finished notification\n", 1);
  EXPECT_EQ(FailedStep(result), "load_page");
  EXPECT_NE(result.detail.find("no load-finished notification"), std::string::npos) << result.detail;

  // Ending quietly before the title was read is no success.
  result = Judge("step load\ndone load 1\n", 0);
  // An exit code of 0 without the title line still fails.
  EXPECT_EQ(result.verdict, check::Verdict::kFail);
  // No lines at all with a non-zero code fails.
  result = Judge("", 3);
  EXPECT_EQ(result.verdict, check::Verdict::kFail);
}

}  // namespace
