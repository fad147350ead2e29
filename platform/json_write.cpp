// The JSON writer, in a file of its own so that a program that only writes JSON links no reader.
#include "platform/json.h"

#include "platform/text.h"

namespace platform {

std::string JsonQuoted(std::string_view utf8) {
  // Invalid UTF-8 becomes U+FFFD through the round trip; valid text comes back unchanged.
  const std::string clean = Narrow(Widen(utf8));
  std::string out = "\"";
  for (const char c : clean) {
    // The byte value is taken unsigned so that bytes of multi-byte characters (0x80 and up) are
    // not treated as controls and are copied through.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      static constexpr char kDigits[] = "0123456789abcdef";
      out += "\\u00";
      out += kDigits[byte >> 4];
      out += kDigits[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out + '"';
}

void JsonWriter::BeforeValue() {
  // A value right after a key takes no separator, since the key has already written its own comma.
  if (m_afterKey) {
    m_afterKey = false;
    return;
  }
  if (m_open.empty()) return;
  Open& open = m_open.back();
  // Readable layout adds a space after a comma only on inline lines; on-lines arrays put the line
  // break there instead.
  if (!open.empty) m_out += m_layout == Layout::kReadable && !open.onLines ? ", " : ",";
  // Each item of an on-lines array, the first one included, starts on a new line indented by two
  // spaces.
  if (open.onLines) m_out += "\n  ";
  open.empty = false;
}

void JsonWriter::BeginObject() {
  BeforeValue();
  m_out += '{';
  m_open.push_back({});
}

void JsonWriter::EndObject() {
  m_out += '}';
  m_open.pop_back();
}

void JsonWriter::BeginArray(Items items) {
  BeforeValue();
  m_out += '[';
  m_open.push_back({true, items == Items::kOnLines});
}

void JsonWriter::EndArray() {
  // Closing an on-lines array puts ']' on a line of its own.
  if (m_open.back().onLines) m_out += '\n';
  m_out += ']';
  m_open.pop_back();
}

void JsonWriter::Key(std::string_view key) {
  BeforeValue();
  m_out += JsonQuoted(key);
  m_out += m_layout == Layout::kReadable ? ": " : ":";
  // Key calls BeforeValue for the comma, then marks the next value so that it does not write a
  // second comma.
  m_afterKey = true;
}

void JsonWriter::String(std::string_view text) {
  BeforeValue();
  m_out += JsonQuoted(text);
}

void JsonWriter::Number(std::int64_t value) {
  BeforeValue();
  m_out += std::to_string(value);
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  m_out += value ? "true" : "false";
}

void JsonWriter::Null() {
  BeforeValue();
  m_out += "null";
}

}  // namespace platform
