/*
 * Parses a PE image held in a byte buffer into its machine, header flags, exported names and
 * normal and delay-load imports, without loading it. Reader::Read walks the DOS header, signature,
 * file header, optional header, data directories and section table in that order. It must record
 * the sections, image base and format width before Exports, Imports and DelayImports run, because
 * these map RVAs through Offset and size thunks by the format. Every bounds or consistency problem
 * throws a Fault with a readable reason, which ReadPe turns into the result's error instead of an
 * image.
 */
#include "check/pe_file.h"

#include <algorithm>
#include <utility>

namespace check {
namespace {

// Limits far above any real engine, so that a crafted file cannot make the reader loop for long.
constexpr size_t kMaxName = 512;          // bytes of one DLL or function name
constexpr size_t kMaxFunctions = 20000;   // imported functions over all DLLs
constexpr size_t kMaxDescriptors = 2000;  // imported DLLs
constexpr uint32_t kMaxExports = 65536;   // exported names
constexpr uint32_t kMaxDirectories = 16;  // the loader reads no more
constexpr size_t kDosHeader = 64;
constexpr size_t kSectionHeader = 40;
constexpr size_t kImportDescriptor = 20;
constexpr size_t kDelayDescriptor = 32;
// These are indices into the data directory array as the PE format numbers them: exports, imports
// and delay-load imports.
constexpr int kExportDirectory = 0;
constexpr int kImportDirectory = 1;
constexpr int kDelayImportDirectory = 13;
constexpr uint16_t kFileDll = 0x2000;

// The one way out of a read that found the file unsound.
struct Fault {
  std::string reason;
};

struct Section {
  uint32_t address;  // RVA
  uint32_t virtualSize;
  uint32_t rawOffset;
  uint32_t rawSize;
};

struct Directory {
  uint32_t address = 0;
  uint32_t size = 0;
};

// The bytes are borrowed, not copied, and must stay valid while Read runs; the section list and
// the function count only grow, so one Reader serves one Read.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

