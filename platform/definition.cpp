/*
 * Parses a window definition text into a checked Definition, or stops at the first error and
 * reports its line number. ParseDefinition first gathers logical entries, joining lines that start
 * with white space onto the entry above and splitting each line with SplitWords. ParseEntry then
 * checks each entry's kind against the given schemas and sends every key=value to a common field,
 * a kind's own setting or an event binding. The window entry must come first and only once, and
 * controls need distinct names and distinct ids from 1 to 65535.
 */
#include "platform/definition.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <set>

namespace platform {
namespace {

// Splits one line into words; a word may hold a quoted part with \" and \\ escapes.
bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    // '#' starts a comment only where a word would begin; inside a word or quotes it is an
    // ordinary character.
    if (i >= line.size() || line[i] == '#') break;
    std::string word;
    bool quoted = false;
    while (i < line.size()) {
      const char c = line[i];
      // Outside quotes, white space ends the word, and quotes may open and close anywhere within
      // one word: a"b c"d yields the single word ab cd.
      if (!quoted && (c == ' ' || c == '\t' || c == '\r')) break;
      if (c == '"') {
        quoted = !quoted;
        ++i;
        continue;
      }
      // Inside quotes a backslash takes the next character literally; as the line's last character
      // it is kept as itself, the quote stays open and the line fails.
      if (quoted && c == '\\' && i + 1 < line.size()) {
        word += line[i + 1];
        i += 2;
        continue;
      }
      word += c;
      ++i;
    }
    if (quoted) {
      error = "unterminated quote";
      return false;
    }
    words.push_back(std::move(word));
  }
  return true;
}

bool ParseInt(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, value);
  // Trailing characters fail, and from_chars accepts no leading '+' or space, so "+5" and " 5"
  // fail, as does a value beyond int range.
  return ec == std::errc() && p == end && !text.empty();
}

bool ParseColour(const std::string& text, unsigned long& value) {
  int rgb[3];
  size_t start = 0;
  for (int k = 0; k < 3; ++k) {
    const size_t comma = text.find(',', start);
    // The first two parts must be followed by a comma and the third must not; at the third, npos
    // makes substr take the rest of the text, so "1,2,3,4" fails.
    if ((k < 2) != (comma != std::string::npos)) return false;
    if (!ParseInt(text.substr(start, comma - start), rgb[k]) || rgb[k] < 0 || rgb[k] > 255) return false;
    start = comma + 1;
  }
  // Red goes in the low byte and blue in the high one, as the system's RGB packs it: "255,128,0"
  // gives 0x0080FF.
  value = static_cast<unsigned long>(rgb[0] | (rgb[1] << 8) | (rgb[2] << 16));
  return true;
}

bool ValueFits(SettingType type, const std::string& value) {
  int n = 0;
  unsigned long c = 0;
  switch (type) {
    case SettingType::Integer:
      return ParseInt(value, n);
    case SettingType::Boolean:
      return value == "0" || value == "1";
    case SettingType::Colour:
      return ParseColour(value, c);
    case SettingType::Text:
      return true;
  }
  return false;
}

// The settings every entry may carry, whatever its kind.
// The settings every entry has, one row each: the key, its type and the field it fills.
struct CommonSetting {
  const char* key;
  SettingType type;
  // Each row sets exactly one of the three member pointers; ApplyCommon tests text, then integer,
  // and otherwise writes the flag.
  std::string Entry::*text = nullptr;
  int Entry::*integer = nullptr;
  bool Entry::*flag = nullptr;
};

// These keys are looked up before a kind's own settings and events, so a kind's setting or event
// with the same key is never reached.
const CommonSetting kCommonSettings[] = {
    {"name", SettingType::Text, &Entry::name},
    {"remark", SettingType::Text, &Entry::remark},
    {"tag", SettingType::Text, &Entry::tag},
    {"id", SettingType::Integer, nullptr, &Entry::id},
    {"left", SettingType::Integer, nullptr, &Entry::left},
    {"top", SettingType::Integer, nullptr, &Entry::top},
    {"width", SettingType::Integer, nullptr, &Entry::width},
    {"height", SettingType::Integer, nullptr, &Entry::height},
    {"visible", SettingType::Boolean, nullptr, nullptr, &Entry::visible},
    {"disabled", SettingType::Boolean, nullptr, nullptr, &Entry::disabled},
    {"focus", SettingType::Boolean, nullptr, nullptr, &Entry::takesFocus},
    {"taborder", SettingType::Integer, nullptr, &Entry::focusOrder},
    {"pointer", SettingType::Integer, nullptr, &Entry::pointer},
};

// Stores a checked value in the setting's field.
void ApplyCommon(const CommonSetting& setting, Entry& entry, const std::string& value) {
  if (setting.text) {
    entry.*setting.text = value;
    return;
  }
  // ValueFits has already accepted the value, so the parse succeeds; for a Boolean "1" gives true
  // and "0" false.
  int n = 0;
  ParseInt(value, n);
  if (setting.integer) {
    entry.*setting.integer = n;
  } else {
    entry.*setting.flag = n != 0;
  }
}

