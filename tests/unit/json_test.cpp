// The program's JSON: what the writer writes reads back, in both layouts; the reader refuses
// what is not JSON and reads escapes as the program's one conversion does.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json.h"

namespace platform {
namespace {

// Every kind of value goes through one writer, including a key holding a quote and a backslash,
// the control bytes 0x01 and 0x7F, and the invalid byte 0xFF. Parsing the text back must give the
// same strings, with 0xFF turned into U+FFFD (EF BF BD).
TEST(JsonTest, WrittenTextParsesBackWithEscapesAndReplacedBadBytes) {
  JsonWriter out;
  out.BeginObject();
  out.Key("quote\"back\\slash");
  out.String("line\nbreak\ttab\x01\x7F end");
  out.Key("bad");
  out.String(
      "a\xFF"
      "b");
  out.Key("list");
  out.BeginArray();
  out.Number(-5);
  out.Bool(true);
  out.Null();
  out.BeginObject();
  out.EndObject();
  out.EndArray();
  out.EndObject();
  // The parse is what checks the writer's escaping: a wrong escape either fails here or changes
  // the text compared below.
  const auto parsed = ParseJson(out.Text());
  ASSERT_TRUE(parsed) << out.Text();
  ASSERT_EQ(parsed->members.size(), 3U);
  EXPECT_EQ(parsed->members[0].name, "quote\"back\\slash");
  EXPECT_EQ(parsed->members[0].text, "line\nbreak\ttab\x01\x7F end");
  EXPECT_EQ(parsed->Find("bad")->text,
            "a\xEF\xBF\xBD"
            "b");
  const JsonValue* list = parsed->Find("list");
  ASSERT_EQ(list->items.size(), 4U);
  EXPECT_EQ(list->items[0].Integer(), std::optional<std::int64_t>(-5));
  EXPECT_TRUE(list->items[1].boolean);
  EXPECT_EQ(list->items[2].type, JsonValue::Type::Null);
  EXPECT_EQ(list->items[3].type, JsonValue::Type::Object);
}

TEST(JsonTest, RejectsWhatIsNotJson) {
  // The texts cover unclosed or empty members, a trailing comma, a missing colon or comma, a
  // leading zero, a bare decimal point, a raw control byte, an unknown escape, a misspelled
  // literal, two top-level values and a cut UTF-8 sequence.
  for (const char* text : {"", "{", "{\"a\":}", "[1,]", "{\"a\" 1}", "01", "1.", "\"\x01\"", "\"\\x\"", "nul", "{} {}",
                           "\"\xC3\"", "[\"\\ud800\" 1]"}) {
    EXPECT_FALSE(ParseJson(text)) << text;
  }
  // nested(n) gives n opening brackets and then n closing ones. Depth 64 is read and depth 65 is
  // refused, so the reader's nesting limit lies exactly between them.
  const auto nested = [](std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); };
  EXPECT_TRUE(ParseJson(nested(64)));
  EXPECT_FALSE(ParseJson(nested(65)));
}

TEST(JsonTest, ReadsEscapedSurrogatePairsAndLoneSurrogates) {
  // An escaped high and low surrogate pair becomes one four-byte UTF-8 character. A high surrogate
  // followed by a plain character becomes U+FFFD, and the character after it is kept.
  EXPECT_EQ(ParseJson("\"\\ud83d\\ude00\\u4e2d\"")->text, "\xF0\x9F\x98\x80\xE4\xB8\xAD");
  EXPECT_EQ(ParseJson("\"\\ud800x\"")->text, "\xEF\xBF\xBDx");
}

TEST(JsonTest, ReadableLayoutSpacesItemsAndPutsListedItemsOnLines) {
  JsonWriter out(JsonWriter::Layout::kReadable);
  out.BeginObject();
  out.Key("a");
  out.Number(1);
  out.Key("rows");
  out.BeginArray(JsonWriter::Items::kOnLines);
  out.BeginObject();
  out.Key("b");
  out.BeginArray();
  out.String("x");
  out.Bool(false);
  out.EndArray();
  out.EndObject();
  out.Null();
  out.EndArray();
  out.Key("none");
  out.BeginArray(JsonWriter::Items::kOnLines);
  out.EndArray();
  out.EndObject();
  // Keys get ": " and items get ", ". Only arrays opened with kOnLines put each item on its own
  // two-space-indented line and their closing bracket on a new line, even when empty. The inner
  // array stays inline.
  EXPECT_EQ(out.Text(), "{\"a\": 1, \"rows\": [\n  {\"b\": [\"x\", false]},\n  null\n], \"none\": [\n]}");
  EXPECT_TRUE(ParseJson(out.Text()));
}

TEST(JsonTest, QuotedTextIsEscapedAndValidUtf8) {
  EXPECT_EQ(JsonQuoted("a\"b\\c\n\r\t\x01\x7F"), "\"a\\\"b\\\\c\\n\\r\\t\\u0001\\u007f\"");
  // Bytes that are not UTF-8 (a name from a damaged file) become U+FFFD, never raw bytes.
  EXPECT_EQ(JsonQuoted("a\xFF"), "\"a\xEF\xBF\xBD\"");
  // Valid multi-byte UTF-8 passes through unescaped.
  EXPECT_EQ(JsonQuoted("测试"), "\"测试\"");
}

}  // namespace
}  // namespace platform
