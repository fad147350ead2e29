/*
 * Reads JSON by recursive descent. Parser moves one cursor over a string_view, and each Value call
 * fills a JsonValue according to the value's first character. Document then requires that this one
 * value, plus trailing white space, use up the whole text. Strings are decoded into UTF-8, turning
 * escapes and surrogate pairs into bytes. Objects keep their keys and values in two parallel
 * vectors in source order, which Find searches linearly.
 */
#include "json_value.h"

#include <cstdlib>

namespace e2e {
namespace {

class Parser {
 public:
  explicit Parser(std::string_view text) : m_text(text) {}

  std::optional<JsonValue> Document() {
    JsonValue value;
    if (!Value(value, 0)) return std::nullopt;
    Space();
    // Rejects anything after the first value, so "1 2" fails even though "1" parsed.
    if (m_pos != m_text.size()) return std::nullopt;
    return value;
  }

 private:
  void Space() {
    while (m_pos < m_text.size() &&
           (m_text[m_pos] == ' ' || m_text[m_pos] == '\n' || m_text[m_pos] == '\r' || m_text[m_pos] == '\t')) {
      ++m_pos;
    }
  }

  // Take skips white space before matching, so punctuation such as ',' ':' '}' may be preceded by
  // spaces without callers calling Space first.
  bool Take(char c) {
    Space();
    if (m_pos < m_text.size() && m_text[m_pos] == c) {
      ++m_pos;
      return true;
    }
    return false;
  }

  bool Word(std::string_view word) {
    if (m_text.substr(m_pos, word.size()) != word) return false;
    m_pos += word.size();
    return true;
  }

  // Encodes one code point as 1 to 4 UTF-8 bytes; U+00E9 is below 0x800, so it gives 0xC0|3 = 0xC3
  // and 0x80|0x29 = 0xA9.
  static void Append(std::string& out, unsigned code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  // Reads exactly four hex digits of either case, "00e9" giving 0xE9, and fails without moving
  // when fewer than four characters remain.
  bool Hex4(unsigned& code) {
    if (m_pos + 4 > m_text.size()) return false;
    code = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = m_text[m_pos++];
      code <<= 4;
      if (c >= '0' && c <= '9') {
        code |= static_cast<unsigned>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        code |= static_cast<unsigned>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        code |= static_cast<unsigned>(c - 'A' + 10);
      } else {
        return false;
      }
    }
    return true;
  }

  bool String(std::string& out) {
    if (!Take('"')) return false;
    while (m_pos < m_text.size()) {
      const char c = m_text[m_pos++];
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 0x20) return false;  // raw control characters are not JSON
      if (c != '\\') {
        out += c;
        continue;
      }
      if (m_pos >= m_text.size()) return false;
      const char e = m_text[m_pos++];
      // The escape letter's position in simple picks the character at the same position in
      // meaning.
      const std::string_view simple = "\"\\/bfnrt";
      const std::string_view meaning = "\"\\/\b\f\n\r\t";
      if (const size_t at = simple.find(e); at != std::string_view::npos) {
        out += meaning[at];
      } else if (e == 'u') {
        unsigned code = 0;
        if (!Hex4(code)) return false;
        if (code >= 0xD800 && code < 0xDC00) {
          unsigned low = 0;
          if (!Word("\\u") || !Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
          code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        Append(out, code);
      } else {
        return false;
      }
    }
    return false;
  }

  bool Value(JsonValue& value, int depth) {
    // Nesting deeper than 32 levels is refused, which bounds the recursion however deeply the
    // input nests.
    if (depth > 32) return false;
    Space();
    if (m_pos >= m_text.size()) return false;
    const char c = m_text[m_pos];
    if (c == '{') {
      ++m_pos;
      value.kind = JsonValue::Kind::Object;
      // A '}' straight after '{' is an empty object. Otherwise members are read while commas
      // follow, so a trailing comma fails when String finds no opening quote.
      if (Take('}')) return true;
      do {
        std::string key;
        JsonValue member;
        if (!String(key) || !Take(':') || !Value(member, depth + 1)) return false;
        value.keys.push_back(std::move(key));
        value.items.push_back(std::move(member));
      } while (Take(','));
      return Take('}');
    }
    if (c == '[') {
      ++m_pos;
      value.kind = JsonValue::Kind::Array;
      if (Take(']')) return true;
      do {
        JsonValue item;
        if (!Value(item, depth + 1)) return false;
        value.items.push_back(std::move(item));
      } while (Take(','));
      // Same shape as objects: a ']' straight after '[' is an empty array, and a trailing comma
      // fails because Value then finds ']' instead of a value.
      return Take(']');
    }
    if (c == '"') {
      value.kind = JsonValue::Kind::String;
      return String(value.text);
    }
    if (Word("true")) {
      value.kind = JsonValue::Kind::Bool;
      value.flag = true;
      return true;
    }
    if (Word("false")) {
      value.kind = JsonValue::Kind::Bool;
      return true;
    }
    // Callers always pass a freshly constructed JsonValue, so null leaves kind at its default
    // Null.
    if (Word("null")) return true;
    // strtod needs a terminated string, which the string_view lacks, so at most 40 characters are
    // copied. The cursor then advances by as many characters as strtod consumed, and consuming
    // none means no value starts here.
    const std::string rest(m_text.substr(m_pos, 40));
    char* end = nullptr;
    value.number = std::strtod(rest.c_str(), &end);
    if (end == rest.c_str()) return false;
    value.kind = JsonValue::Kind::Number;
    m_pos += static_cast<size_t>(end - rest.c_str());
    return true;
  }

  std::string_view m_text;
  size_t m_pos = 0;
};

}  // namespace

// A linear scan over the keys in order, so a key that appears twice yields its first value.
const JsonValue* JsonValue::Find(std::string_view key) const {
  if (kind != Kind::Object) return nullptr;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == key) return &items[i];
  }
  return nullptr;
}

std::optional<JsonValue> ParseJson(std::string_view text) { return Parser(text).Document(); }

}  // namespace e2e
