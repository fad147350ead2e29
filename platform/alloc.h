#pragma once
// The platform's allocator for texts that handlers build and release.
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <new>

namespace platform {

// A block from the process heap, aligned as operator new promises; a refused allocation is
// the fatal run-time error. The program's operator new allocates here too, so memory running
// out anywhere in the program shows the allocator's message instead of throwing through code
// that cannot take it.
void* Allocate(size_t bytes);

// The same with a larger alignment (a power of two), for the aligned forms of operator new.
void* AllocateAligned(size_t bytes, std::align_val_t alignment);

// The same without the report: null when the heap refuses. For the nothrow forms of new.
void* TryAllocate(size_t bytes, size_t alignment) noexcept;

// Gives back the address space kept for reporting an error once memory has run out; the
// fatal-error path calls it before it builds and shows its box.
void ReleaseReserve() noexcept;

// The address space kept for reporting that memory ran out; null once given back.
const void* Reserve();

// Releases a block from any of the above; null is ignored.
void Release(void* block);

// One new zero-terminated text holding the parts in order, a null part counting as empty.
// Never returns null; the caller releases the result.
char* Concat(std::initializer_list<const char*> parts);

struct ReleaseText {
  void operator()(char* text) const { Release(text); }
};

// A text from Concat or Allocate, released when it goes out of scope.
using OwnedText = std::unique_ptr<char, ReleaseText>;

}  // namespace platform
