#pragma once
// Reads the headers, the exports and the imports of a Windows PE file from its bytes. The bytes
// are untrusted (whatever an administrator copied in as node.dll): every offset, count and
// string is checked against the buffer before it is read, and a file that is truncated or
// inconsistent is refused with the reason, never read out of bounds.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace check {

inline constexpr uint16_t kMachineI386 = 0x014C;
inline constexpr uint16_t kMachineAmd64 = 0x8664;
inline constexpr uint16_t kMachineArm64 = 0xAA64;

// One imported DLL: its name as the file spells it and the functions taken from it, by name or
// as "#<ordinal>". Delay-loaded DLLs are loaded on the first call of one of their functions.
struct PeImport {
  std::string dll;
  std::vector<std::string> functions;
  bool delayed = false;
};

// What the checks need of one PE file.
struct PeImage {
  uint16_t machine = 0;
  bool pe32plus = false;  // the 64-bit optional header
  bool dll = false;
  uint16_t characteristics = 0;
  uint16_t dllCharacteristics = 0;
  uint64_t imageBase = 0;
  std::vector<std::string> exports;  // exported names, in the file's (sorted) order
  std::vector<PeImport> imports;
};

// The image, or the reason the bytes are not a sound PE file.
struct PeRead {
  std::optional<PeImage> image;
  std::string error;
};

// Reads a PE file held in memory. Never throws on any input except std::bad_alloc.
PeRead ReadPe(const uint8_t* data, size_t size);

// The usual name of a machine field: "x86", "x86-64", "ARM64", or "machine <number>".
std::string MachineName(uint16_t machine);

}  // namespace check
