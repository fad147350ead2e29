/*
 * Reads another 32-bit process's current directory from outside it by walking its PEB. It first
 * asks for the PEB's address, then reads the process-parameters pointer, then the counted string,
 * and finally the string's characters.
 */
#include "process_directory.h"

#include <winternl.h>

#include <cstdint>

namespace e2e {
namespace {

// Offsets in the 32-bit layouts: the PEB's pointer to the process parameters, and there the
// current directory's counted string (length in bytes, capacity, buffer).
constexpr uintptr_t kParametersInPeb = 0x10;
// Both offsets hold only for the 32-bit layouts.
constexpr uintptr_t kCurrentDirectoryInParameters = 0x24;

// 32-bit layout of a counted string; the buffer is a 32-bit address in the other process.
struct CountedString32 {
  uint16_t length;
  uint16_t capacity;
  uint32_t buffer;
};

template <class T>
bool ReadRemote(HANDLE process, uintptr_t address, T& value) {
  SIZE_T read = 0;
  return ReadProcessMemory(process, reinterpret_cast<const void*>(address), &value, sizeof(T), &read) &&
         read == sizeof(T);
}

}  // namespace

std::optional<std::wstring> CurrentDirectoryOf(HANDLE process) {
  PROCESS_BASIC_INFORMATION basic{};
  ULONG size = 0;
  if (NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof(basic), &size) != 0 ||
      basic.PebBaseAddress == nullptr) {
    return std::nullopt;
  }
  uint32_t parameters = 0;
  CountedString32 directory{};
  // Any failed read, null pointer or odd byte length gives nothing.
  if (!ReadRemote(process, reinterpret_cast<uintptr_t>(basic.PebBaseAddress) + kParametersInPeb, parameters) ||
      parameters == 0 || !ReadRemote(process, parameters + kCurrentDirectoryInParameters, directory) ||
      directory.buffer == 0 || directory.length % 2 != 0) {
    return std::nullopt;
  }
  // The length counts bytes, so 20 bytes give 10 wide characters; no terminator is read.
  std::wstring text(directory.length / 2, L'\0');
  SIZE_T read = 0;
  if (!ReadProcessMemory(process, reinterpret_cast<const void*>(static_cast<uintptr_t>(directory.buffer)), text.data(),
                         directory.length, &read) ||
      read != directory.length) {
    return std::nullopt;
  }
  return text;
}

}  // namespace e2e
