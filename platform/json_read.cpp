// The JSON reader. The writer is in json_write.cpp, so that a program that only writes JSON
// links no reader.
#include "platform/json.h"

#include "platform/text.h"

namespace platform {
namespace {

constexpr int kMaxDepth = 64;

// A recursive-descent parser over one view. m_pos only moves forward, and each parsing method
// returns false at the first thing it cannot accept; there is no recovery.
class Parser {
 public:
  explicit Parser(std::string_view text) : m_text(text) {}

  std::optional<JsonValue> Document() {
    JsonValue value;
    if (!Value(value, 0)) return std::nullopt;
    Space();
    // White space may follow the value; anything else refuses the whole document. For example,
    // "01" parses as the number 0 and then fails here on the "1".
    if (m_pos != m_text.size()) return std::nullopt;
    return value;
  }

 private:
  void Space() {
    while (m_pos < m_text.size() &&
           (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' || m_text[m_pos] == '\n' || m_text[m_pos] == '\r')) {
      ++m_pos;
    }
  }

  // Skips white space before the test, so callers can expect a delimiter without skipping space
  // themselves.
  bool Take(char c) {
    Space();
    if (m_pos < m_text.size() && m_text[m_pos] == c) {
      ++m_pos;
      return true;
    }
    return false;
  }

  // substr clamps at the end of the text, so a word cut short by the end simply fails to match.
  bool Word(std::string_view word) {
    if (m_text.substr(m_pos, word.size()) != word) return false;
    m_pos += word.size();
    return true;
  }

  bool Value(JsonValue& value, int depth) {
    // The top-level value has depth 0. A value whose depth reaches 64 is refused before it is
    // read.
    if (depth >= kMaxDepth) return false;
    Space();
    if (m_pos >= m_text.size()) return false;
    const char c = m_text[m_pos];
    if (c == '{') return Object(value, depth);
    if (c == '[') return Array(value, depth);
    if (c == '"') {
      value.type = JsonValue::Type::String;
      return String(value.text);
    }
    // A null value keeps the default type Null.
    if (Word("null")) return true;
    if (Word("true")) {
      value.type = JsonValue::Type::Bool;
      value.boolean = true;
      return true;
    }
    if (Word("false")) {
      value.type = JsonValue::Type::Bool;
      return true;
    }
    return Number(value);
  }

  bool Object(JsonValue& value, int depth) {
    value.type = JsonValue::Type::Object;
    // Steps over the '{' that Value has already seen. An empty object is accepted only as "{"
    // followed by "}", with optional space between.
    ++m_pos;
    if (Take('}')) return true;
    do {
      Space();
      std::string key;
      // A member name must be a string literal. The same String routine reads it, so names get the
      // same escape handling and UTF-8 check as values.
      if (m_pos >= m_text.size() || m_text[m_pos] != '"' || !String(key) || !Take(':')) return false;
      JsonValue member;
      if (!Value(member, depth + 1)) return false;
      member.name = std::move(key);
      value.members.push_back(std::move(member));
    } while (Take(','));
    return Take('}');
  }

  bool Array(JsonValue& value, int depth) {
    value.type = JsonValue::Type::Array;
    ++m_pos;
    if (Take(']')) return true;
    do {
      JsonValue item;
      if (!Value(item, depth + 1)) return false;
      value.items.push_back(std::move(item));
    } while (Take(','));
    return Take(']');
  }

  bool Digits() {
    const std::size_t start = m_pos;
    while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9') ++m_pos;
    return m_pos > start;
  }

  bool Number(JsonValue& value) {
    const std::size_t start = m_pos;
    if (m_pos < m_text.size() && m_text[m_pos] == '-') ++m_pos;
    // A leading 0 ends the integer part, so "-0" and "0.5" parse but "012" stops after the 0.
    if (m_pos < m_text.size() && m_text[m_pos] == '0') {
      ++m_pos;
    } else if (!Digits()) {
      return false;
    }
    if (m_pos < m_text.size() && m_text[m_pos] == '.') {
      ++m_pos;
      if (!Digits()) return false;
    }
    if (m_pos < m_text.size() && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E')) {
      ++m_pos;
      if (m_pos < m_text.size() && (m_text[m_pos] == '+' || m_text[m_pos] == '-')) ++m_pos;
      if (!Digits()) return false;
    }
    value.type = JsonValue::Type::Number;
    // The number keeps its exact source text, sign, fraction and exponent included. Integer()
    // later interprets that text.
    value.text = std::string(m_text.substr(start, m_pos - start));
    return true;
  }

  std::optional<unsigned> Hex4() {
    // Needs four characters left. m_pos moves on even when a character is not hex, but the whole
    // parse fails then anyway.
    if (m_pos + 4 > m_text.size()) return std::nullopt;
    unsigned unit = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = m_text[m_pos++];
      unit <<= 4;
      if (c >= '0' && c <= '9') {
        unit |= static_cast<unsigned>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        unit |= static_cast<unsigned>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        unit |= static_cast<unsigned>(c - 'A' + 10);
      } else {
        return std::nullopt;
      }
    }
    return unit;
  }

  // Escapes collect as UTF-16 and go through the program's one conversion, so a lone
  // surrogate reads as U+FFFD.
  bool String(std::string& out) {
    ++m_pos;
    std::wstring units;
    auto flush = [&] {
      out += Narrow(units);
      units.clear();
    };
    while (m_pos < m_text.size()) {
      const char c = m_text[m_pos++];
      if (c == '"') {
        flush();
        // Raw bytes are copied one by one and only checked here as a whole. Text that does not
        // survive the UTF-8 round trip unchanged refuses the string.
        return Narrow(Widen(out)) == out;  // valid UTF-8 only
      }
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        flush();
        out += c;
        continue;
      }
      if (m_pos >= m_text.size()) return false;
      const char e = m_text[m_pos++];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          // These escapes stand for themselves as single bytes, so they are appended directly
          // after flushing.
          flush();
          out += e;
          break;
        case 'b':
          units += L'\b';
          break;
        case 'f':
          units += L'\f';
          break;
        case 'n':
          units += L'\n';
          break;
        case 'r':
          units += L'\r';
          break;
        case 't':
          units += L'\t';
          break;
        case 'u': {
          const auto unit = Hex4();
          if (!unit) return false;
          units += static_cast<wchar_t>(*unit);
          break;
        }
        default:
          return false;
      }
    }
    return false;
  }

  std::string_view m_text;
  std::size_t m_pos = 0;
};

}  // namespace

const JsonValue* JsonValue::Find(std::string_view key) const {
  for (const JsonValue& member : members) {
    if (member.name == key) return &member;
  }
  return nullptr;
}

std::optional<std::int64_t> JsonValue::Integer() const {
  if (type != Type::Number || text.empty()) return std::nullopt;
  std::string_view digits = text;
  const bool negative = digits.front() == '-';
  if (negative) digits.remove_prefix(1);
  // At most 18 digits are accepted, and no 18-digit number overflows int64. Any '.', 'e' or sign
  // after the first character fails the digit test, so fractions and exponents give nothing.
  if (digits.empty() || digits.size() > 18) return std::nullopt;
  std::int64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  // For example, "-0" gives 0 and "-123" gives -123.
  return negative ? -value : value;
}

std::optional<JsonValue> ParseJson(std::string_view text) { return Parser(text).Document(); }

}  // namespace platform
