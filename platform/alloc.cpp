#include "platform/alloc.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>

#include "platform/app.h"
#include "platform/fatal.h"

namespace platform {
namespace {

constexpr SIZE_T kReserveBytes = 16 << 20;  // room for the fatal-error box and its fonts

// Address space taken at start and given back when memory runs out, so that the heap can
// still grow enough for the error's box; null once given back. Any thread may run out of
// memory, so it is given back with one atomic exchange. Static initialisation takes it, on the
// thread that starts the process, before anything can run out.
std::atomic<void*> g_reserve{VirtualAlloc(nullptr, kReserveBytes, MEM_RESERVE, PAGE_NOACCESS)};

// What operator new promises for every block; the process heap gives only 8 on 32-bit Windows.
constexpr size_t kDefaultAlignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

#ifdef TARNIVO_HEAP_REFUSES_IN_LOOP
// Test builds only: from the message loop's start on, the heap refuses every block, so that a
// test can watch the report of memory running out with nothing left to allocate.
bool HeapRefuses() { return LoopStarted(); }
#else
constexpr bool HeapRefuses() { return false; }
#endif

// A block as TryAllocate gives it; a refusal is the fatal run-time error, and nothing on its
// way to the box takes memory from the heap again.
void* AllocateOrReport(size_t bytes, size_t alignment) {
  void* block = TryAllocate(bytes, alignment);
  if (!block) FatalOutOfMemory(bytes);
  return block;
}

}  // namespace

// The heap's own block starts up to alignment - 1 + one pointer before the block handed out;
// its address is kept in the pointer right before the block, where Release finds it.
void* TryAllocate(size_t bytes, size_t alignment) noexcept {
  if (alignment < kDefaultAlignment) alignment = kDefaultAlignment;
  const size_t extra = alignment - 1 + sizeof(void*);
  if (bytes > SIZE_MAX - extra || HeapRefuses()) return nullptr;
  void* heapBlock = HeapAlloc(GetProcessHeap(), 0, bytes + extra);
  if (!heapBlock) return nullptr;
  const uintptr_t first = reinterpret_cast<uintptr_t>(heapBlock) + sizeof(void*);
  auto** block = reinterpret_cast<void**>((first + alignment - 1) & ~(uintptr_t{alignment} - 1));
  block[-1] = heapBlock;
  return block;
}

void ReleaseReserve() noexcept {
  if (void* reserve = g_reserve.exchange(nullptr)) VirtualFree(reserve, 0, MEM_RELEASE);
}

const void* Reserve() { return g_reserve.load(); }

void* Allocate(size_t bytes) { return AllocateOrReport(bytes, kDefaultAlignment); }

void* AllocateAligned(size_t bytes, std::align_val_t alignment) {
  return AllocateOrReport(bytes, static_cast<size_t>(alignment));
}

void Release(void* block) {
  if (block) HeapFree(GetProcessHeap(), 0, static_cast<void**>(block)[-1]);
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

// Every form of the program's operator new takes its block from the platform's allocator, so
// memory running out anywhere shows the allocator's report instead of throwing through code
// that cannot take it; the nothrow forms answer null instead.
void* operator new(size_t bytes) { return platform::Allocate(bytes); }
void* operator new[](size_t bytes) { return platform::Allocate(bytes); }
void* operator new(size_t bytes, std::align_val_t alignment) { return platform::AllocateAligned(bytes, alignment); }
void* operator new[](size_t bytes, std::align_val_t alignment) { return platform::AllocateAligned(bytes, alignment); }
void* operator new(size_t bytes, const std::nothrow_t&) noexcept {
  return platform::TryAllocate(bytes, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
}
void* operator new[](size_t bytes, const std::nothrow_t&) noexcept {
  return platform::TryAllocate(bytes, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
}
void* operator new(size_t bytes, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return platform::TryAllocate(bytes, static_cast<size_t>(alignment));
}
void* operator new[](size_t bytes, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return platform::TryAllocate(bytes, static_cast<size_t>(alignment));
}
void operator delete(void* block) noexcept { platform::Release(block); }
void operator delete[](void* block) noexcept { platform::Release(block); }
void operator delete(void* block, size_t) noexcept { platform::Release(block); }
void operator delete[](void* block, size_t) noexcept { platform::Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { platform::Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { platform::Release(block); }
void operator delete(void* block, std::align_val_t) noexcept { platform::Release(block); }
void operator delete[](void* block, std::align_val_t) noexcept { platform::Release(block); }
void operator delete(void* block, size_t, std::align_val_t) noexcept { platform::Release(block); }
void operator delete[](void* block, size_t, std::align_val_t) noexcept { platform::Release(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { platform::Release(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { platform::Release(block); }
