// The engine check, TarnivoCheck.exe, run for real on prepared folders: the development engine
// passes every check; each kind of broken engine, a missing start page and bad command lines
// fail the way an administrator needs to read them, in text and in JSON.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "check/engine_exports.h"
#include "harness.h"
#include "platform/json.h"

namespace e2e {
namespace {

using platform::JsonValue;
using platform::ParseJson;

// Exit code plus everything the checker wrote to standard output and standard error.
struct CheckerRun {
  DWORD exitCode = 0;
  std::string out;
  std::string err;
};

// Reads what a pipe holds now, without blocking.
void Drain(HANDLE pipe, std::string& into) {
  DWORD available = 0;
  // PeekNamedPipe reports how many bytes are waiting. Reading exactly that many keeps ReadFile
  // from blocking. The loop ends once the pipe is empty or broken.
  while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
    std::string buffer(available, '\0');
    DWORD read = 0;
    if (!ReadFile(pipe, buffer.data(), available, &read, nullptr) || read == 0) return;
    into.append(buffer, 0, read);
  }
}

// Runs the checker with these arguments and collects both outputs; the live start's own time
// limit is 20 s, so a minute is plenty.
CheckerRun RunChecker(const std::wstring& program, const std::wstring& arguments) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE pipes[4] = {};
  // Both ends are created inheritable; the parent's read ends are made private just below.
  if (!CreatePipe(&pipes[0], &pipes[1], &inherit, 0) || !CreatePipe(&pipes[2], &pipes[3], &inherit, 0)) {
    throw std::runtime_error("CreatePipe failed");
  }
  const platform::UniqueHandle outRead(pipes[0]);
  platform::UniqueHandle outWrite(pipes[1]);
  const platform::UniqueHandle errRead(pipes[2]);
  platform::UniqueHandle errWrite(pipes[3]);
  // Only the write ends may pass to the child; if the child also held the read ends, the pipes
  // would not break when it exits.
  SetHandleInformation(outRead.get(), HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(errRead.get(), HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = outWrite.get();
  startup.hStdError = errWrite.get();
  // The program path is quoted so a folder with spaces still reaches the child as its first
  // argument; CreateProcessW needs the writable buffer that data() gives.
  std::wstring commandLine = L"\"" + program + L"\" " + arguments;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &info)) {
    throw std::runtime_error("cannot start " + Narrow(program));
  }
  const platform::UniqueHandle process(info.hProcess);
  const platform::UniqueHandle thread(info.hThread);
  // Closing the parent's copies of the write ends leaves the child as the only writer, so reads
  // see the pipe end once it exits.
  outWrite.reset();
  errWrite.reset();
  CheckerRun run;
  // Draining while waiting keeps the child from stalling on a full pipe before it can exit.
  const bool ended = WaitUntil(
      [&] {
        Drain(outRead.get(), run.out);
        Drain(errRead.get(), run.err);
        return WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0;
      },
      std::chrono::seconds(60));
  if (!ended) {
    TerminateProcess(process.get(), 99);
    throw std::runtime_error("the checker did not end within 60 s");
  }
  // A last drain after exit picks up whatever was written between the final poll and the end of
  // the process.
  Drain(outRead.get(), run.out);
  Drain(errRead.get(), run.err);
  GetExitCodeProcess(process.get(), &run.exitCode);
  return run;
}

std::wstring Quoted(const std::wstring& path) { return L"\"" + path + L"\""; }

// The checks of a --json run by name, with the document's own fields checked on the way.
struct Report {
  JsonValue document;
  // These pointers point into document, so they stay valid only while this Report's document is
  // left unchanged.
  std::map<std::string, const JsonValue*> checks;

