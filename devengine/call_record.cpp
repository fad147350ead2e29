/*
 * Opens the record file on the first Append, with a single attempt, then writes each line through
 * one WriteFile call on a handle that has append rights only.
 */
#include "call_record.h"

#include <string>
#include <vector>

namespace devengine {

void CallRecord::Open() {
  m_triedOpen = true;
  constexpr wchar_t kVariable[] = L"TARNIVO_ENGINE_RECORD";
  const DWORD needed = GetEnvironmentVariableW(kVariable, nullptr, 0);
  // With a null buffer the call returns the size needed, terminator included; zero also covers a
  // failed call.
  if (needed == 0) return;  // not set: recording is off
  std::vector<wchar_t> path(needed);
  const DWORD length = GetEnvironmentVariableW(kVariable, path.data(), needed);
  // On success the second call returns the length without the terminator, so a value of needed or
  // more means the variable changed in between.
  if (length == 0 || length >= needed) return;
  // FILE_APPEND_DATA alone makes every write land at the current end of the file.
  m_file.reset(CreateFileW(path.data(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  // The error goes to the debugger output only once, because m_triedOpen stops later appends from
  // trying to open again.
  if (!m_file) {
    const std::string message =
        "development engine: cannot open the call record (error " + std::to_string(GetLastError()) + ")\n";
    OutputDebugStringA(message.c_str());
  }
}

void CallRecord::Append(const RecordLine& line) {
  if (!m_triedOpen) Open();
  if (!m_file) return;
  const std::string text = line.Str() + "\n";
  DWORD written = 0;
  // A short write is reported like a failed one.
  if (!WriteFile(m_file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
      written != text.size()) {
    OutputDebugStringA("development engine: a call-record line was not written\n");
  }
}

}  // namespace devengine
