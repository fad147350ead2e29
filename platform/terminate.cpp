// The standard library's default terminate handler writes the active exception's demangled
// type to standard error, which this windowed program does not have, and brings a demangler of
// several dozen KiB into the executable. This definition is linked in its place (it is part of
// the executable itself, so the linker never takes the library's copy); like the library's, it
// ends the process through abort().
#include <cstdlib>

// The name is the library's own, so it is reserved by design.
namespace __gnu_cxx {                                              // NOLINT(bugprone-reserved-identifier)
[[noreturn]] void __verbose_terminate_handler() { std::abort(); }  // NOLINT(bugprone-reserved-identifier)
}  // namespace __gnu_cxx
