// The PE reader on files built here byte by byte: a sound DLL is read completely, and every
// damaged form (cut anywhere, offsets pointing outside, counts that lie) is refused with a
// reason instead of being read out of bounds (the native build runs this under ASan).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "check/pe_file.h"

namespace {

// A PE32 DLL, or a PE32+ one, with one section at RVA 0x1000 (file offset 0x200) holding an
// export directory of two names and an import directory of one DLL with a named and an
// ordinal import; delay-loads one more DLL when asked.
struct TinyPe {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(0x400, 0);
  size_t pe = 0x80;
  size_t optional = 0x80 + 24;
  bool wide = false;

  void U16(size_t at, uint32_t v) {
    bytes[at] = static_cast<uint8_t>(v);
    bytes[at + 1] = static_cast<uint8_t>(v >> 8);
  }
  void U32(size_t at, uint32_t v) {
    U16(at, v & 0xFFFF);
    U16(at + 2, v >> 16);
  }
  void Text(size_t at, const char* s) { std::memcpy(&bytes[at], s, std::strlen(s) + 1); }
  // File offset of an RVA in the one section.
  static size_t At(uint32_t rva) { return rva - 0x1000 + 0x200; }
  size_t Directory(int index) const { return optional + (wide ? 112 : 96) + 8 * static_cast<size_t>(index); }

  explicit TinyPe(bool pe32plus = false, uint16_t machine = check::kMachineI386, bool delayed = false)
      : wide(pe32plus) {
    bytes[0] = 'M';
    bytes[1] = 'Z';
    U32(0x3C, static_cast<uint32_t>(pe));
    Text(pe, "PE");
    U16(pe + 4, machine);
    U16(pe + 6, 1);                  // sections
    U16(pe + 20, wide ? 240 : 224);  // optional header size
    U16(pe + 22, 0x2000 | 0x0002);   // DLL, executable
    U16(optional, wide ? 0x20B : 0x10B);
    U32(optional + (wide ? 24 : 28), 0x10000000);  // image base
    U16(optional + 70, 0x0140);
    U32(optional + (wide ? 108 : 92), 16);
    const size_t section = optional + (wide ? 240 : 224);
    Text(section, ".data");
    U32(section + 8, 0x200);    // virtual size
    U32(section + 12, 0x1000);  // RVA
    U32(section + 16, 0x200);   // raw size
    U32(section + 20, 0x200);   // raw offset
    // Exports: directory at 0x1000, name table at 0x1040, names at 0x1050.
    U32(Directory(0), 0x1000);
    U32(Directory(0) + 4, 40);
    U32(At(0x1000) + 24, 2);
    U32(At(0x1000) + 32, 0x1040);
    U32(At(0x1040), 0x1050);
    U32(At(0x1044), 0x1068);
    Text(At(0x1050), "wkeCreateWebView");
    Text(At(0x1068), "wkeInitializeEx");
    // Imports: descriptors at 0x1080 (one and the terminator), name table at 0x10C0.
    const size_t width = wide ? 8 : 4;
    U32(Directory(1), 0x1080);
    U32(Directory(1) + 4, 40);
    U32(At(0x1080), 0x10C0);
    U32(At(0x1080) + 12, 0x1100);
    U32(At(0x1080) + 16, 0x10C0);
    U32(At(0x10C0), 0x1110);
    U32(At(0x10C0) + width, 0x80000000 | 7);  // by ordinal
    if (wide) {
      U32(At(0x10C0) + width, 7);
      U32(At(0x10C0) + width + 4, 0x80000000);
    }
    Text(At(0x1100), "KERNEL32.dll");
    Text(At(0x1110) + 2, "GetTickCount64");
    if (delayed) {
      U32(Directory(13), 0x1140);
      U32(Directory(13) + 4, 64);
      U32(At(0x1140), 1);  // RVA-based
      U32(At(0x1140) + 4, 0x1180);
      U32(At(0x1140) + 16, 0x11A0);
      Text(At(0x1180), "late.dll");
      U32(At(0x11A0), 0x11B0);
      Text(At(0x11B0) + 2, "LateCall");
    }
  }

