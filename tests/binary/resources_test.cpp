// Reads the resources linked into the built program: version block, manifest, icon group and
// button pictures. TARNIVO_EXE_PATH names the program and TARNIVO_PICTURES_DIR the folder of
// the generated pictures, both UTF-8 paths such as "Z:/work/main/build/shell/Tarnivo.exe".
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "generated_files.h"
#include "platform/handles.h"

#ifndef TARNIVO_EXE_PATH
#error "TARNIVO_EXE_PATH must name the built program"
#endif

namespace {
// UTF-16 yields at most 3 UTF-8 bytes per code unit, so the buffer is always large enough. It is
// then cut to the bytes actually written, and a failed conversion gives an empty string.
std::string Narrow(const std::wstring& wide) {
  std::string utf8(wide.size() * 3, '\0');
  int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(),
                              static_cast<int>(utf8.size()), nullptr, nullptr);
  utf8.resize(n > 0 ? n : 0);
  return utf8;
}

std::wstring ExePath() { return generated::WindowsPath(TARNIVO_EXE_PATH); }

// The program mapped for reading its resources only; no code of it runs.
class ResourceModule {
 public:
  // The file is mapped as a data file and an image resource, so resource lookups work. The error
  // is captured in the initializer list, before any other call can overwrite it. This relies on
  // m_module being declared before m_error.
  explicit ResourceModule(const std::wstring& path)
      : m_module(LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)),
        m_error(m_module ? 0 : GetLastError()) {}

  HMODULE Get() const { return m_module.get(); }
  DWORD Error() const { return m_error; }

  // The bytes of one resource; empty if it is missing.
  std::span<const unsigned char> Bytes(LPCWSTR name, LPCWSTR type) const {
    // The spans handed out point into the mapped module, so they stay valid only while this object
    // keeps it loaded.
    HRSRC found = FindResourceW(Get(), name, type);
    if (!found) {
      return {};
    }
    DWORD size = SizeofResource(Get(), found);
    HGLOBAL loaded = LoadResource(Get(), found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) {
      return {};
    }
    return {static_cast<const unsigned char*>(data), size};
  }

 private:
  platform::UniqueModule m_module;
  DWORD m_error;
};

class ExeResources : public ::testing::Test {
 protected:
  // The program is mapped once and shared by every test in the suite.
  static void SetUpTestSuite() { s_module = std::make_unique<ResourceModule>(ExePath()); }
  static void TearDownTestSuite() { s_module.reset(); }

  // Each test fails with the load error instead of using a null module.
  void SetUp() override {
    ASSERT_NE(s_module->Get(), nullptr) << "cannot load " << TARNIVO_EXE_PATH << " for its resources, error "
                                        << s_module->Error();
  }

  static std::unique_ptr<ResourceModule> s_module;
};

std::unique_ptr<ResourceModule> ExeResources::s_module;