  PeImage Read() {
    PeImage image;
    if (m_size < 2 || m_data[0] != 'M' || m_data[1] != 'Z') {
      throw Fault{"not a PE file: it does not start with the MZ signature"};
    }
    if (m_size < kDosHeader) throw Fault{"truncated: the file ends inside the DOS header"};
    // The DOS header's 32-bit field at 0x3C holds the file offset of the PE signature.
    const size_t pe = U32(0x3C, "the DOS header");
    if (Fits(pe, 4) && m_data[pe] == 'P' && m_data[pe + 1] == 'E' && m_data[pe + 2] == 0 && m_data[pe + 3] == 0) {
      // signature present
    } else if (!Fits(pe, 4)) {
      throw Fault{"truncated: the PE header lies beyond the end of the file"};
    } else {
      throw Fault{"not a PE file: the PE signature is missing (an old DOS or 16-bit program?)"};
    }
    // The file header follows the four signature bytes: machine at +0, section count at +2,
    // optional header size at +16 and characteristics at +18.
    const size_t file = pe + 4;
    image.machine = U16(file, "the file header");
    const uint16_t sectionCount = U16(file + 2, "the file header");
    const uint16_t optionalSize = U16(file + 16, "the file header");
    image.characteristics = U16(file + 18, "the file header");
    image.dll = (image.characteristics & kFileDll) != 0;

    const size_t optional = file + 20;
    // optionalSize comes from the file, so it is checked against the bytes that remain before any
    // field inside the header is read.
    if (!Fits(optional, optionalSize)) throw Fault{"truncated: the file ends inside the optional header"};
    if (optionalSize < 2) throw Fault{"inconsistent: the optional header is missing"};
    const uint16_t magic = U16(optional, "the optional header");
    if (magic != 0x10B && magic != 0x20B) throw Fault{"inconsistent: unknown optional header kind " + Hex(magic)};
    image.pe32plus = magic == 0x20B;
    // A usual PE32 optional header of 224 bytes has fixed 96 and room for (224 - 96) / 8 = 16
    // directories; PE32+ uses 240 and 112, again 16. The directory count is the last fixed field,
    // at fixed - 4.
    const size_t fixed = image.pe32plus ? 112 : 96;  // the optional header up to its directories
    if (optionalSize < fixed) throw Fault{"inconsistent: the optional header is shorter than its fields"};
    image.imageBase =
        image.pe32plus ? U64(optional + 24, "the optional header") : U32(optional + 28, "the optional header");
    image.dllCharacteristics = U16(optional + 70, "the optional header");
    const uint32_t directoryCount = std::min(U32(optional + fixed - 4, "the optional header"), kMaxDirectories);
    if ((optionalSize - fixed) / 8 < directoryCount) {
      throw Fault{"inconsistent: the optional header is too short for its data directories"};
    }
    for (uint32_t i = 0; i < directoryCount; ++i) {
      m_directories[i] = {U32(optional + fixed + 8 * i, "the data directories"),
                          U32(optional + fixed + 8 * i + 4, "the data directories")};
    }

    const size_t sections = optional + optionalSize;
    // The whole table must lie in the file, and each section's raw bytes are checked too, so
    // Offset can later return file offsets without another bound check.
    if (!Fits(sections, size_t{sectionCount} * kSectionHeader)) {
      throw Fault{"truncated: the file ends inside the section table"};
    }
    for (size_t i = 0; i < sectionCount; ++i) {
      const size_t at = sections + i * kSectionHeader;
      // Section header fields: virtual size at +8, RVA at +12, raw size at +16, raw offset at +20;
      // a section with no raw data is not bound-checked.
      const Section section{U32(at + 12, ""), U32(at + 8, ""), U32(at + 20, ""), U32(at + 16, "")};
      if (section.rawSize > 0 && !Fits(section.rawOffset, section.rawSize)) {
        throw Fault{"truncated: section " + std::to_string(i + 1) + " of " + std::to_string(sectionCount) +
                    " lies beyond the end of the file"};
      }
      m_sections.push_back(section);
    }
    // These are stored before the directory walks because Offset, Thunks and DelayRva read them;
    // imports and delay-load imports append to the same list.
    m_imageBase = image.imageBase;
    m_pe32plus = image.pe32plus;
    image.exports = Exports();
    Imports(image.imports);
    DelayImports(image.imports);
    return image;
  }

 private:
  // Subtraction keeps offset + length from wrapping: with m_size 100, Fits(90, 20) is false and
  // Fits(100, 0) is true.
  bool Fits(size_t offset, size_t length) const { return offset <= m_size && m_size - offset >= length; }

  uint16_t U16(size_t offset, const char* where) const {
    Need(offset, 2, where);
    return static_cast<uint16_t>(m_data[offset] | (m_data[offset + 1] << 8));
  }

  uint32_t U32(size_t offset, const char* where) const {
    Need(offset, 4, where);
    uint32_t value = 0;
    // Little-endian, built from the highest byte down: bytes 01 02 03 04 give 0x04030201.
    for (int i = 3; i >= 0; --i) value = (value << 8) | m_data[offset + static_cast<size_t>(i)];
    return value;
  }

  uint64_t U64(size_t offset, const char* where) const {
    return U32(offset, where) | (uint64_t{U32(offset + 4, where)} << 32);
  }

  void Need(size_t offset, size_t length, const char* where) const {
    if (!Fits(offset, length)) {
      throw Fault{std::string("truncated: the file ends inside ") + (*where ? where : "a header")};
    }
  }

  // No zero padding: 0x10B stays "0x10B" and 0 gives "0x0".
  static std::string Hex(uint32_t value) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    do {
      text.insert(text.begin(), digits[value & 0xF]);
      value >>= 4;
    } while (value != 0);
    return "0x" + text;
  }

