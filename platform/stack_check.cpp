// The stack protector's guard and its failure handlers, in place of the runtime's. A failed
// check ends the process the way Windows' own compiler-generated checks do: a fast fail with
// STATUS_STACK_BUFFER_OVERRUN (0xC0000409), which restart tooling and Windows Error Reporting
// read as a crash. The runtime's handlers instead write to a standard error this windowed
// program does not have and exit with code 127, which reads as neither a crash nor one of the
// program's own codes. Every symbol of the runtime's object is defined here, so the linker
// never takes that object, and one definition of each stays.
#include <windows.h>
// After windows.h, which it needs.
#include <wincrypt.h>

#include <cstdint>

namespace {

constexpr unsigned kStackCookieCheckFailure = 2;  // FAST_FAIL_STACK_COOKIE_CHECK_FAILURE
constexpr unsigned kRangeCheckFailure = 8;        // FAST_FAIL_RANGE_CHECK_FAILURE
constexpr DWORD kProcessorFeatureFastFail = 23;   // PF_FASTFAIL_AVAILABLE
constexpr UINT kStackBufferOverrun = 0xC0000409;  // STATUS_STACK_BUFFER_OVERRUN

[[noreturn]] void FastFail(unsigned code) {
  if (IsProcessorFeaturePresent(kProcessorFeatureFastFail)) {
    // The fast-fail interrupt: the kernel ends the process at once with the status above and
    // runs nothing more of the process's own, whose stack is known to be damaged.
    __asm__ volatile("int $0x29" : : "c"(code) : "memory");
  }
  TerminateProcess(GetCurrentProcess(), kStackBufferOverrun);
  for (;;) Sleep(INFINITE);
}

}  // namespace

// The names are the runtime's own, so they are reserved by design.
extern "C" {

// The value every protected function keeps below its locals and checks before it returns.
// Random from the start of the process on; a fixed value stands only if the system's random
// source fails, which leaves the check working against accidents.
uintptr_t __stack_chk_guard = 0xBB40E64Eu;  // NOLINT(bugprone-reserved-identifier)

[[noreturn]] void __stack_chk_fail() { FastFail(kStackCookieCheckFailure); }        // NOLINT
[[noreturn]] void __stack_chk_fail_local() { FastFail(kStackCookieCheckFailure); }  // NOLINT
// A fortified library call found its buffer too small.
[[noreturn]] void __chk_fail() { FastFail(kRangeCheckFailure); }  // NOLINT(bugprone-reserved-identifier)

}  // extern "C"

namespace {

// Runs among the first constructors, before the program's code. It changes the guard, so it
// must not itself be checked against it.
__attribute__((constructor(101), no_stack_protector)) void SetUpStackGuard() {
  HCRYPTPROV provider = 0;
  if (!CryptAcquireContextW(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT | CRYPT_SILENT)) return;
  uintptr_t value = 0;
  if (CryptGenRandom(provider, sizeof(value), reinterpret_cast<BYTE*>(&value)) && value != 0) {
    __stack_chk_guard = value;
  }
  CryptReleaseContext(provider, 0);
}

}  // namespace
