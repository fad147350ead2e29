// Compiled once per engine library: TARNIVO_START_FAULT is 0 in the ordinary engine, 1 in the
// one that crashes in its initialisation, 2 in the one that never returns from it, and 3 in the
// one that imports a function of a DLL that is not shipped.
#include "start_fault.h"

#include <windows.h>

#include <cstdint>

#if TARNIVO_START_FAULT == 3
extern "C" __declspec(dllimport) int __cdecl AbsentDependencyFunction();
#endif

namespace devengine {

void StartFault() {
#if TARNIVO_START_FAULT == 1
  // A real access violation, as a faulty engine would raise: a write to address 0 through a
  // volatile access, which the compiler must emit as written.
  volatile uintptr_t address = 0;
  *reinterpret_cast<volatile int*>(address) = 1;
#elif TARNIVO_START_FAULT == 2
  for (;;) Sleep(1000);
#elif TARNIVO_START_FAULT == 3
  // Never true; the call keeps the import in the library.
  if (GetCurrentProcessId() == 0) AbsentDependencyFunction();
#endif
}

}  // namespace devengine
