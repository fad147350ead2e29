#include "platform/alloc.h"

#include <windows.h>

#include <cstring>
#include <new>

#include "platform/app_state.h"
#include "platform/fatal.h"
#include "platform/fatal_text.h"

namespace platform {

void ReleaseReserve() noexcept {
  if (void* reserve = State().reserve.exchange(nullptr)) VirtualFree(reserve, 0, MEM_RELEASE);
}

void* Allocate(size_t bytes) {
  void* block = HeapAlloc(GetProcessHeap(), 0, bytes == 0 ? 1 : bytes);
  if (!block) {
    ReleaseReserve();
    TARNIVO_FATAL(AllocationFailureMessage(bytes), "");
  }
  return block;
}

void Release(void* block) {
  if (block) HeapFree(GetProcessHeap(), 0, block);
}

char* Concat(std::initializer_list<const char*> parts) {
  size_t total = 1;
  for (const char* part : parts) {
    if (part) total += std::strlen(part);
  }
  char* text = static_cast<char*>(Allocate(total));
  char* end = text;
  for (const char* part : parts) {
    if (!part) continue;
    const size_t n = std::strlen(part);
    std::memcpy(end, part, n);
    end += n;
  }
  *end = '\0';
  return text;
}

}  // namespace platform

// The program's allocations come from the platform's allocator (see Allocate).
void* operator new(size_t bytes) { return platform::Allocate(bytes); }
void* operator new[](size_t bytes) { return platform::Allocate(bytes); }
void* operator new(size_t bytes, const std::nothrow_t&) noexcept {
  return HeapAlloc(GetProcessHeap(), 0, bytes == 0 ? 1 : bytes);
}
void* operator new[](size_t bytes, const std::nothrow_t&) noexcept {
  return HeapAlloc(GetProcessHeap(), 0, bytes == 0 ? 1 : bytes);
}
void operator delete(void* block) noexcept { platform::Release(block); }
void operator delete[](void* block) noexcept { platform::Release(block); }
void operator delete(void* block, size_t) noexcept { platform::Release(block); }
void operator delete[](void* block, size_t) noexcept { platform::Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { platform::Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { platform::Release(block); }