  std::string Verdict(const std::string& name) const {
    const auto found = checks.find(name);
    // Distinguishes a check the report does not list ("absent") from one that lacks a result
    // field.
    if (found == checks.end()) return "absent";
    const JsonValue* result = found->second->Find("result");
    return result ? result->text : "no result";
  }
  // An empty string stands for both a missing check and a missing key.
  std::string Text(const std::string& name, const std::string& key) const {
    const auto found = checks.find(name);
    const JsonValue* value = found == checks.end() ? nullptr : found->second->Find(key);
    return value ? value->text : std::string();
  }
  std::vector<std::string> List(const std::string& name, const std::string& key) const {
    std::vector<std::string> out;
    const auto found = checks.find(name);
    const JsonValue* value = found == checks.end() ? nullptr : found->second->Find(key);
    if (value) {
      for (const JsonValue& item : value->items) out.push_back(item.text);
    }
    return out;
  }
};

// The order in which every report must list its checks; supervisor_config may follow them.
const char* const kCheckNames[] = {"engine_file", "exports", "dependencies", "live_start", "start_page", "screen"};

::testing::AssertionResult ReadReport(const CheckerRun& run, Report& report) {
  const std::optional<JsonValue> document = ParseJson(run.out);
  if (!document || document->type != JsonValue::Type::Object) {
    return ::testing::AssertionFailure() << "not one JSON object:\n" << run.out << "\nstderr: " << run.err;
  }
  // The document is copied into the report before any pointer is taken, so the pointers stored in
  // checks refer to the report's own copy rather than to the local parse result.
  report.document = *document;
  report.checks.clear();
  const JsonValue* folder = report.document.Find("folder");
  const JsonValue* result = report.document.Find("result");
  const JsonValue* checks = report.document.Find("checks");
  if (!folder || folder->type != JsonValue::Type::String || !result || !checks ||
      checks->type != JsonValue::Type::Array) {
    return ::testing::AssertionFailure() << "folder, result or checks missing:\n" << run.out;
  }
  std::vector<std::string> names;
  for (const JsonValue& check : checks->items) {
    const JsonValue* name = check.Find("name");
    const JsonValue* verdict = check.Find("result");
    const JsonValue* detail = check.Find("detail");
    // A detail must be present and non-empty: every check has to say why it reached its verdict.
    if (!name || !verdict || !detail || detail->text.empty()) {
      return ::testing::AssertionFailure() << "a check without name, result or detail:\n" << run.out;
    }
    names.push_back(name->text);
    report.checks[name->text] = &check;
  }
  // The supervisor's settings are checked only where the folder has them, and come last.
  std::vector<std::string> expected(std::begin(kCheckNames), std::end(kCheckNames));
  // With seven names the seventh must be supervisor_config; any other count or order fails the
  // comparison below.
  if (names.size() == expected.size() + 1) expected.emplace_back("supervisor_config");
  // Comparing the list, not the map, also catches a duplicated check name, which the map would
  // silently merge.
  if (names != expected) {
    return ::testing::AssertionFailure() << "unexpected checks:\n" << run.out;
  }
  // The overall result is the worst of the checks, and the exit code follows it.
  std::string worst = "PASS";
  for (const auto& [name, check] : report.checks) {
    const std::string& verdict = check->Find("result")->text;
    // FAIL overrides everything and WARN overrides only PASS, so PASS, WARN, FAIL gives FAIL; any
    // other verdict leaves the worst unchanged.
    if (verdict == "FAIL" || (verdict == "WARN" && worst == "PASS")) worst = verdict;
  }
  // Only FAIL exits with 1; a report whose worst verdict is WARN must still exit with 0.
  if (result->text != worst || run.exitCode != (worst == "FAIL" ? 1u : 0u)) {
    return ::testing::AssertionFailure() << "result " << result->text << " and exit code " << run.exitCode
                                         << " do not follow the checks (worst " << worst << ")";
  }
  return ::testing::AssertionSuccess();
}

std::string Detail(const Report& report, const std::string& name) { return report.Text(name, "detail"); }

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// --- Folders that fail, one row each ---