  check::PeRead Read() const { return check::ReadPe(bytes.data(), bytes.size()); }
};

TEST(PeFile, ReadsHeadersExportsAndImports) {
  const check::PeRead read = TinyPe(false, check::kMachineI386, true).Read();
  ASSERT_TRUE(read.image) << read.error;
  const check::PeImage& pe = *read.image;
  EXPECT_EQ(pe.machine, check::kMachineI386);
  EXPECT_FALSE(pe.pe32plus);
  EXPECT_TRUE(pe.dll);
  EXPECT_EQ(pe.imageBase, 0x10000000u);
  EXPECT_EQ(pe.exports, (std::vector<std::string>{"wkeCreateWebView", "wkeInitializeEx"}));
  ASSERT_EQ(pe.imports.size(), 2u);
  EXPECT_EQ(pe.imports[0].dll, "KERNEL32.dll");
  EXPECT_EQ(pe.imports[0].functions, (std::vector<std::string>{"GetTickCount64", "#7"}));
  EXPECT_FALSE(pe.imports[0].delayed);
  EXPECT_EQ(pe.imports[1].dll, "late.dll");
  EXPECT_EQ(pe.imports[1].functions, std::vector<std::string>{"LateCall"});
  EXPECT_TRUE(pe.imports[1].delayed);
}

TEST(PeFile, ReadsA64BitFileAsSuch) {
  const check::PeRead read = TinyPe(true, check::kMachineAmd64).Read();
  ASSERT_TRUE(read.image) << read.error;
  EXPECT_TRUE(read.image->pe32plus);
  EXPECT_EQ(read.image->machine, check::kMachineAmd64);
  EXPECT_EQ(check::MachineName(read.image->machine), "x86-64");
  ASSERT_EQ(read.image->imports.size(), 1u);
  EXPECT_EQ(read.image->imports[0].functions, (std::vector<std::string>{"GetTickCount64", "#7"}));
}

TEST(PeFile, RefusesEveryTruncation) {
  // Cut before the end of the last structure the reader needs: every shorter file is refused.
  const TinyPe whole(false, check::kMachineI386, true);
  for (size_t length = 0; length < 0x200 + 0x1C0; ++length) {
    const std::vector<uint8_t> cut(whole.bytes.begin(), whole.bytes.begin() + static_cast<std::ptrdiff_t>(length));
    const check::PeRead read = check::ReadPe(cut.data(), cut.size());
    EXPECT_FALSE(read.image) << "read a file cut at " << length;
    EXPECT_FALSE(read.error.empty()) << length;
  }
  EXPECT_FALSE(check::ReadPe(nullptr, 100).image);
}

TEST(PeFile, RefusesInconsistentFiles) {
  struct Damage {
    const char* name;
    void (*apply)(TinyPe&);
    const char* reason;  // a part of the expected reason
  };
  const Damage damages[] = {
      {"no MZ", [](TinyPe& p) { p.bytes[0] = 'X'; }, "MZ"},
      {"no PE signature", [](TinyPe& p) { p.bytes[p.pe] = 'X'; }, "PE signature"},
      {"PE header past the end", [](TinyPe& p) { p.U32(0x3C, 0x7FFFFFF0); }, "beyond the end"},
      {"unknown optional header", [](TinyPe& p) { p.U16(p.optional, 0x107); }, "optional header"},
      {"optional header too short", [](TinyPe& p) { p.U16(p.pe + 20, 90); }, "optional header"},
      {"too many directories for the header", [](TinyPe& p) { p.U16(p.pe + 20, 100); }, "data directories"},
      {"section table past the end", [](TinyPe& p) { p.U16(p.pe + 6, 60000); }, "section table"},
      {"section data past the end", [](TinyPe& p) { p.U32(p.optional + 224 + 20, 0xFFFFFF00); }, "section 1"},
      {"export directory outside", [](TinyPe& p) { p.U32(p.Directory(0), 0x90000); }, "export directory"},
      {"export count lies", [](TinyPe& p) { p.U32(TinyPe::At(0x1000) + 24, 0x7FFFFFFF); }, "export"},
      {"export name unterminated", [](TinyPe& p) { std::memset(&p.bytes[TinyPe::At(0x1050)], 'a', 0x1B0); },
       "terminated"},
      {"import name outside", [](TinyPe& p) { p.U32(TinyPe::At(0x10C0), 0x7FFFFFFF); }, "outside every section"},
      {"import table endless", [](TinyPe& p) { std::memset(&p.bytes[TinyPe::At(0x10C0)], 0x11, 0x140); }, "import"},
      {"delay-load address below the image", [](TinyPe& p) { p.U32(TinyPe::At(0x1140), 0); }, "below the image"},
  };
  for (const Damage& damage : damages) {
    TinyPe pe(false, check::kMachineI386, true);
    damage.apply(pe);
    const check::PeRead read = pe.Read();
    EXPECT_FALSE(read.image) << damage.name;
    EXPECT_NE(read.error.find(damage.reason), std::string::npos) << damage.name << ": " << read.error;
  }
}

}  // namespace
