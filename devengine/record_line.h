#pragma once
// One line of the call record: a word followed by arguments in a fixed, greppable text form.
#include <cstddef>
#include <string>
#include <string_view>

namespace devengine {

// Builds a record line; every argument is preceded by a single space. No trailing newline.
class RecordLine {
 public:
  // Starts the line with an export, notification or command word.
  explicit RecordLine(std::string_view word);

  // Appends a bare word, e.g. a view token "v1", "->", "same".
  RecordLine& Word(std::string_view word);

  // Appends a signed integer in decimal.
  RecordLine& Int(long long value);

  // Appends an unsigned integer in decimal.
  RecordLine& Unsigned(unsigned long long value);

  // Appends 1 or 0.
  RecordLine& Bool(bool value);

  // Appends a pointer or handle as 0x followed by at least eight upper-case hex digits.
  RecordLine& Pointer(const void* value);

  // Appends UTF-8 text in double quotes with backslash escapes.
  RecordLine& Text(std::string_view utf8);

  // Appends zero-terminated UTF-16 text quoted, or null for a null pointer.
  RecordLine& Wide(const wchar_t* text);

  // Appends exactly length UTF-16 units quoted, or null for a null pointer.
  RecordLine& Wide(const wchar_t* text, std::size_t length);

  // Appends bytes as lower-case hex without separators, or null for a null pointer.
  RecordLine& Hex(const void* bytes, std::size_t count);

  // The line so far.
  const std::string& Str() const { return m_text; }

 private:
  std::string m_text;
};

// Quotes UTF-8 text the way record lines do: \\ \" \n \r \t, other control bytes as \xHH.
std::string QuoteForRecord(std::string_view utf8);

}  // namespace devengine