uint16_t Le16(std::span<const unsigned char> b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

uint32_t Le32(std::span<const unsigned char> b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// ---- Version block ----

// One node of a version block: a key, its value and its children.
struct VersionNode {
  std::wstring key;
  std::wstring text;  // the value when it is text
  std::vector<VersionNode> children;
};

// Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8.
size_t Align4(size_t offset) { return (offset + 3) & ~size_t{3}; }

// Reads the node at `offset` of `block` (offsets count from the 32-bit aligned block start).
bool ParseVersionNode(std::span<const unsigned char> block, size_t offset, VersionNode* node) {
  if (offset + 6 > block.size()) {
    return false;
  }
  // The header is three 16-bit words: total length, value length and type, where 1 means text.
  size_t length = Le16(block, offset);
  size_t valueLength = Le16(block, offset + 2);
  bool isText = Le16(block, offset + 4) == 1;
  size_t end = offset + length;
  // A node shorter than its own header, or one that runs past the block, is rejected.
  if (length < 6 || end > block.size()) {
    return false;
  }
  size_t at = offset + 6;
  // The key is UTF-16 up to its terminating zero, but never past the node's end.
  while (at + 2 <= end && Le16(block, at) != 0) {
    node->key.push_back(static_cast<wchar_t>(Le16(block, at)));
    at += 2;
  }
  // Skips the zero and the padding up to the value.
  at = Align4(at + 2);
  size_t valueBytes = isText ? valueLength * 2 : valueLength;
  if (at + valueBytes > end) {
    // A value that runs past the node is an error unless the node has no value.
    return valueBytes == 0;
  }
  if (isText) {
    for (size_t i = 0; i < valueLength; ++i) {
      auto c = static_cast<wchar_t>(Le16(block, at + i * 2));
      if (c == 0) {
        break;
      }
      node->text.push_back(c);
    }
  }
  at = Align4(at + valueBytes);
  // Children fill the rest of the node, each starting on a 4-byte boundary. A zero length is
  // rejected because it would never advance.
  while (at < end) {
    VersionNode child;
    size_t childLength = Le16(block, at);
    if (childLength == 0 || !ParseVersionNode(block, at, &child)) {
      return false;
    }
    node->children.push_back(std::move(child));
    at = Align4(at + childLength);
  }
  return true;
}

// The program's version information as the system reads it; empty with *error set on failure.
std::vector<unsigned char> FileVersionInfo(DWORD* error) {
  DWORD ignored = 0;
  // Returns 0 on failure, and then no buffer is filled.
  DWORD size = GetFileVersionInfoSizeW(ExePath().c_str(), &ignored);
  std::vector<unsigned char> info(size);
  if (size == 0 || !GetFileVersionInfoW(ExePath().c_str(), 0, size, info.data())) {
    *error = GetLastError();
    info.clear();
  }
  return info;
}

TEST_F(ExeResources, FixedVersionPart) {
  DWORD error = 0;
  std::vector<unsigned char> info = FileVersionInfo(&error);
  ASSERT_FALSE(info.empty()) << "no version information, error " << error;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT size = 0;
  // The root query "\\" returns the fixed VS_FIXEDFILEINFO part.
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &size));
  ASSERT_GE(size, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  // 6.0.0.0: the major part sits in the high word of the MS half.
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00060000u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00060000u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0u);
  // All six standard flag bits are declared meaningful, and none is set.
  EXPECT_EQ(fixed->dwFileFlagsMask, 0x3Fu);
  EXPECT_EQ(fixed->dwFileFlags, 0u);
  EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST_F(ExeResources, TranslationListHoldsOnlySimplifiedChineseUnicode) {
  DWORD error = 0;
  std::vector<unsigned char> info = FileVersionInfo(&error);
  ASSERT_FALSE(info.empty()) << "no version information, error " << error;
  WORD* pairs = nullptr;
  UINT size = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&pairs), &size));
  ASSERT_EQ(size, 2 * sizeof(WORD)) << "expected exactly one language and code page pair";
  // Language 0x0804 is Simplified Chinese and code page 0x04B0 (1200) is UTF-16.
  EXPECT_EQ(pairs[0], 0x0804);
  EXPECT_EQ(pairs[1], 0x04B0);
}

struct VersionString {
  const wchar_t* key;
  const wchar_t* value;
};

// clang-format off
const VersionString kVersionStrings[] = {
    {L"FileVersion", L"6.0.0.0"},
    {L"FileDescription", L"Tarnivo"},
    {L"ProductName", L"Tarnivo"},
    {L"ProductVersion", L"6.0.0.0"},
    {L"Comments", L"Tarnivo"},
};
// clang-format on

TEST_F(ExeResources, VersionStringsAnswerQueries) {
  DWORD error = 0;
  std::vector<unsigned char> info = FileVersionInfo(&error);
  ASSERT_FALSE(info.empty()) << "no version information, error " << error;
  for (const VersionString& s : kVersionStrings) {
    SCOPED_TRACE(Narrow(s.key));
    // The table key is the language and the code page in hex: 0804 followed by 04B0.
    std::wstring query = std::wstring(L"\\StringFileInfo\\080404B0\\") + s.key;
    wchar_t* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), query.c_str(), reinterpret_cast<void**>(&value), &length));
    ASSERT_NE(value, nullptr);
    // The returned length may include the terminator. wcsnlen trims it, and also stops at the
    // length if there is no terminator.
    EXPECT_EQ(Narrow(std::wstring(value, wcsnlen(value, length))), Narrow(s.value));
  }
}

