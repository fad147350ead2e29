#pragma once
// The declarative window definition: one entry for the window, then one per control, in
// stacking order. Parsing and validation are pure so that tests can feed any text.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class SettingType { Integer, Boolean, Text, Colour };

// One setting a kind of entry may carry beyond the common ones.
struct SettingSpec {
  std::string key;
  SettingType type;
};

// What a kind of entry accepts: its own settings and the events a handler may be bound to.
struct KindSchema {
  std::string kind;
  std::vector<SettingSpec> settings;
  std::vector<std::string> events;
};

struct Entry {
  std::string kind;
  std::string name;
  std::string remark;
  std::string tag;
  int id = 0;  // a control's child-window id, 1 to 65535, given in the definition
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool visible = true;
  bool disabled = false;
  bool takesFocus = false;
  int focusOrder = 0;
  int pointer = 0;
  std::map<std::string, std::string> settings;  // own settings, already validated
  std::map<std::string, std::string> events;    // event name -> handler name

  int Integer(const std::string& key, int fallback) const;
  bool Boolean(const std::string& key, bool fallback) const;
  std::string Text(const std::string& key) const;
  // A colour setting as 0x00BBGGRR (the system's COLORREF layout).
  unsigned long Colour(const std::string& key, unsigned long fallback) const;
};

struct Definition {
  std::vector<Entry> entries;  // entries[0] is the window
};

struct ParseResult {
  std::optional<Definition> definition;
  std::string error;  // why the text was refused, for developers
};

// Parses and validates a definition: lines of `kind key=value ...`, values bare or in double
// quotes, `#` comments; a line starting with white space continues the entry above it. The
// first entry must be the only window; control names are unique; every key and event must
// belong to the entry's kind.
ParseResult ParseDefinition(std::string_view text, const std::vector<KindSchema>& kinds);

}  // namespace platform
