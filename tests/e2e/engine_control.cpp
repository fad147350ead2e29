#include "engine_control.h"

#include <algorithm>

#include "text.h"

namespace e2e {
namespace {

// Marks a WM_COPYDATA as a command for the development engine ("TARV").
constexpr ULONG_PTR kCommandTag = 0x54415256;

size_t CountDone(const EngineRecord& record, const std::string& word) {
  const std::string line = "done " + word;
  const std::vector<std::string> lines = record.Lines();
  return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace

bool SendEngineCommand(DWORD processId, const std::vector<std::string>& words) {
  const std::wstring title = std::to_wstring(processId);
  HWND control = FindWindowExW(HWND_MESSAGE, nullptr, L"TarnivoDevEngineControl", title.c_str());
  if (control == nullptr) {
    return false;
  }
  std::string command;
  for (const std::string& word : words) {
    if (!command.empty()) {
      command += '\t';
    }
    command += word;
  }
  COPYDATASTRUCT data{};
  data.dwData = kCommandTag;
  data.cbData = static_cast<DWORD>(command.size());
  data.lpData = command.data();
  DWORD_PTR result = 0;
  if (SendMessageTimeoutW(control, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL, 2000, &result)) {
    return true;
  }
  // A command that opens a box keeps the engine inside the message until the box closes; the
  // command has been delivered all the same.
  return GetLastError() == ERROR_TIMEOUT;
}

bool RunEngineCommand(DWORD processId, const EngineRecord& record, const std::vector<std::string>& words,
                      std::chrono::milliseconds timeout) {
  if (words.empty()) {
    return false;
  }
  const size_t before = CountDone(record, words.front());
  if (!SendEngineCommand(processId, words)) {
    return false;
  }
  return WaitUntil([&] { return CountDone(record, words.front()) > before; }, timeout);
}

}  // namespace e2e
