#pragma once
// The text of the fatal run-time error box, built without touching the system so it can be
// tested, and without the heap, since the box may have to report that the heap ran out.
#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {

// Text built into a buffer of fixed room that the caller owns. What does not fit is cut,
// never inside a UTF-8 character, and nothing is appended after a cut; the text is always
// zero-terminated.
class FixedText {
 public:
  // `room` counts the terminating zero and must be at least 1.
  FixedText(char* buffer, size_t room);
  FixedText& Append(std::string_view text);
  FixedText& AppendNumber(long long value);
  std::string_view View() const { return {m_buffer, m_size}; }
  const char* CStr() const { return m_buffer; }

 private:
  char* m_buffer;
  size_t m_room;
  size_t m_size = 0;
  bool m_cut = false;
};

// Lines joined by CR LF: the headline, then (each after an empty line) the error number when
// there is one, the message when there is one, and the line that locates the error.
void BuildFatalText(FixedText& out, std::optional<long> code, std::string_view message, std::string_view location);

// The line that locates an error: the source file and line, and the window or component
// involved when there is one.
void BuildFatalLocation(FixedText& out, std::string_view file, int line, std::string_view where);

// The message for an allocation of `bytes` that the heap refused.
void BuildAllocationFailureMessage(FixedText& out, size_t bytes);

}  // namespace platform
