#pragma once

#include <windows.h>

#include <chrono>
#include <utility>

namespace e2e {

// How long a test waits for anything the program should do on its own; generous for a cold Wine.
inline constexpr std::chrono::milliseconds kDefaultTimeout{10000};

// How often a wait looks again.
inline constexpr std::chrono::milliseconds kPollInterval{20};

// Polls until the predicate holds or the deadline passes; true when it held. The predicate is
// tried once more at the deadline, so a slow last step is not lost.
template <class Predicate>
bool WaitUntil(Predicate&& holds, std::chrono::milliseconds timeout = kDefaultTimeout,
               std::chrono::milliseconds interval = kPollInterval) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!holds()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      return holds();
    }
    Sleep(static_cast<DWORD>(interval.count()));
  }
  return true;
}

}  // namespace e2e
