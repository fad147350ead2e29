/*
 * Checks ParseCommand. A command is a name followed by tab-separated fields, and the field count
 * and numeric fields are validated, so malformed text yields no command at all.
 */
#include "command.h"

#include <gtest/gtest.h>

namespace devengine {
namespace {

TEST(ParseCommand, SplitsFieldsAtTabs) {
  // Each case pairs raw text with the fields expected after the name; an empty field after a final
  // tab still counts.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"docready", {}},
      {"title\tHello world", {"Hello world"}},
      {"title\t", {""}},
      {"navigate\t0\tfile:///C:/a.htm", {"0", "file:///C:/a.htm"}},
      {"prompt\tName?\t", {"Name?", ""}},
      {"click\t-5\t10", {"-5", "10"}},
      {"crash\twkeFireMouseEvent", {"wkeFireMouseEvent"}},
      {"hang\twkeFireContextMenuEvent", {"wkeFireContextMenuEvent"}},
      // The last field keeps its tabs: messages and stacks may contain them.
      {"console\t3\tboom\tapp.js\t12\tat f\n\tat g", {"3", "boom", "app.js", "12", "at f\n\tat g"}},
  };
  for (const auto& [text, fields] : cases) {
    const auto command = ParseCommand(text);
    ASSERT_TRUE(command.has_value()) << text;
    EXPECT_EQ(command->fields, fields) << text;
  }
}

TEST(ParseCommand, RejectsMalformedCommands) {
  // Each case must be rejected: empty text, an unknown or differently capitalised name, missing or
  // extra fields, a non-number where a number goes, 99999999999 in navigate's number field, and -1
  // in console's line field.
  const char* cases[] = {
      "",
      "unknown\tx",
      "Title\tx",
      "title",
      "docready\textra",
      "navigate\tx\tfile:///C:/a.htm",
      "navigate\t99999999999\tu",
      "console\t1\tm\ts\t-1\tst",
      "click\t1",
      "click\t1\t2\t3",
  };
  for (const char* text : cases) EXPECT_FALSE(ParseCommand(text).has_value()) << text;
}

TEST(ParseCommand, GivesCheckedNumbers) {
  const auto command = ParseCommand("loadfinish\tfile:///C:/a.htm\t-1\treason");
  ASSERT_TRUE(command.has_value());
  // Number indexes the fields after the name, so index 1 is the second field; loadfinish's result
  // field accepts -1, unlike console's line field.
  EXPECT_EQ(command->Number(1), -1);
}

}  // namespace
}  // namespace devengine
