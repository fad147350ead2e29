#pragma once
// A small JSON reader for the tests that parse the engine check's --json output: objects keep
// their keys in order, numbers are read as doubles, and anything malformed is refused.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool flag = false;
  double number = 0;
  std::string text;
  std::vector<JsonValue> items;   // an array's items, or an object's values
  std::vector<std::string> keys;  // an object's keys, in order, one per item

  // The member of an object; nothing when absent or not an object.
  const JsonValue* Find(std::string_view key) const;
};

// The document, or nothing when it is not exactly one JSON value (surrounding white space allowed).
std::optional<JsonValue> ParseJson(std::string_view text);

}  // namespace e2e
