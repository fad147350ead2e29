// Reads the version block and manifest of the programs shipped beside the shell, the engine
// check and the supervisor (TARNIVO_CHECK_PATH, TARNIVO_SUPERVISOR_PATH: UTF-8 paths such as
// "Z:/work/main/build/check/TarnivoCheck.exe"). The shell's own resources are fixed elsewhere.
#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "generated_files.h"
#include "platform/handles.h"

#ifndef TARNIVO_CHECK_PATH
#error "TARNIVO_CHECK_PATH must name the built engine check"
#endif
#ifndef TARNIVO_SUPERVISOR_PATH
#error "TARNIVO_SUPERVISOR_PATH must name the built supervisor"
#endif
#ifndef TARNIVO_CHECK_VERSION
#error "TARNIVO_CHECK_VERSION must give the project version as a.b.c.0"
#endif

namespace {

// One parameter per program: the case's name, the UTF-8 path from the build, and the
// OriginalFilename and FileDescription its version block must carry.
struct Companion {
  const char* name;  // for the case's name
  const char* path;
  const wchar_t* file;
  const wchar_t* description;
};

// Lets gtest print the program's name for a parameter in its messages, instead of raw bytes.
void PrintTo(const Companion& c, std::ostream* out) { *out << c.name; }

class CompanionResources : public ::testing::TestWithParam<Companion> {
 protected:
  // Turns the build's forward-slash UTF-8 path into the wide backslash form that the Win32 calls
  // take.
  std::wstring Path() const { return generated::WindowsPath(GetParam().path); }
};

// One string of the English (United States), Unicode string table; "<missing>" when absent.
std::wstring VersionString(const std::vector<unsigned char>& info, const wchar_t* key) {
  std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + key;
  wchar_t* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(info.data(), query.c_str(), reinterpret_cast<void**>(&value), &length) || !value) {
    return L"<missing>";
  }
  // wcsnlen bounds the copy by the length VerQueryValueW reports, so a terminator counted in that
  // length is left out of the result.
  return std::wstring(value, wcsnlen(value, length));
}

TEST_P(CompanionResources, VersionBlockNamesTheProgramTheProductAndTheMaker) {
  const std::wstring path = Path();
  // A size of 0 means no version resource or a file that cannot be read; the error code tells
  // these apart.
  DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
  ASSERT_GT(size, 0u) << "no version information, error " << GetLastError();
  std::vector<unsigned char> info(size);
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));
  // The version is digits and dots, so widening it one char at a time gives the same text.
  const std::string versionText = TARNIVO_CHECK_VERSION;
  const std::wstring version(versionText.begin(), versionText.end());
  struct Expected {
    const wchar_t* key;
    std::wstring value;
  };
  // Each string must match exactly, and the version must be the same in FileVersion,
  // ProductVersion and the fixed block below.
  const Expected expected[] = {
      {L"ProductName", L"Tarnivo"},         {L"FileDescription", GetParam().description},
      {L"CompanyName", L"Tarnivo project"}, {L"FileVersion", version},
      {L"ProductVersion", version},         {L"OriginalFilename", GetParam().file},
  };
  for (const Expected& e : expected) {
    EXPECT_EQ(VersionString(info, e.key), e.value) << std::string(e.key, e.key + wcslen(e.key));
  }
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  wchar_t text[64];
  swprintf(text, 64, L"%u.%u.%u.%u", HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
           HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS));
  EXPECT_EQ(std::wstring(text), version);
}

// Neither shows a standard control: the check is a console program, the supervisor paints its
// one window itself.
TEST_P(CompanionResources, ManifestRunsAsInvokerOnWindows7To11WithoutCommonControls) {
  // Loaded as data and as an image resource only, so none of the program's code runs and its
  // imports are not resolved.
  platform::UniqueModule module(
      LoadLibraryExW(Path().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
  ASSERT_TRUE(module) << "error " << GetLastError();
  // The manifest looked for is the one the loader applies when the program is started as a
  // process.
  HRSRC found = FindResourceW(module.get(), CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST);
  ASSERT_NE(found, nullptr);
  HGLOBAL loaded = LoadResource(module.get(), found);
  const char* data = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
  ASSERT_NE(data, nullptr);
  // The length comes from SizeofResource, since the manifest's bytes carry no terminator to stop
  // at.
  const std::string text(data, SizeofResource(module.get(), found));
  // asInvoker starts the program with the caller's rights and no elevation prompt.
  EXPECT_TRUE(std::regex_search(text, std::regex(R"(<requestedExecutionLevel\s+level="asInvoker")")));
  // Windows 7, 8, 8.1 and 10/11, each once.
  for (const char* id : {"35138b9a-5d96-4fbd-8e2d-a2440225f93a", "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38",
                         "1f676c76-80e1-4239-95bb-83d0f6d0da78", "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"}) {
    const std::regex entry(std::string(R"(<supportedOS\s+Id="\{)") + id + R"(\}")");
    // Matches are counted rather than just searched for, so an id listed twice fails just as a
    // missing one does.
    const auto matches = std::distance(std::sregex_iterator(text.begin(), text.end(), entry), std::sregex_iterator());
    EXPECT_EQ(matches, 1) << id;
  }
  // The name would appear here if the manifest declared a dependency on the common controls
  // library.
  EXPECT_EQ(text.find("Common-Controls"), std::string::npos);
}

// The lambda names each case after its program, e.g.
// Programs/CompanionResources.VersionBlockNamesTheProgramTheProductAndTheMaker/TarnivoCheck.
INSTANTIATE_TEST_SUITE_P(Programs, CompanionResources,
                         ::testing::Values(Companion{"TarnivoCheck", TARNIVO_CHECK_PATH, L"TarnivoCheck.exe",
                                                     L"Tarnivo engine check"},
                                           Companion{"TarnivoSupervisor", TARNIVO_SUPERVISOR_PATH,
                                                     L"TarnivoSupervisor.exe", L"Tarnivo supervisor"}),
                         [](const ::testing::TestParamInfo<Companion>& info) { return std::string(info.param.name); });

}  // namespace
