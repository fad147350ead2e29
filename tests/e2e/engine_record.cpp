/*
 * Reads the development engine's record file and builds or matches the lines tests expect in it.
 * The file is reread on every call through a handle that shares read, write and delete access, so
 * a running engine can keep appending; Lines keeps only lines ended by a newline and strips a
 * trailing carriage return. Calls and CallsNamed split those lines at the first space, and the
 * waiting methods poll them through WaitUntil until a predicate, pattern or count holds. Quoted
 * and FirstQuoted use one escape table in opposite directions, and MatchesLine lets kAnyPointer
 * stand for a pointer word as PointerWord writes it.
 */
#include "engine_record.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "platform/handles.h"
#include "text.h"

namespace e2e {
namespace {

// The characters the record writes as a backslash and a letter.
struct Escape {
  char character;
  char letter;
};
// Each pair maps a raw byte to the letter after its backslash; Quoted searches by character and
// FirstQuoted by letter, so a new entry changes both.
constexpr Escape kEscapes[] = {{'\\', '\\'}, {'"', '"'}, {'\n', 'n'}, {'\r', 'r'}, {'\t', 't'}};

// Whether the text is one pointer word: 0x and eight upper-case hex digits.
bool IsPointerWord(std::string_view text) {
  // Ten characters, "0x" plus eight digits, the width PointerWord writes; lower-case hex digits
  // are refused, as %08X never produces them.
  if (text.size() != 10 || !text.starts_with("0x")) {
    return false;
  }
  return std::all_of(text.begin() + 2, text.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

// The whole file, opened so that the engine can go on writing it meanwhile.
std::string ReadShared(const std::wstring& file) {
  // Without FILE_SHARE_WRITE the open would fail while the engine holds the file open for writing.
  const platform::UniqueHandle handle(CreateFileW(file.c_str(), GENERIC_READ,
                                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  // A file that does not exist reads as empty text, so Lines returns no lines instead of failing.
  if (!handle) {
    return {};
  }
  std::string content;
  char buffer[16384];
  DWORD read = 0;
  // Reading stops when ReadFile fails or reports zero bytes (end of file); a failure part way
  // keeps what was read so far.
  while (ReadFile(handle.get(), buffer, sizeof(buffer), &read, nullptr) && read > 0) {
    content.append(buffer, read);
  }
  return content;
}

}  // namespace

std::string RecordLine(std::initializer_list<std::string_view> words) {
  std::string line;
  for (std::string_view word : words) {
    if (!line.empty()) {
      line += ' ';
    }
    line += word;
  }
  return line;
}

std::string Quoted(std::string_view utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    const auto escape =
        std::find_if(std::begin(kEscapes), std::end(kEscapes), [&](const Escape& e) { return e.character == c; });
    if (escape != std::end(kEscapes)) {
      out += '\\';
      out += escape->letter;
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof(escaped), "\\x%02x", static_cast<unsigned char>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string Quoted(std::wstring_view text) { return Quoted(Narrow(text)); }

std::string PointerWord(const void* handle) {
  char text[16];
  // The value is cut to 32 bits before formatting, so only the low eight digits appear; e.g.
  // 0x1A2B is written 0x00001A2B.
  std::snprintf(text, sizeof(text), "0x%08X", static_cast<unsigned>(reinterpret_cast<uintptr_t>(handle)));
  return text;
}

std::string LoadedLine(std::string_view address) {
  // E.g. LoadedLine("a.htm") gives: notify wkeOnLoadingFinish "a.htm" 0 "".
  return RecordLine({"notify", "wkeOnLoadingFinish", Quoted(address), "0", Quoted("")});
}

EngineCall ParseRecordLine(std::string_view line) {
  const size_t space = line.find(' ');
  // A line with no space is all name, with empty arguments.
  if (space == std::string_view::npos) {
    return {std::string(line), {}};
  }
  return {std::string(line.substr(0, space)), std::string(line.substr(space + 1))};
}

std::vector<std::string> Words(std::string_view args) {
  std::vector<std::string> words;
  size_t start = 0;
  while (start < args.size()) {
    const size_t space = args.find(' ', start);
    const size_t end = space == std::string_view::npos ? args.size() : space;
    // Runs of spaces give no empty words: "a  b " yields "a" and "b".
    if (end > start) {
      words.emplace_back(args.substr(start, end - start));
    }
    start = end + 1;
  }
  return words;
}

std::optional<std::string> FirstQuoted(std::string_view args) {
  const size_t open = args.find('"');
  if (open == std::string_view::npos) {
    return std::nullopt;
  }
  std::string text;
  // The scan starts after the first quote; a backslash takes the next character literally, so an
  // escaped quote does not end the string.
  for (size_t i = open + 1; i < args.size(); ++i) {
    if (args[i] == '"') {
      return text;
    }
    if (args[i] != '\\') {
      text += args[i];
      continue;
    }
    // A backslash as the very last character leaves the string unclosed, so nothing is returned.
    if (++i == args.size()) {
      break;
    }
    const char letter = args[i];
    const auto escape =
        std::find_if(std::begin(kEscapes), std::end(kEscapes), [&](const Escape& e) { return e.letter == letter; });
    // An unknown letter is kept as itself, so the \xHH form that Quoted writes comes back as the
    // three characters xHH, not decoded.
    text += escape != std::end(kEscapes) ? escape->character : letter;
  }
  return std::nullopt;
}

bool MatchesLine(std::string_view line, std::string_view pattern) {
  while (true) {
    // Each pass compares the text before the next marker, then drops ten characters of the line
    // but five of the pattern. E.g. pattern "a <ptr> b" and line "a 0x0000ABCD b": "a " matches,
    // "0x0000ABCD" is a pointer word, then " b" is compared with " b".
    const size_t mark = pattern.find(kAnyPointer);
    if (mark == std::string_view::npos) {
      // Once no marker is left the remainders must be equal, so extra text at the end of the line
      // fails the match.
      return line == pattern;
    }
    if (line.substr(0, mark) != pattern.substr(0, mark) || line.size() < mark + 10 ||
        !IsPointerWord(line.substr(mark, 10))) {
      return false;
    }
    line.remove_prefix(mark + 10);
    pattern.remove_prefix(mark + kAnyPointer.size());
  }
}

std::optional<size_t> FindLine(const std::vector<std::string>& lines, std::string_view pattern, size_t from) {
  for (size_t i = from; i < lines.size(); ++i) {
    if (MatchesLine(lines[i], pattern)) {
      return i;
    }
  }
  return std::nullopt;
}

std::optional<size_t> FindLineStartingWith(const std::vector<std::string>& lines, std::string_view prefix,
                                           size_t from) {
  for (size_t i = from; i < lines.size(); ++i) {
    if (lines[i].starts_with(prefix)) {
      return i;
    }
  }
  return std::nullopt;
}

size_t CountLines(const std::vector<std::string>& lines, std::string_view pattern) {
  return static_cast<size_t>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return MatchesLine(line, pattern); }));
}

size_t CountLinesStartingWith(const std::vector<std::string>& lines, std::string_view prefix) {
  return static_cast<size_t>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(prefix); }));
}

std::vector<std::string> EngineRecord::Lines() const {
  const std::string content = ReadShared(m_file);
  std::vector<std::string> lines;
  size_t start = 0;
  // A line ends only at a newline, so text after the last newline, a line the engine is still
  // writing, is dropped.
  for (size_t end = content.find('\n'); end != std::string::npos; end = content.find('\n', start)) {
    std::string line = content.substr(start, end - start);
    // Lines ending in either \n or \r\n come out the same.
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

std::vector<EngineCall> EngineRecord::Calls() const {
  std::vector<EngineCall> calls;
  for (const std::string& line : Lines()) {
    calls.push_back(ParseRecordLine(line));
  }
  return calls;
}

std::vector<EngineCall> EngineRecord::CallsNamed(std::string_view name) const {
  std::vector<EngineCall> calls = Calls();
  // The whole first word must be equal, so a shorter name never picks up longer ones that start
  // with it.
  std::erase_if(calls, [&](const EngineCall& call) { return call.name != name; });
  return calls;
}

std::optional<EngineCall> EngineRecord::WaitFor(const std::function<bool(const EngineCall&)>& matches,
                                                std::chrono::milliseconds timeout) const {
  std::optional<EngineCall> found;
  // The result of WaitUntil is not used; found stays empty on timeout and otherwise holds the
  // earliest matching call of the last read.
  WaitUntil(
      [&] {
        for (const EngineCall& call : Calls()) {
          if (matches(call)) {
            found = call;
            return true;
          }
        }
        return false;
      },
      timeout);
  return found;
}

std::optional<EngineCall> EngineRecord::WaitForCall(std::string_view name, std::chrono::milliseconds timeout) const {
  return WaitFor([&](const EngineCall& call) { return call.name == name; }, timeout);
}

std::optional<size_t> EngineRecord::WaitForLine(std::string_view pattern, size_t from,
                                                std::chrono::milliseconds timeout) const {
  std::optional<size_t> found;
  // The whole file is reread on each poll; `from` indexes all lines, so passing the position after
  // an earlier match finds a later one.
  WaitUntil([&] { return (found = FindLine(Lines(), pattern, from)).has_value(); }, timeout);
  return found;
}

bool EngineRecord::WaitForLineCount(std::string_view pattern, size_t count, std::chrono::milliseconds timeout) const {
  // At least `count`, not exactly; more matches still succeed.
  return WaitUntil([&] { return CountLines(Lines(), pattern) >= count; }, timeout);
}

}  // namespace e2e
