// Start-up from outside: the run directory becomes the current directory and yields the start
// page, wherever the program is started from and whatever its command line says.

#include <gtest/gtest.h>

#include "expected_layout.h"
#include "harness.h"

namespace e2e {
namespace {

// The path of the first page the program asked the engine to load.
std::optional<std::wstring> FirstLoadedAddress(const Session& session) {
  // Waits for the engine record to hold a wkeLoadURLW call; the page address is its first quoted
  // argument, widened back to a wide string.
  const std::optional<EngineCall> load = session.Record().WaitForCall("wkeLoadURLW");
  // No such call in time gives nothing, which each test turns into a failed assertion with its own
  // message.
  if (!load) {
    return std::nullopt;
  }
  const std::optional<std::string> address = FirstQuoted(load->args);
  return address ? std::optional<std::wstring>(Widen(*address)) : std::nullopt;
}

// Where the program's folder lies: a folder of its own for this test, or a drive root.
enum class Place { OwnFolder, DriveRoot };
// The current directory the new process is given at launch.
enum class LaunchFrom { WorkRoot, DriveC };

struct DirectoryCase : NamedCase {
  Place place;
  LaunchFrom from;
};

class RunDirectoryTest : public ::testing::TestWithParam<DirectoryCase> {};

TEST_P(RunDirectoryTest, BecomesTheCurrentDirectoryAndHoldsTheStartPage) {
  const DirectoryCase& test = GetParam();
  // Both places get the same contents: program, engine and FRONTPAGE.HTM as the start page.
  AppFolder folder = test.place == Place::DriveRoot ? AppFolder::DriveRoot() : AppFolder::ForThisTest();
  folder.AddProgram();
  folder.AddEngine();
  folder.AddPage(L"FRONTPAGE.HTM", L"FRONTPAGE.HTM");
  const std::wstring launchFrom = test.from == LaunchFrom::DriveC ? L"C:\\" : WorkRoot() + L"\\";

  const Session session = Session::StartIn(folder, {.currentDirectory = launchFrom});

  // Read from the running process, not taken from the launch options, so it shows the directory
  // the program ended up in after start-up.
  const std::optional<std::wstring> current = CurrentDirectoryOf(session.Process().Process());
  ASSERT_TRUE(current) << "cannot read the program's current directory";
  // Compared case-insensitively with the folder's AsCurrentDirectory form, while the message
  // prints RunDirectory.
  EXPECT_TRUE(EqualsIgnoringCase(*current, folder.AsCurrentDirectory()))
      << "current directory " << Narrow(*current) << ", run directory " << Narrow(folder.RunDirectory());
  // The start page must also be the first page loaded, whichever directory the process was
  // launched in.
  const std::optional<std::wstring> address = FirstLoadedAddress(session);
  ASSERT_TRUE(address) << "no wkeLoadURLW in the record";
  EXPECT_TRUE(EqualsIgnoringCase(*address, folder.StartPage()))
      << "loaded " << Narrow(*address) << ", expected " << Narrow(folder.StartPage());
}

// Three cases: the own folder from both launch places, and the drive root only from the work root.
INSTANTIATE_TEST_SUITE_P(Places, RunDirectoryTest,
                         ::testing::Values(DirectoryCase{"FolderFromWorkRoot", Place::OwnFolder, LaunchFrom::WorkRoot},
                                           DirectoryCase{"FolderFromDriveC", Place::OwnFolder, LaunchFrom::DriveC},
                                           DirectoryCase{"DriveRootFromWorkRoot", Place::DriveRoot,
                                                         LaunchFrom::WorkRoot}),
                         ::testing::PrintToStringParamName());

// Raw text appended after the quoted executable path on the command line.
struct ArgumentsCase : NamedCase {
  const wchar_t* arguments;
};

class ArgumentsTest : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(ArgumentsTest, ChangeNothing) {
  // Started from the standard folder with its default current directory, only the arguments
  // change.
  const Session session = Session::Start({.arguments = GetParam().arguments});

  // The settled layout must equal SteadyLayout, so the arguments may not change the window either.
  EXPECT_EQ(session.WaitForLayout(SteadyLayout()), SteadyLayout());
  const std::optional<std::wstring> address = FirstLoadedAddress(session);
  ASSERT_TRUE(address) << "no wkeLoadURLW in the record";
  EXPECT_TRUE(EqualsIgnoringCase(*address, session.Folder().StartPage())) << "loaded " << Narrow(*address);
  const std::optional<std::wstring> current = CurrentDirectoryOf(session.Process().Process());
  ASSERT_TRUE(current);
  EXPECT_TRUE(EqualsIgnoringCase(*current, session.Folder().AsCurrentDirectory())) << Narrow(*current);
}

// One argument looks like a page path, one like switches with a directory and a size, one like
// options ending in an empty quoted argument; each must leave the start page, layout and current
// directory as they are.
INSTANTIATE_TEST_SUITE_P(CommandLines, ArgumentsTest,
                         ::testing::Values(ArgumentsCase{"AnotherPage", L"\"Z:\\nowhere\\OTHER.HTM\""},
                                           ArgumentsCase{"SwitchesAndNumbers", L"/S /D=C:\\ 800 600"},
                                           ArgumentsCase{"OptionsAndEmptyQuotes",
                                                         L"--url=http://example.invalid/ --kiosk -- \"\""}),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace e2e