TEST_F(ExeResources, VersionBlockHasOneStringTableWithExactlyTheFiveStrings) {
  // Parses the raw resource itself, so strings that no query asks for are also found.
  std::span<const unsigned char> block = s_module->Bytes(MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
  ASSERT_FALSE(block.empty());
  VersionNode root;
  ASSERT_TRUE(ParseVersionNode(block, 0, &root));
  EXPECT_EQ(Narrow(root.key), "VS_VERSION_INFO");
  std::vector<std::string> sections;
  for (const VersionNode& section : root.children) {
    sections.push_back(Narrow(section.key));
  }
  // Exactly these two sections in this order, so children[0] below is StringFileInfo.
  ASSERT_EQ(sections, (std::vector<std::string>{"StringFileInfo", "VarFileInfo"}));
  const VersionNode& stringInfo = root.children[0];
  ASSERT_EQ(stringInfo.children.size(), 1u);
  const VersionNode& table = stringInfo.children[0];
  EXPECT_EQ(Narrow(table.key), "080404B0");
  std::map<std::string, std::string> actual;
  for (const VersionNode& entry : table.children) {
    // emplace returns false for a key seen before.
    EXPECT_TRUE(actual.emplace(Narrow(entry.key), Narrow(entry.text)).second) << "repeated " << Narrow(entry.key);
  }
  std::map<std::string, std::string> expected;
  for (const VersionString& s : kVersionStrings) {
    expected.emplace(Narrow(s.key), Narrow(s.value));
  }
  EXPECT_EQ(actual, expected);
}

// ---- Manifest ----

std::string ManifestText(const ResourceModule& module) {
  // The manifest must sit at the id the loader reads for a program,
  // CREATEPROCESS_MANIFEST_RESOURCE_ID.
  std::span<const unsigned char> bytes = module.Bytes(CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST);
  return std::string(bytes.begin(), bytes.end());
}

using Attributes = std::map<std::string, std::string>;

// The attributes of every element called `name`, in document order.
std::vector<Attributes> ElementsNamed(const std::string& text, const std::string& name) {
  std::vector<Attributes> found;
  // The \b keeps "assembly" from matching "<assemblyIdentity", since no word boundary lies between
  // "y" and "I". The group takes everything up to the first '>', so a trailing '/' may come along;
  // the attribute pattern ignores it.
  const std::regex element("<" + name + R"(\b([^>]*)>)");
  // Only name="value" pairs in double quotes are collected.
  const std::regex attribute(R"re(([\w:.-]+)\s*=\s*"([^"]*)")re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), element); it != std::sregex_iterator(); ++it) {
    Attributes attributes;
    std::string inner = (*it)[1];
    for (auto a = std::sregex_iterator(inner.begin(), inner.end(), attribute); a != std::sregex_iterator(); ++a) {
      // If a name repeats, the later value wins.
      attributes[(*a)[1]] = (*a)[2];
    }
    found.push_back(attributes);
  }
  return found;
}

