/*
 * Formats record-line arguments as text. Every append goes through Word, which adds one space and
 * then the token, so a line is its start word followed by space-separated fields. Text is quoted
 * with escapes, so a field never holds a raw newline or quote. Pointers become upper-case hex of
 * at least eight digits, and byte buffers become lower-case hex.
 */
#include "record_line.h"

#include <cstdint>

#include "text.h"

namespace devengine {
namespace {

constexpr char kUpperDigits[] = "0123456789ABCDEF";
constexpr char kLowerDigits[] = "0123456789abcdef";

}  // namespace

std::string QuoteForRecord(std::string_view utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // Other control bytes and DEL become \xHH, e.g. byte 0x1B gives \x1b. Bytes of 0x80 and
        // above pass unchanged, so UTF-8 sequences stay intact.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
          out += "\\x";
          out += kLowerDigits[(static_cast<unsigned char>(c) >> 4) & 0xF];
          out += kLowerDigits[c & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

RecordLine::RecordLine(std::string_view word) : m_text(word) {}

RecordLine& RecordLine::Word(std::string_view word) {
  m_text += ' ';
  m_text += word;
  return *this;
}

RecordLine& RecordLine::Int(long long value) { return Word(std::to_string(value)); }

RecordLine& RecordLine::Unsigned(unsigned long long value) { return Word(std::to_string(value)); }

RecordLine& RecordLine::Bool(bool value) { return Word(value ? "1" : "0"); }

RecordLine& RecordLine::Pointer(const void* value) {
  auto bits = reinterpret_cast<std::uintptr_t>(value);
  std::string digits;
  do {
    // Produces digits from the lowest nibble up, inserting each at the front. The do-while gives a
    // null pointer the single digit 0 before padding.
    digits.insert(digits.begin(), kUpperDigits[bits & 0xF]);
    bits >>= 4;
  } while (bits != 0);
  // Pads to eight digits: 0x1A2B gives 0x00001A2B. A longer 64-bit address keeps all its digits.
  if (digits.size() < 8) digits.insert(0, 8 - digits.size(), '0');
  return Word("0x" + digits);
}

RecordLine& RecordLine::Text(std::string_view utf8) { return Word(QuoteForRecord(utf8)); }

RecordLine& RecordLine::Wide(const wchar_t* text) {
  // A null pointer gives the bare word null, which differs from empty text; empty text is written
  // as "".
  if (text == nullptr) return Word("null");
  return Text(WideToUtf8(text));
}

RecordLine& RecordLine::Wide(const wchar_t* text, std::size_t length) {
  if (text == nullptr) return Word("null");
  return Text(WideToUtf8(std::wstring_view(text, length)));
}

RecordLine& RecordLine::Hex(const void* bytes, std::size_t count) {
  if (bytes == nullptr) return Word("null");
  const auto* data = static_cast<const unsigned char*>(bytes);
  std::string hex;
  hex.reserve(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    // For an unsigned char, >> 4 is always 0..15; e.g. byte 0xAB gives "ab".
    hex += kLowerDigits[data[i] >> 4];
    hex += kLowerDigits[data[i] & 0xF];
  }
  return Word(hex);
}

}  // namespace devengine
