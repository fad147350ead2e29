// Overruns a buffer on its own stack with the stack protector on, and so ends in the
// program's stack-check handler; the test reads how the process ended.
#include <cstddef>

namespace {

// Writes `count` bytes into an 8-byte buffer, byte by byte, so that no fortified library call
// catches it first: only the check before the return does.
__attribute__((noinline)) int Overrun(volatile const char* from, size_t count) {
  volatile char buffer[8];
  for (size_t i = 0; i < count; ++i) buffer[i] = from[i];
  return buffer[0];
}

}  // namespace

int main(int argc, char**) {
  char bytes[64];
  for (char& b : bytes) b = 'x';
  // The count depends on the command line, so the compiler cannot see the overrun coming.
  return Overrun(bytes, 32 + static_cast<size_t>(argc));
}