std::optional<std::string> ParseEntry(const std::vector<std::string>& words, const std::vector<KindSchema>& kinds,
                                      Entry& entry) {
  // ParseDefinition keeps only lines that have words, so words[0] exists and is the kind.
  auto schema = std::find_if(kinds.begin(), kinds.end(), [&](const KindSchema& k) { return k.kind == words[0]; });
  if (schema == kinds.end()) return "unknown kind '" + words[0] + "'";
  entry.kind = words[0];
  std::set<std::string> seen;
  for (size_t w = 1; w < words.size(); ++w) {
    const size_t eq = words[w].find('=');
    // The split is at the first '=', so a value may itself contain '='; an empty value passes here
    // and fails later only for events and number types.
    if (eq == std::string::npos || eq == 0) return "expected key=value, got '" + words[w] + "'";
    const std::string key = words[w].substr(0, eq);
    const std::string value = words[w].substr(eq + 1);
    // A repeated key is an error even with the same value, and even when the repeat is on a
    // continuation line.
    if (!seen.insert(key).second) return "key '" + key + "' given twice";
    auto c = std::find_if(std::begin(kCommonSettings), std::end(kCommonSettings),
                          [&](const CommonSetting& s) { return key == s.key; });
    if (c != std::end(kCommonSettings)) {
      if (!ValueFits(c->type, value)) return "bad value for '" + key + "'";
      ApplyCommon(*c, entry, value);
      continue;
    }
    auto own = std::find_if(schema->settings.begin(), schema->settings.end(),
                            [&](const SettingSpec& s) { return s.key == key; });
    if (own != schema->settings.end()) {
      if (!ValueFits(own->type, value)) return "bad value for '" + key + "'";
      entry.settings[key] = value;
      continue;
    }
    if (std::find(schema->events.begin(), schema->events.end(), key) != schema->events.end()) {
      if (value.empty()) return "event '" + key + "' bound to nothing";
      entry.events[key] = value;
      continue;
    }
    return "key '" + key + "' does not belong to a " + entry.kind;
  }
  // Every kind needs position and size, the window included; seen holds a key only if its value
  // passed, since a bad value returns earlier.
  for (const char* key : {"left", "top", "width", "height"}) {
    if (!seen.count(key)) return std::string("missing '") + key + "'";
  }
  return std::nullopt;
}

}  // namespace

int Entry::Integer(const std::string& key, int fallback) const {
  auto it = settings.find(key);
  int value = fallback;
  if (it != settings.end()) ParseInt(it->second, value);
  return value;
}

bool Entry::Boolean(const std::string& key, bool fallback) const {
  auto it = settings.find(key);
  // Only the text "1" is true; any other stored text gives false, not the fallback.
  return it == settings.end() ? fallback : it->second == "1";
}

std::string Entry::Text(const std::string& key) const {
  auto it = settings.find(key);
  return it == settings.end() ? std::string() : it->second;
}

unsigned long Entry::Colour(const std::string& key, unsigned long fallback) const {
  auto it = settings.find(key);
  unsigned long value = fallback;
  // ParseColour writes only once all three parts pass, so a malformed text keeps the fallback.
  if (it != settings.end()) ParseColour(it->second, value);
  return value;
}

ParseResult ParseDefinition(std::string_view text, const std::vector<KindSchema>& kinds) {
  ParseResult result;
  // Logical entries: a line that starts with white space continues the entry above it.
  struct Logical {
    size_t line;
    std::vector<std::string> words;
  };
  std::vector<Logical> logical;
  size_t lineNo = 0;
  // The loop runs once more with start equal to text.size(), so a trailing '\n' gives an empty
  // last line that is skipped; '\r' counts as white space, so CRLF text splits the same way.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNo;
    std::vector<std::string> words;
    std::string error;
    if (!SplitWords(line, words, error)) {
      result.error = "line " + std::to_string(lineNo) + ": " + error;
      return result;
    }
    if (words.empty()) continue;
    // The test is made on the raw line; blank and comment-only lines never get here, so they
    // neither start an entry nor break a continuation.
    const bool continues = line[0] == ' ' || line[0] == '\t';
    if (continues && logical.empty()) {
      result.error = "line " + std::to_string(lineNo) + ": continuation without an entry";
      return result;
    }
    if (continues) {
      // Continuation words join the entry as if written on its first line, and errors name that
      // first line's number.
      logical.back().words.insert(logical.back().words.end(), words.begin(), words.end());
    } else {
      logical.push_back({lineNo, std::move(words)});
    }
  }

  Definition definition;
  std::set<std::string> names;
  std::set<int> ids;
  for (const Logical& item : logical) {
    const std::string where = "line " + std::to_string(item.line) + ": ";
    Entry entry;
    if (auto problem = ParseEntry(item.words, kinds, entry)) {
      result.error = where + *problem;
      return result;
    }
    const bool isWindow = entry.kind == "window";
    // The first entry passes only if it is the window, and any later entry only if it is not.
    if (isWindow != definition.entries.empty()) {
      result.error = where + "the window must come first, and only once";
      return result;
    }
    if (!isWindow && (entry.name.empty() || !names.insert(entry.name).second)) {
      result.error = where + "control name missing or repeated";
      return result;
    }
    // The id is how the control's notifications find it; it fits the message's 16 bits.
    if (!isWindow && (entry.id < 1 || entry.id > 0xFFFF || !ids.insert(entry.id).second)) {
      result.error = where + "control id missing, out of range or repeated";
      return result;
    }
    definition.entries.push_back(std::move(entry));
  }
  // Reached only when the text has no entries at all, because a first entry that is not the window
  // already failed above.
  if (definition.entries.empty()) {
    result.error = "no window";
    return result;
  }
  result.definition = std::move(definition);
  return result;
}

}  // namespace platform
