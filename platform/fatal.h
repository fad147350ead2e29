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

// Shows the error box ("错误", stop icon, no owner), runs the program-end processing and ends
// the process with exit code -1. `where` names the window or component involved, if any.
// Nothing on this path takes memory from the heap: the box's text is built in fixed buffers,
// so it also reports that the heap ran out. The box opens once: a second fatal error on any
// thread while it is being reported (its loop still dispatches messages) ends the process at
// once with the same code. The process is ended without running the libraries' detach code,
// which could otherwise run engine code while this thread is still inside the engine.
[[noreturn]] void Fatal(std::string_view message, std::string_view where, const char* file, int line,
                        std::optional<long> code = std::nullopt) noexcept;

// The allocator's report of an allocation of `bytes` that the heap refused.
[[noreturn]] void FatalOutOfMemory(size_t bytes) noexcept;

// True once a fatal error is being reported; nothing calls the engine from then on.
bool FatalBoxOpen();

// Runs `body` inside a boundary that no exception crosses: one that escapes it ends in the
// fatal-error path instead of unwinding into a caller that cannot take it (the engine, the
// window system). Out of memory never arrives here as an exception: the allocator reports it.
template <typename Body>
auto Boundary(const char* where, Body&& body) noexcept -> decltype(body()) {
  try {
    return body();
  } catch (const std::exception& e) {
    Fatal(e.what(), where, __FILE__, __LINE__);
  } catch (...) {
    Fatal("", where, __FILE__, __LINE__);
  }
}

// Boundary as the guard of a window procedure (window_proc.h).
struct ProgramBoundary {
  template <typename Body>
  static auto Run(const char* where, Body&& body) noexcept -> decltype(body()) {
    return Boundary(where, std::forward<Body>(body));
  }
};

}  // namespace platform

#define TARNIVO_FATAL(message, where) ::platform::Fatal((message), (where), __FILE__, __LINE__)
