#pragma once
// The platform's single report of an error it cannot recover from.
#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace platform {

// Shows the error box ("错误", stop icon, no owner) and ends the process with exit code -1
// after the program-end processing. `where` names the window or component involved, if any.
// The box opens once: a second fatal error while it is up (its loop still dispatches
// messages) ends the process at once with the same code instead of stacking a second box.
[[noreturn]] void Fatal(const std::string& message, const std::string& where, const char* file, int line,
                        std::optional<long> code = std::nullopt) noexcept;

// True while the fatal-error box is on the screen; nothing calls the engine meanwhile.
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
