// Fuzzes the program's JSON: whatever text goes into the writer comes back out of the
// reader exactly (bad UTF-8 as U+FFFD, as the program's conversion makes it), and the reader
// takes any bytes without a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.h"
#include "platform/text.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  (void)platform::ParseJson(bytes);

  // The input split at NUL bytes: alternately keys and string values, then the length.
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= bytes.size(); ++i) {
    if (i == bytes.size() || bytes[i] == '\0') {
      parts.emplace_back(bytes.substr(start, i - start));
      start = i + 1;
    }
  }
  platform::JsonWriter out;
  out.BeginObject();
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    out.Key(parts[i]);
    out.String(parts[i + 1]);
  }
  out.Key("list");
  out.BeginArray();
  out.Number(static_cast<std::int64_t>(size) - 1000);
  out.Bool(size % 2 == 0);
  out.Null();
  out.EndArray();
  out.EndObject();
  const auto parsed = platform::ParseJson(out.Text());
  Check(parsed.has_value());
  Check(parsed->members.size() == parts.size() / 2 + 1);
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    const platform::JsonValue& value = parsed->members[i / 2];
    Check(value.name == platform::Narrow(platform::Widen(parts[i])));
    Check(value.type == platform::JsonValue::Type::String);
    Check(value.text == platform::Narrow(platform::Widen(parts[i + 1])));
  }
  const platform::JsonValue& list = parsed->members.back();
  Check(list.items.size() == 3 && list.items[0].Integer() == static_cast<std::int64_t>(size) - 1000);
  return 0;
}
