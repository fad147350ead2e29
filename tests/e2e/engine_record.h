#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wait.h"

namespace e2e {

// One line of the development engine's record: the first word and the rest as written.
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

  const std::wstring& File() const { return m_file; }

 private:
  std::wstring m_file;
};

}  // namespace e2e