struct FolderCase : NamedCase {
  // Fills the freshly made folder before the checker runs.
  std::function<void(const AppFolder&)> prepare;
  const char* failing;   // the check that must fail
  const char* inDetail;  // words its detail must hold
  // Checks that must still pass despite the failing one.
  std::vector<const char*> passing;
};

// Engine and start page only: the checker runs on its own, so unlike AppFolder::Standard no
// program is copied in.
void Standard(const AppFolder& folder) {
  folder.AddEngine();
  folder.AddPage(L"FRONTPAGE.HTM", L"FRONTPAGE.HTM");
}

// Puts any file in as node.dll, so the checker sees it as the engine.
void WithEngineFile(const AppFolder& folder, const std::wstring& engine) {
  folder.AddFile(engine, L"node.dll");
  folder.AddPage(L"FRONTPAGE.HTM", L"FRONTPAGE.HTM");
}

void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
  const platform::UniqueHandle file(
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  if (!file || !WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
    throw std::runtime_error("cannot write " + Narrow(path));
  }
}

std::string ReadFileBytes(const std::wstring& path) {
  const platform::UniqueHandle file(
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  LARGE_INTEGER size{};
  if (!file || !GetFileSizeEx(file.get(), &size)) throw std::runtime_error("cannot read " + Narrow(path));
  std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
  DWORD read = 0;
  // The result of ReadFile is not checked; resizing to the bytes actually read keeps a short read
  // from leaving trailing zeros.
  ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  bytes.resize(read);
  return bytes;
}

class CheckFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(CheckFolderTest, FailsTheRightCheckAndSaysWhy) {
  const FolderCase& test = GetParam();
  // Each parameter is its own test, so each gets its own freshly wiped folder.
  const AppFolder folder = AppFolder::ForThisTest();
  test.prepare(folder);
  const CheckerRun run = RunChecker(CheckerPath(), Quoted(folder.RunDirectory()) + L" --json");
  Report report;
  ASSERT_TRUE(ReadReport(run, report));
  EXPECT_EQ(run.exitCode, 1u);
  EXPECT_EQ(report.Verdict(test.failing), "FAIL") << run.out;
  EXPECT_NE(Detail(report, test.failing).find(test.inDetail), std::string::npos)
      << test.failing << ": " << Detail(report, test.failing);
  for (const char* name : test.passing) EXPECT_EQ(report.Verdict(name), "PASS") << name << "\n" << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Folders, CheckFolderTest,
    ::testing::Values(FolderCase{{"Engine64Bit"},
                                 [](const AppFolder& f) { WithEngineFile(f, Engine64Path()); },
                                 "engine_file",
                                 "a 64-bit DLL (x86-64)",
                                 {"start_page", "screen"}},
                      FolderCase{{"NotAPeFile"},
                                 [](const AppFolder& f) {
                                   Standard(f);
                                   // A valid engine is copied first and then overwritten with page
                                   // text.
                                   WriteFileBytes(f.File(L"node.dll"), "<html>this was saved from a browser</html>\n");
                                 },
                                 "engine_file",
                                 "not a PE file",
                                 {"start_page"}},
                      FolderCase{{"TruncatedEngine"},
                                 [](const AppFolder& f) {
                                   Standard(f);
                                   const std::string whole = ReadFileBytes(EnginePath());
                                   // Keeps the first third of a real engine, e.g. 3,000,000 bytes
                                   // become 1,000,000, so the headers survive but the file ends
                                   // early.
                                   WriteFileBytes(f.File(L"node.dll"), whole.substr(0, whole.size() / 3));
                                 },
                                 "engine_file",
                                 "truncated",
                                 {"start_page"}},
                      FolderCase{{"NoEngine"},
                                 [](const AppFolder& f) { f.AddPage(L"FRONTPAGE.HTM", L"FRONTPAGE.HTM"); },
                                 "engine_file",
                                 "node.dll is not in the folder",
                                 {"start_page"}},
                      FolderCase{{"MissingDependency"},
                                 [](const AppFolder& f) { WithEngineFile(f, FaultyEnginePath(L"missing-dependency")); },
                                 "dependencies",
                                 "absent_dependency.dll",
                                 {"engine_file", "exports", "start_page"}},
                      FolderCase{{"DependencyOfWrongMachine"},
                                 [](const AppFolder& f) {
                                   WithEngineFile(f, FaultyEnginePath(L"missing-dependency"));
                                   // The DLL the engine imports is present, but it is the 64-bit
                                   // DLL under that name, so the dependency check must name its
                                   // machine.
                                   f.AddFile(Engine64Path(), L"absent_dependency.dll");
                                 },
                                 "dependencies",
                                 "absent_dependency.dll: built for x86-64",
                                 {"engine_file", "exports", "start_page"}},
                      FolderCase{{"CrashInInit"},
                                 [](const AppFolder& f) { WithEngineFile(f, FaultyEnginePath(L"init-crash")); },
                                 "live_start",
                                 "crashed with 0xC0000005 (access violation) in step init",
                                 {"engine_file", "exports", "dependencies", "start_page"}},
                      FolderCase{{"HangInInit"},
                                 [](const AppFolder& f) { WithEngineFile(f, FaultyEnginePath(L"init-hang")); },
                                 "live_start",
                                 "no answer within 20 s: the engine hangs in step init",
                                 {"engine_file", "exports", "dependencies", "start_page"}},
                      FolderCase{{"NoStartPage"},
                                 [](const AppFolder& f) { f.AddEngine(); },
                                 "start_page",
                                 "FRONTPAGE.HTM is not in the folder",
                                 {"engine_file", "exports", "dependencies", "live_start"}}),
    ::testing::PrintToStringParamName());

// --- Engines that lack one export: the export is named, at start or on use ---

struct VariantCase : NamedCase {
  const wchar_t* missing;
  // True when the checker must list the export under missing_at_start, false for missing_on_use.
  bool atStart;
};

class CheckExportTest : public ::testing::TestWithParam<VariantCase> {};

TEST_P(CheckExportTest, NamesTheMissingExportAndWhenTheShellNeedsIt) {
  const VariantCase& test = GetParam();
  const AppFolder folder = AppFolder::ForThisTest();
  folder.AddEngineVariant(test.missing);
  folder.AddPage(L"FRONTPAGE.HTM", L"FRONTPAGE.HTM");
  const CheckerRun run = RunChecker(CheckerPath(), Quoted(folder.RunDirectory()) + L" --json");
  Report report;
  ASSERT_TRUE(ReadReport(run, report));
  EXPECT_EQ(report.Verdict("exports"), "FAIL");
  const std::string name = Narrow(test.missing);
  const std::vector<std::string> atStart = report.List("exports", "missing_at_start");
  const std::vector<std::string> onUse = report.List("exports", "missing_on_use");
  // Exactly one of the two lists holds the missing name, and the other is empty.
  EXPECT_EQ(atStart, test.atStart ? std::vector<std::string>{name} : std::vector<std::string>{}) << run.out;
  EXPECT_EQ(onUse, test.atStart ? std::vector<std::string>{} : std::vector<std::string>{name}) << run.out;
  EXPECT_NE(Detail(report, "exports").find(name), std::string::npos);
  EXPECT_EQ(report.Verdict("engine_file"), "PASS");
}

INSTANTIATE_TEST_SUITE_P(
    Variants, CheckExportTest,
    ::testing::Values(
        VariantCase{{"wkeSetNavigationToNewWindowEnable"}, L"wkeSetNavigationToNewWindowEnable", true},
        VariantCase{{"wkeInitializeEx"}, L"wkeInitializeEx", true}, VariantCase{{"wkeLoadURLW"}, L"wkeLoadURLW", true},
        VariantCase{{"wkeGoBack"}, L"wkeGoBack", false}, VariantCase{{"wkeGoForward"}, L"wkeGoForward", false},
        VariantCase{{"wkeReload"}, L"wkeReload", false}, VariantCase{{"wkeGetStringW"}, L"wkeGetStringW", true},
        VariantCase{{"wkeRunJSW"}, L"wkeRunJSW", true}, VariantCase{{"wkeSetStringW"}, L"wkeSetStringW", false},
        VariantCase{{"wkeFireMouseWheelEvent"}, L"wkeFireMouseWheelEvent", false},
        VariantCase{{"wkeFireWindowsMessage"}, L"wkeFireWindowsMessage", false}),
    ::testing::PrintToStringParamName());

// --- Folders that pass ---

TEST(CheckPassTest, DevelopmentEnginePassesEveryCheckInANonAsciiFolderWithSpaces) {
  // A subfolder with spaces and characters outside ASCII, to check that the path survives the
  // whole way into the report.
  const AppFolder folder = AppFolder::ForThisTest(L"Kiosk Zoë 测试");
  Standard(folder);
  const CheckerRun run = RunChecker(CheckerPath(), Quoted(folder.RunDirectory()) + L" --json");
  Report report;
  ASSERT_TRUE(ReadReport(run, report));
  EXPECT_EQ(run.exitCode, 0u);
  for (const char* name : kCheckNames) EXPECT_EQ(report.Verdict(name), "PASS") << name << "\n" << run.out;
  EXPECT_EQ(report.document.Find("folder")->text, Narrow(folder.RunDirectory()));
  EXPECT_EQ(report.Text("live_start", "title"), "Tarnivo check page \xC3\xBC");
  const JsonValue* steps = report.checks.at("live_start")->Find("steps");
  ASSERT_TRUE(steps);
  std::vector<std::string> stepNames;
  // steps is an object whose member names must come in this order, one per stage of the live
  // start.
  for (const JsonValue& step : steps->members) stepNames.push_back(step.name);
  EXPECT_EQ(stepNames, (std::vector<std::string>{"load", "bind", "init", "create_view", "load_page", "read_title",
                                                 "destroy_view"}));
}

TEST(CheckPassTest, DependencyBesideTheEngineIsFoundAndLoaded) {
  // The engine's own DLLs belong beside it: the loader searches the engine's folder first.
  const AppFolder folder = AppFolder::ForThisTest();
  // This engine imports absent_dependency.dll, which is placed beside it below, so loading must
  // succeed.
  WithEngineFile(folder, FaultyEnginePath(L"missing-dependency"));
  folder.AddFile(AbsentDependencyPath(), L"absent_dependency.dll");
  const CheckerRun run = RunChecker(CheckerPath(), Quoted(folder.RunDirectory()) + L" --json");
  Report report;
  ASSERT_TRUE(ReadReport(run, report));
  EXPECT_EQ(report.Verdict("dependencies"), "PASS") << run.out;
  EXPECT_TRUE(Contains(report.List("dependencies", "imports"), "absent_dependency.dll")) << run.out;
  EXPECT_EQ(report.Verdict("live_start"), "PASS") << run.out;
}

TEST(CheckPassTest, TextOutputOfItsOwnFolderByDefault) {
  // Shipped beside the shell, the checker run without arguments checks its own folder.
  const AppFolder folder = AppFolder::ForThisTest();
  Standard(folder);
  folder.AddFile(CheckerPath(), L"TarnivoCheck.exe");
  // Runs the copy inside the folder with no arguments, so the folder it checks is its own.
  const CheckerRun run = RunChecker(folder.File(L"TarnivoCheck.exe"), L"");
  EXPECT_EQ(run.exitCode, 0u) << run.out << run.err;
  EXPECT_TRUE(run.err.empty()) << run.err;
  // rfind from position 0 returning 0 means the output begins with this line.
  EXPECT_EQ(run.out.rfind("Checking " + Narrow(folder.RunDirectory()) + "\n", 0), 0u) << run.out;
  for (const char* name : kCheckNames) {
    // Each check has its own line beginning with PASS, two spaces and the name.
    EXPECT_NE(run.out.find(std::string("\nPASS  ") + name + " "), std::string::npos) << name << "\n" << run.out;
  }
  EXPECT_NE(run.out.find("\nResult: PASS (0 failed, 0 with warnings, 6 passed)\n"), std::string::npos) << run.out;
}

// --static: only the checks that read files, so a folder can be checked where it is packaged;
// the engine is never started (a folder whose engine would crash on start still passes).
TEST(CheckStaticTest, ReadsFilesOnlyAndStillFailsTheWrongEngineOrAMissingPage) {
  struct Case {
    const char* name;
    std::function<void(const AppFolder&)> prepare;
    unsigned exitCode;
    const char* line;
  };
  const Case cases[] = {
      {"standard", Standard, 0u, "\nResult: PASS (0 failed, 0 with warnings, 4 passed)\n"},
      {"engine64", [](const AppFolder& f) { WithEngineFile(f, Engine64Path()); }, 1u,
       "\nFAIL  engine_file       node.dll is a 64-bit DLL (x86-64)"},
      {"nopage", [](const AppFolder& f) { f.AddEngine(); }, 1u,
       "\nFAIL  start_page        FRONTPAGE.HTM is not in the folder"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Each case gets its own subfolder. Only the first call in the test wipes the whole test
    // folder, so the earlier cases' folders stay in place.
    const AppFolder folder = AppFolder::ForThisTest(Widen(test.name));
    test.prepare(folder);
    // --static is placed before the folder here, while the other runs place --json after it.
    const CheckerRun run = RunChecker(CheckerPath(), L"--static " + Quoted(folder.RunDirectory()));
    EXPECT_EQ(run.exitCode, test.exitCode) << run.out << run.err;
    EXPECT_NE(run.out.find(test.line), std::string::npos) << run.out;
    // The skipped checks must not appear anywhere in the output; the standard case thus counts 4
    // passed instead of 6.
    for (const char* absent : {"live_start", "screen"}) {
      EXPECT_EQ(run.out.find(absent), std::string::npos) << absent << "\n" << run.out;
    }
  }
}

TEST(CheckPassTest, NetworkOnlyJQueryIsAWarning) {
  const AppFolder folder = AppFolder::ForThisTest();
  folder.AddEngine();
  // The page loads jQuery only from the network, with no local copy, which the start page check
  // must flag as a warning.
  WriteFileBytes(folder.File(L"FRONTPAGE.HTM"),
                 "<html><head><script src=\"https://code.jquery.com/jquery-3.7.1.min.js\"></script></head></html>");
  const CheckerRun run = RunChecker(CheckerPath(), Quoted(folder.RunDirectory()) + L" --json");
  Report report;
  ASSERT_TRUE(ReadReport(run, report));
  EXPECT_EQ(report.Verdict("start_page"), "WARN");
  EXPECT_EQ(report.document.Find("result")->text, "WARN");
  EXPECT_EQ(run.exitCode, 0u);
}

// The supervisor's settings, when the folder has them: each problem with its line and key, as a
// warning (the supervisor keeps the default); no file, no check; a sound file passes.
TEST(CheckPassTest, SupervisorSettingsProblemsAreListedWithLineAndKey) {
  const AppFolder folder = AppFolder::ForThisTest();
  folder.AddEngine();
  folder.AddPage(L"FRONTPAGE.HTM", L"FRONTPAGE.HTM");
  const std::wstring arguments = Quoted(folder.RunDirectory()) + L" --json";
  Report without;
  // Run before any settings file exists, so the supervisor check must not be listed at all.
  ASSERT_TRUE(ReadReport(RunChecker(CheckerPath(), arguments), without));
  EXPECT_EQ(without.Verdict("supervisor_config"), "absent");

  WriteFileBytes(folder.File(L"TarnivoSupervisor.ini"), "[supervisor]\nhang_seconds = 20\non_exit = restart\n");
  Report sound;
  ASSERT_TRUE(ReadReport(RunChecker(CheckerPath(), arguments), sound));
  EXPECT_EQ(sound.Verdict("supervisor_config"), "PASS");

  WriteFileBytes(folder.File(L"TarnivoSupervisor.ini"),
                 "\xEF\xBB\xBF[supervisor]\nhang_secs = 20\nbackoff_max_seconds = soon\n");
  const CheckerRun run = RunChecker(CheckerPath(), arguments);
  Report report;
  ASSERT_TRUE(ReadReport(run, report));
  EXPECT_EQ(report.Verdict("supervisor_config"), "WARN");
  const std::vector<std::string> issues = report.List("supervisor_config", "issues");
  ASSERT_EQ(issues.size(), 2u);
  // Issues come in line order, each starting with the file name, line number and key.
  EXPECT_EQ(issues[0].rfind("TarnivoSupervisor.ini:2: hang_secs:", 0), 0u) << issues[0];
  EXPECT_EQ(issues[1].rfind("TarnivoSupervisor.ini:3: backoff_max_seconds:", 0), 0u) << issues[1];
  EXPECT_EQ(run.exitCode, 0u) << "a settings problem must not fail the folder";
}

// --- Usage errors ---

struct UsageCase : NamedCase {
  const wchar_t* arguments;
  const char* message;
};

class CheckUsageTest : public ::testing::TestWithParam<UsageCase> {};

TEST_P(CheckUsageTest, ExitsWithCode2AndOneLine) {
  const UsageCase& test = GetParam();
  // No folder is prepared; each argument list must be rejected before any check runs.
  const CheckerRun run = RunChecker(CheckerPath(), test.arguments);
  EXPECT_EQ(run.exitCode, 2u);
  EXPECT_TRUE(run.out.empty()) << run.out;
  EXPECT_NE(run.err.find(test.message), std::string::npos) << run.err;
  // The message is a single line: stderr holds exactly one newline.
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Usage, CheckUsageTest,
                         ::testing::Values(UsageCase{{"UnknownOption"}, L"--verbose", "unknown option --verbose"},
                                           UsageCase{{"MisspelledJson"}, L". --jsn", "unknown option --jsn"},
                                           UsageCase{{"TwoFolders"}, L"C:\\ D:\\", "more than one folder"},
                                           UsageCase{
                                               {"MissingFolder"}, L"\"C:\\no such folder\\here\"", "does not exist"},
                                           UsageCase{{"FileForFolder"}, L"C:\\windows\\win.ini", "is a file"}),
                         ::testing::PrintToStringParamName());

// --- The split of the export list matches what the shell really does ---

TEST(CheckExportSplitTest, EveryExportTheShellCallsWhileStartingIsMarkedAtStart) {
  // Starts the real shell and records its engine calls up to the start page.
  const Session session = Session::Start();
  ASSERT_TRUE(session.WaitForStartPage());
  std::vector<std::string> onUseCalled;
  std::vector<std::string> called;
  for (const EngineCall& call : session.Record().Calls()) called.push_back(call.name);
  for (const check::RequiredExport& required : check::RequiredExports()) {
    // An export marked as needed only on use but called during start would be reported too late by
    // the checker.
    if (!required.atStart && Contains(called, required.name)) onUseCalled.emplace_back(required.name);
  }
  EXPECT_TRUE(onUseCalled.empty()) << "called while starting, but marked as needed only on use: "
                                   << ::testing::PrintToString(onUseCalled);
  // And the record does show the start: the engine started and a view was made.
  EXPECT_TRUE(Contains(called, "wkeInitializeEx"));
  EXPECT_TRUE(Contains(called, "wkeCreateWebView"));
}

}  // namespace
}  // namespace e2e
