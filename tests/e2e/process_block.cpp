#include "process_block.h"

#include <winternl.h>

#include <cstdint>

namespace e2e {
namespace {

// Offsets in the 32-bit layouts: the PEB's pointer to the process parameters, and there the
// current directory's counted string (length in bytes, capacity, buffer).
constexpr uintptr_t kParametersInPeb = 0x10;
constexpr uintptr_t kCurrentDirectoryInParameters = 0x24;
// The PEB's pointer to the ANSI code page table, whose header holds the code page number in its
// second 16-bit word.
constexpr uintptr_t kAnsiTableInPeb = 0x58;
constexpr uintptr_t kCodePageInTable = 2;

struct CountedString32 {
  uint16_t length;
  uint16_t capacity;
  uint32_t buffer;
};

bool ReadRemote(HANDLE process, uintptr_t address, void* out, size_t size) {
  SIZE_T read = 0;
  return ReadProcessMemory(process, reinterpret_cast<const void*>(address), out, size, &read) && read == size;
}

template <class T>
bool ReadRemote(HANDLE process, uintptr_t address, T& value) {
  return ReadRemote(process, address, &value, sizeof(T));
}

// The address of the process's block; zero when it cannot be had.
uintptr_t PebOf(HANDLE process) {
  PROCESS_BASIC_INFORMATION basic{};
  ULONG size = 0;
  if (NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof(basic), &size) != 0) {
    return 0;
  }
  return reinterpret_cast<uintptr_t>(basic.PebBaseAddress);
}

}  // namespace

std::optional<std::wstring> CurrentDirectoryOf(HANDLE process) {
  const uintptr_t peb = PebOf(process);
  uint32_t parameters = 0;
  CountedString32 directory{};
  if (peb == 0 || !ReadRemote(process, peb + kParametersInPeb, parameters) || parameters == 0 ||
      !ReadRemote(process, parameters + kCurrentDirectoryInParameters, directory) || directory.buffer == 0 ||
      directory.length % 2 != 0) {
    return std::nullopt;
  }
  std::wstring text(directory.length / 2, L'\0');
  if (!ReadRemote(process, directory.buffer, text.data(), directory.length)) {
    return std::nullopt;
  }
  return text;
}

std::optional<unsigned> AnsiCodePageOf(HANDLE process) {
  const uintptr_t peb = PebOf(process);
  uint32_t table = 0;
  uint16_t codePage = 0;
  if (peb == 0 || !ReadRemote(process, peb + kAnsiTableInPeb, table) || table == 0 ||
      !ReadRemote(process, table + kCodePageInTable, codePage)) {
    return std::nullopt;
  }
  return codePage;
}

}  // namespace e2e
