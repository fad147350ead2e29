#pragma once
// The platform's single report of an error it cannot recover from.
#include <cstddef>
#include <exception>
#include <optional>
#include <string_view>
#include <utility>

namespace platform {

// The exit code after a fatal error: all 32 bits set.
inline constexpr unsigned kFatalExitCode = 0xFFFFFFFFu;

// Whether the program-end processing runs before the process ends.
enum class EndProcessing { Run, Skip };

// The one way the program ends on an error: shows `text` (UTF-8) in a box with `caption`, the
// stop icon and no owner, then, as `end` says, the program-end processing, and terminates the
// process with `exitCode`. Nothing on this path takes memory from the heap, so it also reports
// that the heap ran out. The box opens once: a second report on any thread while it is up
// (its loop still dispatches messages) ends the process at once with kFatalExitCode. The
// process is terminated without the libraries' detach code, which could run engine code while
// this thread is still inside the engine.
[[noreturn]] void ReportAndEnd(const wchar_t* caption, std::string_view text, unsigned exitCode,
                               EndProcessing end) noexcept;

// The fatal run-time error: the box "错误" with the error's text, the program-end processing
// and exit code -1. `where` names the window or component involved, if any; `file` and `line`
// locate the error in the source.
[[noreturn]] void Fatal(std::string_view message, std::string_view where, const char* file = __builtin_FILE(),
                        int line = __builtin_LINE(), std::optional<long> code = std::nullopt) noexcept;

// The allocator's report of an allocation of `bytes` that the heap refused.
[[noreturn]] void FatalOutOfMemory(size_t bytes) noexcept;

// True once an error is being reported; nothing calls the engine from then on, and a close
// request leaves the report's box alone.
bool FatalBoxOpen();

// Runs `body` inside a boundary that no exception crosses: one that escapes it ends in the
// fatal-error path instead of unwinding into a caller that cannot take it (the engine, the
// window system). Out of memory never arrives here as an exception: the allocator reports it.
// The report names the place of the boundary's caller.
template <typename Body>
auto Boundary(const char* where, Body&& body, const char* file = __builtin_FILE(), int line = __builtin_LINE()) noexcept
    -> decltype(body()) {
  try {
    return body();
  } catch (const std::exception& e) {
    Fatal(e.what(), where, file, line);
  } catch (...) {
    Fatal("", where, file, line);
  }
}

// Boundary as the guard of a window procedure (window_proc.h); the report names the window
// class's owner by `where`.
struct ProgramBoundary {
  template <typename Body>
  static auto Run(const char* where, Body&& body) noexcept -> decltype(body()) {
    return Boundary(where, std::forward<Body>(body));
  }
};

}  // namespace platform