  // The file offset of an RVA, inside the file's bytes; `what` names the structure in the reason.
  size_t Offset(uint32_t rva, const std::string& what) const {
    for (const Section& section : m_sections) {
      const uint64_t start = section.address;
      // A section covers the larger of its virtual and raw sizes, and uint64 keeps start + size
      // from wrapping. For example, RVA 0x1234 in a section at 0x1000 with raw offset 0x400 maps
      // to file offset 0x634. An RVA past rawSize but inside virtualSize is refused because it has
      // no bytes in the file.
      const uint64_t end = start + std::max(section.virtualSize, section.rawSize);
      if (rva < start || rva >= end) continue;
      const uint32_t inside = rva - section.address;
      if (inside >= section.rawSize) throw Fault{"inconsistent: " + what + " lies in a section's empty space"};
      return size_t{section.rawOffset} + inside;  // inside the file: checked with the section table
    }
    throw Fault{"inconsistent: " + what + " (RVA " + Hex(rva) + ") lies outside every section"};
  }

  std::string CString(uint32_t rva, const std::string& what) const {
    const size_t start = Offset(rva, what);
    // At most kMaxName + 1 bytes, or up to the file's end, are searched for the terminating zero,
    // so a name holds at most 512 bytes.
    const size_t room = std::min(m_size - start, kMaxName + 1);
    const uint8_t* begin = m_data + start;
    const uint8_t* end = std::find(begin, begin + room, uint8_t{0});
    if (end == begin + room) throw Fault{"inconsistent: " + what + " is not a terminated name"};
    return {reinterpret_cast<const char*>(begin), static_cast<size_t>(end - begin)};
  }

  std::vector<std::string> Exports() const {
    std::vector<std::string> names;
    const Directory directory = m_directories[kExportDirectory];
    if (directory.address == 0 || directory.size == 0) return names;
    const size_t at = Offset(directory.address, "the export directory");
    // Export directory: number of names at +24 and the RVA of the name-pointer table at +32; only
    // named exports are listed, in table order.
    const uint32_t count = U32(at + 24, "the export directory");
    const uint32_t table = U32(at + 32, "the export directory");
    if (count == 0) return names;
    if (count > kMaxExports)
      throw Fault{"inconsistent: the export directory claims " + std::to_string(count) + " names"};
    const size_t first = Offset(table, "the export name table");
    if (!Fits(first, size_t{count} * 4)) throw Fault{"truncated: the file ends inside the export name table"};
    names.reserve(count);
    for (uint32_t i = 0; i < count; ++i) names.push_back(CString(U32(first + 4 * size_t{i}, ""), "an export name"));
    return names;
  }

  // The names of one import name table, appended to `functions`.
  void Thunks(uint32_t rva, std::vector<std::string>& functions) {
    // Entries are 8 bytes in PE32+ and 4 in PE32, and a zero entry ends the table.
    const size_t width = m_pe32plus ? 8 : 4;
    size_t at = Offset(rva, "an import name table");
    for (;;) {
      const uint64_t entry = m_pe32plus ? U64(at, "an import name table") : U32(at, "an import name table");
      if (entry == 0) return;
      // The count spans every table of one Read, normal and delayed, so the limit holds over the
      // whole file.
      if (++m_functions > kMaxFunctions) throw Fault{"inconsistent: more than 20000 imported functions"};
      const uint64_t ordinalFlag = m_pe32plus ? (uint64_t{1} << 63) : (uint64_t{1} << 31);
      if ((entry & ordinalFlag) != 0) {
        // An ordinal import keeps only the low 16 bits, so the PE32 entry 0x80000010 is listed as
        // "#16".
        functions.push_back("#" + std::to_string(entry & 0xFFFF));
      } else {
        // A hint of two bytes comes before the name.
        const auto hint = static_cast<uint32_t>(entry & 0x7FFFFFFF);
        if (hint > 0xFFFFFFFD) throw Fault{"inconsistent: an imported function's name lies outside the image"};
        functions.push_back(CString(hint + 2, "an imported function's name"));
      }
      at += width;
    }
  }

