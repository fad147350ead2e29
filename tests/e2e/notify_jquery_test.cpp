// The jQuery check after every finished load: the check script, its result as text, and for a
// page without jQuery the script element that fetches it with its integrity hash.

#include <gtest/gtest.h>

#include <regex>

#include "harness.h"

namespace e2e {
namespace {

constexpr char kCheckScript[] = "try{ if(jQuery) $=jQuery; return jQuery; }catch(err){ return 'err'; }";
constexpr char kJqueryFunction[] = "function(e,t){return new w.fn.init(e,t)}";
constexpr char kIntegrity[] = "sha384-tsQFqpEReu7ZLhBV2VZlAu7zcOV+rXbYlF2cqB8txI/8aZajjp4Bqd+V6D5IgvKT";

// The script calls and their results that the load-finished notification at `finished` caused:
// everything a handler does is recorded before the notification's own line.
std::vector<EngineCall> ScriptCallsBefore(const std::vector<std::string>& lines, size_t finished) {
  size_t start = finished;
  while (start > 0 && !lines[start - 1].starts_with("notify ")) {
    --start;
  }
  std::vector<EngineCall> calls;
  for (size_t i = start; i < finished; ++i) {
    EngineCall call = ParseRecordLine(lines[i]);
    if (call.name == "wkeRunJSW" || call.name == "jsToStringW") {
      calls.push_back(std::move(call));
    }
  }
  return calls;
}

// The value given to a property of the created element, in either kind of quotes.
std::optional<std::string> Assigned(const std::string& script, const std::string& property) {
  const std::regex pattern("\\w+\\." + property + "\\s*=\\s*(['\"])([^'\"]*)\\1");
  std::smatch match;
  if (!std::regex_search(script, match, pattern)) {
    return std::nullopt;
  }
  return match[2].str();
}

// Checks the script that adds jQuery: a new script element, fetched over https from the 3.3.1
// release with the release's integrity hash and without credentials, appended to the body.
void ExpectInjection(const std::string& script) {
  SCOPED_TRACE(script);
  std::smatch created;
  ASSERT_TRUE(std::regex_search(
      script, created,
      std::regex("(?:var|let|const)\\s+(\\w+)\\s*=\\s*document\\.createElement\\((['\"])script\\2\\)")))
      << "no script element is created";
  const std::string element = created[1].str();
  const std::optional<std::string> source = Assigned(script, "src");
  ASSERT_TRUE(source) << "no src";
  EXPECT_TRUE(source->starts_with("https://")) << *source;
  EXPECT_TRUE(source->ends_with("/jquery/3.3.1/jquery.min.js")) << *source;
  EXPECT_EQ(Assigned(script, "integrity"), std::optional<std::string>(kIntegrity));
  EXPECT_EQ(Assigned(script, "crossOrigin"), std::optional<std::string>("anonymous"));
  EXPECT_TRUE(std::regex_search(script, std::regex("document\\.body\\.appendChild\\(\\s*" + element + "\\s*\\)")))
      << "the element is not appended to the body";
}

// What finishes: the start page's own load, a load of a missing page, or a notification the
// engine raises by itself (as for a frame) with a failure result.
enum class Load { StartPage, MissingPage, FailedFrame };

struct JqueryCase : NamedCase {
  const wchar_t* startPage;  // fixture under pages/ copied in as FRONTPAGE.HTM
  Load load;
  const char* checkResult;
  bool injects;
};

// Failure messages name the case.
class NotifyJqueryTest : public ::testing::TestWithParam<JqueryCase> {};

TEST_P(NotifyJqueryTest, RunsAfterTheLoadFinished) {
  const JqueryCase& c = GetParam();
  const AppFolder folder = AppFolder::ForThisTest();
  folder.AddProgram();
  folder.AddEngine();
  folder.AddPage(c.startPage, L"FRONTPAGE.HTM");
  const Session session = Session::StartIn(folder);
  ASSERT_TRUE(session.WaitForStartPage());

  std::string finishedLine = LoadedLine(Narrow(folder.StartPage()));
  if (c.load == Load::MissingPage) {
    const std::string missing = Narrow(folder.File(L"missing.htm"));
    ASSERT_TRUE(RunEngineCommand(session.Process().Id(), session.Record(), {"load", missing}));
    finishedLine = RecordLine({"notify", "wkeOnLoadingFinish", Quoted(missing), "1", Quoted("file not found")});
  } else if (c.load == Load::FailedFrame) {
    const std::string frame = "http://localhost/frame.htm";
    ASSERT_TRUE(RunEngineCommand(session.Process().Id(), session.Record(), {"loadfinish", frame, "1", "aborted"}));
    finishedLine = RecordLine({"notify", "wkeOnLoadingFinish", Quoted(frame), "1", Quoted("aborted")});
  }
  const auto finished = session.Record().WaitForLine(finishedLine);
  ASSERT_TRUE(finished) << "no " << finishedLine;

  const std::vector<EngineCall> calls = ScriptCallsBefore(session.Record().Lines(), *finished);
  ASSERT_EQ(calls.size(), c.injects ? 3u : 2u);
  EXPECT_EQ(calls[0].name, "wkeRunJSW");
  EXPECT_EQ(calls[0].args, RecordLine({kView, Quoted(kCheckScript)}));
  EXPECT_EQ(calls[1].name, "jsToStringW");
  EXPECT_EQ(calls[1].args, Quoted(c.checkResult));
  if (c.injects) {
    EXPECT_EQ(calls[2].name, "wkeRunJSW");
    ASSERT_TRUE(calls[2].args.starts_with(std::string(kView) + " ")) << calls[2].args;
    const std::optional<std::string> script = FirstQuoted(calls[2].args);
    ASSERT_TRUE(script) << calls[2].args;
    ExpectInjection(*script);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, NotifyJqueryTest,
    ::testing::Values(JqueryCase{"WithoutJquery", L"notify\\plain.htm", Load::StartPage, "err", true},
                      JqueryCase{"WithJquery", L"notify\\with-jquery.htm", Load::StartPage, kJqueryFunction, false},
                      JqueryCase{"FailedLoad", L"notify\\with-jquery.htm", Load::MissingPage, "err", true},
                      JqueryCase{"FailedFrame", L"notify\\with-jquery.htm", Load::FailedFrame, kJqueryFunction, false}),
    ::testing::PrintToStringParamName());

}  // namespace
}  // namespace e2e
