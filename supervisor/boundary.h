#pragma once
// The exception boundary of the supervisor's window procedures: nobody is there to read a box,
// so an exception that reaches a window procedure is logged and the message answered with 0.
#include <windows.h>

namespace supervisor {

// Writes the line through the program's reporter; set once at start.
void ReportEscapedException(const char* where) noexcept;

struct SupervisorBoundary {
  template <typename Body>
  static LRESULT Run(const char* where, Body&& body) noexcept {
    try {
      return body();
    } catch (...) {
      ReportEscapedException(where);
      return 0;
    }
  }
};

}  // namespace supervisor
