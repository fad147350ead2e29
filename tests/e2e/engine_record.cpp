#include "engine_record.h"

#include <windows.h>

#include "platform/handles.h"

namespace e2e {
namespace {

// The whole file, opened so that the engine can go on writing it meanwhile.
std::string ReadShared(const std::wstring& file) {
  const platform::UniqueHandle handle(CreateFileW(file.c_str(), GENERIC_READ,
                                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle) {
    return {};
  }
  std::string content;
  char buffer[16384];
  DWORD read = 0;
  while (ReadFile(handle.get(), buffer, sizeof(buffer), &read, nullptr) && read > 0) {
    content.append(buffer, read);
  }
  return content;
}

}  // namespace

EngineCall ParseRecordLine(std::string_view line) {
  const size_t space = line.find(' ');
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
  for (size_t i = open + 1; i < args.size(); ++i) {
    const char c = args[i];
    if (c == '"') {
      return text;
    }
    if (c != '\\') {
      text += c;
      continue;
    }
    if (++i == args.size()) {
      break;
    }
    switch (args[i]) {
      case 'n':
        text += '\n';
        break;
      case 'r':
        text += '\r';
        break;
      case 't':
        text += '\t';
        break;
      default:
        text += args[i];
        break;
    }
  }
  return std::nullopt;
}

std::vector<std::string> EngineRecord::Lines() const {
  const std::string content = ReadShared(m_file);
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = content.find('\n'); end != std::string::npos; end = content.find('\n', start)) {
    std::string line = content.substr(start, end - start);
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
  std::erase_if(calls, [&](const EngineCall& call) { return call.name != name; });
  return calls;
}

std::optional<EngineCall> EngineRecord::WaitFor(const std::function<bool(const EngineCall&)>& matches,
                                                std::chrono::milliseconds timeout) const {
  std::optional<EngineCall> found;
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

}  // namespace e2e
