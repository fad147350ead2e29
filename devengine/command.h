#pragma once
// Commands that a test sends to the engine's control window to raise notifications.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devengine {

// A checked command: a known word with the right number of fields, numbers where expected.
struct Command {
  std::string word;
  std::vector<std::string> fields;

  // A field that the command's shape declares numeric; checked by ParseCommand.
  long long Number(std::size_t index) const;
};

// Splits a command at TAB characters. The last field takes the rest of the text, so a
// message may itself hold tabs. nullopt for an unknown word, missing fields or a bad number.
std::optional<Command> ParseCommand(std::string_view text);

// Parses an optionally signed decimal integer that fills the whole text.
std::optional<long long> ParseInteger(std::string_view text);

}  // namespace devengine