  void Imports(std::vector<PeImport>& imports) {
    const Directory directory = m_directories[kImportDirectory];
    if (directory.address == 0 || directory.size == 0) return;
    size_t at = Offset(directory.address, "the import directory");
    for (size_t i = 0;; ++i, at += kImportDescriptor) {
      if (i >= kMaxDescriptors) throw Fault{"inconsistent: the import directory never ends"};
      // Import descriptor: lookup table RVA at +0, DLL name RVA at +12 and address table RVA at
      // +16; a zero name ends the list.
      const uint32_t lookup = U32(at, "the import directory");
      const uint32_t name = U32(at + 12, "the import directory");
      const uint32_t addresses = U32(at + 16, "the import directory");
      if (name == 0) return;
      PeImport entry;
      entry.dll = CString(name, "an imported DLL's name");
      // Some linkers leave the lookup table out; the address table then holds the same names.
      const uint32_t table = lookup != 0 ? lookup : addresses;
      if (table == 0) throw Fault{"inconsistent: " + entry.dll + " is imported without a function table"};
      Thunks(table, entry.functions);
      imports.push_back(std::move(entry));
    }
  }

  // A delay-load field: an RVA, or in the old format an address that includes the image base.
  uint32_t DelayRva(uint32_t value, bool rvaBased) const {
    // In the old format with image base 0x10000000, the value 0x10002000 gives RVA 0x2000. Zero
    // stays zero so the caller's missing-table check still sees it.
    if (rvaBased || value == 0) return value;
    if (value < m_imageBase) throw Fault{"inconsistent: a delay-load address lies below the image"};
    return static_cast<uint32_t>(value - m_imageBase);
  }

  void DelayImports(std::vector<PeImport>& imports) {
    const Directory directory = m_directories[kDelayImportDirectory];
    if (directory.address == 0 || directory.size == 0) return;
    size_t at = Offset(directory.address, "the delay-load import directory");
    for (size_t i = 0;; ++i, at += kDelayDescriptor) {
      if (i >= kMaxDescriptors) throw Fault{"inconsistent: the delay-load import directory never ends"};
      // Delay descriptor: attributes at +0, DLL name at +4 and import name table at +16; bit 0 of
      // the attributes marks RVA-based fields.
      const uint32_t attributes = U32(at, "the delay-load import directory");
      const uint32_t name = U32(at + 4, "the delay-load import directory");
      const uint32_t table = U32(at + 16, "the delay-load import directory");
      if (name == 0) return;
      const bool rvaBased = (attributes & 1) != 0;
      PeImport entry;
      entry.delayed = true;
      entry.dll = CString(DelayRva(name, rvaBased), "a delay-loaded DLL's name");
      if (table == 0) throw Fault{"inconsistent: " + entry.dll + " is delay-loaded without a name table"};
      Thunks(DelayRva(table, rvaBased), entry.functions);
      imports.push_back(std::move(entry));
    }
  }

  const uint8_t* m_data;
  size_t m_size;
  // Only the first directoryCount entries are filled; the rest stay zero and read as absent.
  Directory m_directories[kMaxDirectories] = {};
  std::vector<Section> m_sections;
  uint64_t m_imageBase = 0;
  bool m_pe32plus = false;
  size_t m_functions = 0;
};

}  // namespace

PeRead ReadPe(const uint8_t* data, size_t size) {
  PeRead result;
  // A null buffer is read as empty, so it fails on the missing MZ signature instead of being
  // dereferenced.
  if (data == nullptr) size = 0;
  try {
    result.image = Reader(data, size).Read();
  } catch (const Fault& fault) {
    result.error = fault.reason;
  }
  return result;
}

std::string MachineName(uint16_t machine) {
  switch (machine) {
    case kMachineI386:
      return "x86";
    case kMachineAmd64:
      return "x86-64";
    case kMachineArm64:
      return "ARM64";
    default:
      // An unknown machine is named by its decimal value, for example "machine 452".
      return "machine " + std::to_string(machine);
  }
}

}  // namespace check
