#pragma once
// A small JSON writer for the heartbeat, and a reader that the tests and the engine check's
// output use. The writer's output is always valid UTF-8 JSON: text that is not valid UTF-8 is
// written with U+FFFD in place of the bad bytes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace supervisor {

// Writes one JSON document; values inside an object need a Key first.
class JsonWriter {
 public:
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  void Key(std::string_view key);
  void String(std::string_view text);
  void Number(std::int64_t value);
  void Bool(bool value);
  void Null();

  const std::string& Text() const { return m_out; }

 private:
  void BeforeValue();
  void Quoted(std::string_view text);

  std::string m_out;
  std::vector<bool> m_first;  // per open container: nothing written in it yet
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

}  // namespace supervisor
