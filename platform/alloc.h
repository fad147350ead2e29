#pragma once
// The platform's allocator for texts that handlers build and release.
#include <cstddef>
#include <initializer_list>
#include <memory>

namespace platform {

// A block from the process heap; a refused allocation is the fatal run-time error. The
// program's operator new allocates here too, so memory running out anywhere in the program
// shows the allocator's message instead of throwing through code that cannot take it.
void* Allocate(size_t bytes);

// Gives back the address space kept for reporting an error once memory has run out; the
// fatal-error path calls it before it builds and shows its box.
void ReleaseReserve() noexcept;

// Releases a block from Allocate; null is ignored.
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
