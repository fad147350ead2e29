#include "platform/alloc.h"

#include <windows.h>

#include <cstring>

#include "platform/fatal.h"
#include "platform/fatal_text.h"

namespace platform {

void* Allocate(size_t bytes) {
  void* block = HeapAlloc(GetProcessHeap(), 0, bytes == 0 ? 1 : bytes);
  if (!block) TARNIVO_FATAL(AllocationFailureMessage(bytes), "");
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
