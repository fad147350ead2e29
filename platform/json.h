#pragma once
// The program's one JSON module: a writer (the supervisor's heartbeat, the engine check's report)
// and a reader (the supervisor reads the engine check's report, the tests read both). The
// writer's output is always valid UTF-8 JSON: text that is not valid UTF-8 is written with
// U+FFFD in place of the bad bytes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A JSON string literal, quotes included.
std::string JsonQuoted(std::string_view utf8);

// Writes one JSON document; values inside an object need a Key first.
class JsonWriter {
 public:
  // Compact: {"a":1,"b":[2,3]}, for files that programs read. Readable: a space after each
  // comma and colon, {"a": 1, "b": [2, 3]}, for output a person reads too.
  enum class Layout { kCompact, kReadable };
  // Where an array's items go: on the array's line, or each on a line of its own, indented.
  enum class Items { kInline, kOnLines };

  explicit JsonWriter(Layout layout = Layout::kCompact) : m_layout(layout) {}

  void BeginObject();
  void EndObject();
  void BeginArray(Items items = Items::kInline);
  void EndArray();
  void Key(std::string_view key);
  void String(std::string_view text);
  void Number(std::int64_t value);
  void Bool(bool value);
  void Null();

  const std::string& Text() const { return m_out; }

 private:
  struct Open {
    bool empty = true;  // nothing written in it yet
    bool onLines = false;
  };

  void BeforeValue();

  Layout m_layout;
  std::string m_out;
  std::vector<Open> m_open;  // the containers begun and not yet ended, innermost last
  bool m_afterKey = false;
};

// A parsed JSON value. Numbers keep their text, so that integers read back exactly.
struct JsonValue {
  enum class Type { Null, Bool, Number, String, Array, Object } type = Type::Null;
  bool boolean = false;
  std::string text;  // a string's value or a number's digits
  std::vector<JsonValue> items;
  std::vector<JsonValue> members;  // an object's members, in order, each with its name
  std::string name;                // of a member

  // The member of an object, or null when there is none (or this is no object).
  const JsonValue* Find(std::string_view key) const;
  // A number without fraction or exponent that fits 64 bits.
  std::optional<std::int64_t> Integer() const;
};

// Parses a whole document (RFC 8259; nesting up to 64 levels); nothing on any error.
std::optional<JsonValue> ParseJson(std::string_view text);

}  // namespace platform
