#pragma once

// The development engine's record as the tests read it: how a record line is written (its
// words, quoted text, pointers), how a line is found by a pattern, and how a test waits for one.

#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wait.h"

namespace e2e {

// --- How the engine writes a line ---

// The engine's first (and only) view, as the record names it.
inline constexpr char kView[] = "v1";

// A record line: its words joined by single spaces.
std::string RecordLine(std::initializer_list<std::string_view> words);

// Text the way the record writes it: in double quotes, with \\ \" \n \r \t escaped and any other
// control byte as \xHH.
std::string Quoted(std::string_view utf8);
std::string Quoted(std::wstring_view text);

// A pointer or handle the way the record writes it: 0x and eight upper-case hex digits.
std::string PointerWord(const void* handle);

// In a pattern, stands for any one pointer word (whose value the test cannot know).
inline constexpr std::string_view kAnyPointer = "<ptr>";

// The notification of a successful load of this address.
std::string LoadedLine(std::string_view address);

// --- Reading lines ---

// One line of the record: the first word and the rest as written.
struct EngineCall {
  std::string name;
  std::string args;
};

// Splits a record line at its first space.
EngineCall ParseRecordLine(std::string_view line);

// The arguments split at spaces, quotes left as they are (for calls without quoted text).
std::vector<std::string> Words(std::string_view args);

// The first double-quoted string of the arguments with its escapes undone (\\ \" \n \r \t);
// nothing when there is none or it is not closed.
std::optional<std::string> FirstQuoted(std::string_view args);

// Whether a line matches a pattern: the line itself, except that each kAnyPointer in the
// pattern stands for one pointer word.
bool MatchesLine(std::string_view line, std::string_view pattern);

// Position of the first line at or after `from` that matches the pattern; nothing when none does.
std::optional<size_t> FindLine(const std::vector<std::string>& lines, std::string_view pattern, size_t from = 0);

// Position of the first line at or after `from` that starts with the prefix.
std::optional<size_t> FindLineStartingWith(const std::vector<std::string>& lines, std::string_view prefix,
                                           size_t from = 0);

// How many lines match the pattern.
size_t CountLines(const std::vector<std::string>& lines, std::string_view pattern);

// How many lines start with the prefix.
size_t CountLinesStartingWith(const std::vector<std::string>& lines, std::string_view prefix);

// --- The record file ---

// The record file of one engine, read afresh at every call, so it can be read while the
// program runs.
class EngineRecord {
 public:
  explicit EngineRecord(std::wstring file) : m_file(std::move(file)) {}

  // Complete lines written so far (a line still being written is left out); none while the
  // file does not exist.
  std::vector<std::string> Lines() const;

  std::vector<EngineCall> Calls() const;

  // Calls whose first word is the name.
  std::vector<EngineCall> CallsNamed(std::string_view name) const;

  // Waits until a call satisfies the predicate and returns the first that does.
  std::optional<EngineCall> WaitFor(const std::function<bool(const EngineCall&)>& matches,
                                    std::chrono::milliseconds timeout = kDefaultTimeout) const;

  // Waits for a call with this first word.
  std::optional<EngineCall> WaitForCall(std::string_view name,
                                        std::chrono::milliseconds timeout = kDefaultTimeout) const;

  // Waits until a line at or after `from` matches the pattern (see MatchesLine); its position.
  std::optional<size_t> WaitForLine(std::string_view pattern, size_t from = 0,
                                    std::chrono::milliseconds timeout = kDefaultTimeout) const;

  // Waits until `count` lines match the pattern.
  bool WaitForLineCount(std::string_view pattern, size_t count,
                        std::chrono::milliseconds timeout = kDefaultTimeout) const;

  const std::wstring& File() const { return m_file; }

 private:
  std::wstring m_file;
};

}  // namespace e2e