// Adds one for each name of the type. The counter's address travels through the LONG_PTR
// parameter.
BOOL CALLBACK CountName(HMODULE, LPCWSTR, LPWSTR, LONG_PTR count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

TEST_F(ExeResources, ManifestIsTheOnlyOneAndSitsAtTheProcessId) {
  int count = 0;
  ASSERT_TRUE(EnumResourceNamesW(s_module->Get(), RT_MANIFEST, CountName, reinterpret_cast<LONG_PTR>(&count)))
      << "error " << GetLastError();
  EXPECT_EQ(count, 1);
  EXPECT_FALSE(ManifestText(*s_module).empty());
}

TEST_F(ExeResources, ManifestIdentifiesTheProgramAsX86At5200) {
  std::string text = ManifestText(*s_module);
  ASSERT_FALSE(text.empty());
  std::vector<Attributes> identities = ElementsNamed(text, "assemblyIdentity");
  // Exactly two identities: the program's own and the one of its dependency.
  ASSERT_EQ(identities.size(), 2u);
  // The first identity is the program's own, before the dependency section.
  ASSERT_LT(text.find("<assemblyIdentity"), text.find("<dependency"));
  Attributes own = identities[0];
  EXPECT_EQ(own["type"], "win32");
  EXPECT_EQ(own["processorArchitecture"], "x86");
  EXPECT_EQ(own["version"], "5.2.0.0");
  EXPECT_FALSE(own["name"].empty());
}

TEST_F(ExeResources, ManifestDependsOnCommonControls6) {
  std::string text = ManifestText(*s_module);
  ASSERT_FALSE(text.empty());
  size_t begin = text.find("<dependency>");
  size_t end = text.find("</dependency>");
  ASSERT_NE(begin, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  // Searches only the text between "<dependency>" and "</dependency>".
  std::vector<Attributes> inside = ElementsNamed(text.substr(begin, end - begin), "assemblyIdentity");
  ASSERT_EQ(inside.size(), 1u);
  Attributes controls = inside[0];
  EXPECT_EQ(controls["type"], "win32");
  EXPECT_EQ(controls["name"], "Microsoft.Windows.Common-Controls");
  EXPECT_EQ(controls["version"], "6.0.0.0");
  EXPECT_EQ(controls["processorArchitecture"], "x86");
  EXPECT_EQ(controls["publicKeyToken"], "6595b64144ccf1df");
  EXPECT_EQ(controls["language"], "*");
}

TEST_F(ExeResources, ManifestDeclaresNothingElse) {
  std::string text = ManifestText(*s_module);
  ASSERT_FALSE(text.empty());
  std::set<std::string> names;
  // The name must start with a letter right after '<'. Closing tags "</..." and a "<?xml"
  // declaration therefore do not count.
  const std::regex tag(R"(<([A-Za-z][\w:.-]*))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), tag); it != std::sregex_iterator(); ++it) {
    names.insert((*it)[1]);
  }
  EXPECT_EQ(names, (std::set<std::string>{"assembly", "assemblyIdentity", "dependency", "dependentAssembly"}));
  // A plain text search, so these names fail the test even inside attributes or comments.
  for (const char* absent : {"dpiAware", "dpiAwareness", "requestedExecutionLevel", "trustInfo"}) {
    EXPECT_EQ(text.find(absent), std::string::npos) << absent;
  }
}

// ---- Icon ----

TEST_F(ExeResources, IconGroupHoldsTheGeneratedImage) {
  // The group resource has a 6-byte header and 14-byte entries, whose last two bytes hold the id
  // of an RT_ICON resource.
  std::span<const unsigned char> group = s_module->Bytes(L"DEFAULT_ICON", RT_GROUP_ICON);
  ASSERT_GE(group.size(), 6u + 14u);
  EXPECT_EQ(Le16(group, 0), 0);
  EXPECT_EQ(Le16(group, 2), 1);
  ASSERT_EQ(Le16(group, 4), 1);
  // The entry: width, height, colours, reserved, planes, bits, size, id.
  EXPECT_EQ(group[6], 254);
  EXPECT_EQ(group[7], 254);
  EXPECT_EQ(Le16(group, 10), 1);
  EXPECT_EQ(Le16(group, 12), 24);
  uint32_t size = Le32(group, 14);
  uint16_t id = Le16(group, 18);
  std::span<const unsigned char> image = s_module->Bytes(MAKEINTRESOURCEW(id), RT_ICON);
  // The linked image must be as large as the group entry says.
  ASSERT_EQ(image.size(), size);
  std::vector<unsigned char> file = generated::Read("icon.ico");
  ASSERT_GE(file.size(), 22u);
  uint32_t offset = Le32(file, 18);
  // The generated file holds its directory and exactly this one image.
  ASSERT_EQ(file.size(), offset + image.size());
  EXPECT_TRUE(std::equal(image.begin(), image.end(), file.begin() + offset))
      << "the linked icon differs from the generated icon.ico";
}

TEST_F(ExeResources, IconScalesToTheWindowSizes) {
  // Loads the 254-pixel image scaled to each requested side.
  for (int side : {32, 16}) {
    SCOPED_TRACE(side);
    const platform::UniqueIcon icon(
        static_cast<HICON>(LoadImageW(s_module->Get(), L"DEFAULT_ICON", IMAGE_ICON, side, side, 0)));
    ASSERT_NE(icon.get(), nullptr) << "error " << GetLastError();
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon.get(), &info));
    // The bitmaps from GetIconInfo go to owning holders before any assertion below can return.
    const platform::UniqueBitmap colour(info.hbmColor);
    const platform::UniqueBitmap mask(info.hbmMask);
    ASSERT_NE(colour.get(), nullptr);
    BITMAP bitmap{};
    ASSERT_NE(GetObjectW(colour.get(), sizeof bitmap, &bitmap), 0);
    EXPECT_EQ(bitmap.bmWidth, side);
    EXPECT_EQ(bitmap.bmHeight, side);
  }
}

// ---- Button pictures ----

struct PictureResource {
  const wchar_t* name;
  const char* file;
};

const PictureResource kPictureResources[] = {
    {L"PIC_NEXT", "next.png"},
    {L"PIC_BACK", "back.png"},
    {L"PIC_CLOSE", "close.png"},
    {L"PIC_MINIMIZE", "minimize.png"},
};

TEST_F(ExeResources, PicturesAreTheGeneratedPngs) {
  // The 8-byte PNG signature every PNG file starts with.
  const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (const PictureResource& picture : kPictureResources) {
    SCOPED_TRACE(picture.file);
    std::span<const unsigned char> bytes = s_module->Bytes(picture.name, RT_RCDATA);
    ASSERT_GE(bytes.size(), sizeof signature) << "resource missing";
    EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), bytes.begin()));
    std::vector<unsigned char> file = generated::Read(picture.file);
    ASSERT_FALSE(file.empty());
    // The four-iterator form also fails when the two lengths differ.
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), file.begin(), file.end()))
        << "the linked picture differs from the generated file";
  }
}

}  // namespace
