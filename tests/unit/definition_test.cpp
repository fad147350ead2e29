// Reading the window definition: what it accepts and what it refuses.
#include <gtest/gtest.h>

#include "platform/definition.h"

namespace {

using platform::KindSchema;
using platform::SettingType;

// Each kind lists its own typed settings and its events. Any key or event outside this list, or
// outside the common keys used below (name, id, left, top, width, height, visible, focus), is
// refused for that kind.
const std::vector<KindSchema> kKinds = {
    {"window",
     {{"title", SettingType::Text}, {"background", SettingType::Colour}, {"startpos", SettingType::Integer}},
     {"created"}},
    {"button", {{"caption", SettingType::Text}, {"type", SettingType::Integer}}, {"clicked"}},
    {"timer", {{"interval", SettingType::Integer}}, {"tick"}},
};

// An indented line continues the entry above, so created=OnCreated belongs to the window.
// background=96,96,96 packs each part into one byte, giving 0x606060 because 96 is 0x60. An entry
// without visible= comes out visible, and focus=1 sets takesFocus. Names and captions may be
// UTF-8.
TEST(Definition, ReadsEntriesInOrderWithTheirSettings) {
  const char* text =
      "# comment\n"
      "window left=0 top=0 width=1102 height=683 title=\"\" background=96,96,96 startpos=1\n"
      "       created=OnCreated\n"
      "button name=next id=1 left=32 top=0 width=32 height=32 focus=1 caption=\"按钮\" clicked=OnNext\n"
      "timer name=界面重绘 id=7 left=608 top=384 width=32 height=32 visible=0 interval=50 tick=OnTick\n";
  auto result = platform::ParseDefinition(text, kKinds);
  ASSERT_TRUE(result.definition) << result.error;
  const auto& e = result.definition->entries;
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].kind, "window");
  EXPECT_EQ(e[0].width, 1102);
  EXPECT_EQ(e[0].height, 683);
  EXPECT_EQ(e[0].Colour("background", 0), 0x606060u);
  EXPECT_EQ(e[0].Integer("startpos", 0), 1);
  EXPECT_EQ(e[0].events.at("created"), "OnCreated");
  EXPECT_EQ(e[1].name, "next");
  EXPECT_EQ(e[1].id, 1);
  EXPECT_EQ(e[2].id, 7);
  EXPECT_TRUE(e[1].takesFocus);
  EXPECT_TRUE(e[1].visible);
  EXPECT_EQ(e[1].Text("caption"), "按钮");
  EXPECT_EQ(e[2].name, "界面重绘");
  EXPECT_FALSE(e[2].visible);
  EXPECT_EQ(e[2].Integer("interval", 0), 50);
  EXPECT_EQ(e[2].events.at("tick"), "OnTick");
}

// Inside quotes a backslash escapes a quote or another backslash, and spaces are kept. Positions
// may be negative.
TEST(Definition, QuotedValuesKeepSpacesAndEscapes) {
  auto result =
      platform::ParseDefinition("window left=-5 top=7 width=1 height=2 title=\"a \\\"b\\\" c\\\\d\"\n", kKinds);
  ASSERT_TRUE(result.definition) << result.error;
  EXPECT_EQ(result.definition->entries[0].Text("title"), "a \"b\" c\\d");
  EXPECT_EQ(result.definition->entries[0].left, -5);
}

// Each case must give no definition and a non-empty error. Together they show the rules kept. The
// window comes first and only once. Every control needs a name and an id that no other entry uses,
// and id=65536 is refused. Numbers must fit in 32 bits, so 4294967296 fails. A switch such as
// visible takes a number, so "yes" fails. A colour has exactly three parts, each no more than 255.
// An event must name a handler, and the text cannot begin with a continuation line.
TEST(Definition, RefusesMalformedText) {
  const struct {
    const char* why;
    const char* text;
  } cases[] = {
      {"empty", ""},
      {"only comments", "# nothing\n\n"},
      {"control before window", "button name=a left=0 top=0 width=1 height=1\n"},
      {"two windows", "window left=0 top=0 width=1 height=1\nwindow left=0 top=0 width=1 height=1\n"},
      {"unknown kind", "window left=0 top=0 width=1 height=1\nslider name=s left=0 top=0 width=1 height=1\n"},
      {"key of another kind", "window left=0 top=0 width=1 height=1 interval=5\n"},
      {"event of another kind", "window left=0 top=0 width=1 height=1 clicked=X\n"},
      {"event bound to nothing", "window left=0 top=0 width=1 height=1 created=\n"},
      {"not a number", "window left=zero top=0 width=1 height=1\n"},
      {"number too large", "window left=0 top=0 width=4294967296 height=1\n"},
      {"bad switch", "window left=0 top=0 width=1 height=1 visible=yes\n"},
      {"bad colour", "window left=0 top=0 width=1 height=1 background=96,96\n"},
      {"colour out of range", "window left=0 top=0 width=1 height=1 background=96,256,96\n"},
      {"missing size", "window left=0 top=0 width=1\n"},
      {"key twice", "window left=0 left=1 top=0 width=1 height=1\n"},
      {"not key=value", "window left=0 top=0 width=1 height=1 stray\n"},
      {"unterminated quote", "window left=0 top=0 width=1 height=1 title=\"open\n"},
      {"control without name", "window left=0 top=0 width=1 height=1\ntimer left=0 top=0 width=1 height=1\n"},
      {"repeated name",
       "window left=0 top=0 width=1 height=1\ntimer name=t id=1 left=0 top=0 width=1 height=1\n"
       "timer name=t id=2 left=0 top=0 width=1 height=1\n"},
      {"control without id", "window left=0 top=0 width=1 height=1\ntimer name=t left=0 top=0 width=1 height=1\n"},
      {"id out of range",
       "window left=0 top=0 width=1 height=1\ntimer name=t id=65536 left=0 top=0 width=1 height=1\n"},
      {"repeated id",
       "window left=0 top=0 width=1 height=1\ntimer name=t id=3 left=0 top=0 width=1 height=1\n"
       "timer name=u id=3 left=0 top=0 width=1 height=1\n"},
      {"continuation first", "  left=0\n"},
      {"binary garbage", "\x89PNG\r\n\x1a\n\x00\x01"},
  };
  for (const auto& c : cases) {
    auto result = platform::ParseDefinition(c.text, kKinds);
    EXPECT_FALSE(result.definition) << c.why;
    EXPECT_FALSE(result.error.empty()) << c.why;
  }
}

TEST(Definition, ErrorsNameTheLine) {
  auto result = platform::ParseDefinition(
      "window left=0 top=0 width=1 height=1\n\n\ntimer name=t id=1 left=0 top=0 width=1 height=1 bogus=1\n", kKinds);
  ASSERT_FALSE(result.definition);
  EXPECT_NE(result.error.find("line 4"), std::string::npos) << result.error;
}

}  // namespace
