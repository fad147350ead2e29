#include "command.h"

#include <array>
#include <limits>

namespace devengine {
namespace {

// Field shapes: 'i' signed number, 'u' unsigned number, 's' text.
struct Shape {
  std::string_view word;
  std::string_view fields;
};

constexpr std::array<Shape, 28> kShapes = {{
    {"docready", ""},      {"title", "s"},       {"url", "s"},     {"navigate", "is"}, {"newview", "is"},
    {"loadfinish", "sis"}, {"console", "issus"}, {"alert", "s"},   {"confirm", "s"},   {"prompt", "ss"},
    {"download", "s"},     {"urlbegin", "s"},    {"urlend", "ss"}, {"load", "s"},      {"click", "ii"},
    {"modal", "s"},        // the next call of this export runs a modal loop
    {"timermodal", ""},    // a timer of the engine's own runs a modal loop, outside any call
    {"blur", "s"},         // the next loss of the focus raises an alert with this message
    {"alerts", "us"},      // that many alerts in a row
    {"thread", "s"},       // the rest is a command, run on another thread
    {"paint", "iiiis"},    // the paint notification with this rectangle; "null" or "host" param
    {"nullprompt", "ss"},  // a prompt whose result string is null
    {"bigalert", "u"},     // an alert of that many characters
    {"hugealert", "u"},    // an alert of that many Chinese characters, made only as UTF-16
    {"hugeconsole", "u"},  // a console message of that many Chinese characters, likewise
    {"hugeprompt", "u"},   // a prompt whose default is that many Chinese characters, likewise
    {"crash", "s"},        // the next call of this export writes to address 0 (an access violation)
    {"hang", "s"},         // the next call of this export never returns (a busy loop)
}};

bool FitsShape(char shape, std::string_view field) {
  if (shape == 's') return true;
  const auto value = ParseInteger(field);
  if (!value) return false;
  if (shape == 'u') return *value >= 0 && *value <= std::numeric_limits<unsigned>::max();
  return *value >= std::numeric_limits<int>::min() && *value <= std::numeric_limits<int>::max();
}

}  // namespace

long long Command::Number(std::size_t index) const { return ParseInteger(fields.at(index)).value(); }

std::optional<long long> ParseInteger(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || text.size() > 18) return std::nullopt;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

std::optional<Command> ParseCommand(std::string_view text) {
  const auto tab = text.find('\t');
  Command command;
  command.word = std::string(text.substr(0, tab));
  const Shape* shape = nullptr;
  for (const auto& candidate : kShapes) {
    if (candidate.word == command.word) shape = &candidate;
  }
  if (shape == nullptr) return std::nullopt;
  std::string_view rest = tab == std::string_view::npos ? std::string_view() : text.substr(tab + 1);
  bool more = tab != std::string_view::npos;
  for (std::size_t i = 0; i < shape->fields.size(); ++i) {
    if (!more) return std::nullopt;
    const bool last = i + 1 == shape->fields.size();
    const auto next = last ? std::string_view::npos : rest.find('\t');
    const std::string_view field = rest.substr(0, next);
    if (!FitsShape(shape->fields[i], field)) return std::nullopt;
    command.fields.emplace_back(field);
    more = next != std::string_view::npos;
    rest = more ? rest.substr(next + 1) : std::string_view();
  }
  if (more) return std::nullopt;  // fields after a command that takes none
  return command;
}

}  // namespace devengine
