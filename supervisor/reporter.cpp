/*
 * Writes the supervisor's log and its event log entries. Log appends one line to supervisor.log in
 * m_folder at once, rotating by size. Event also queues its details for a worker thread, started
 * by the constructor, which reports them, so the caller never waits on the event log service.
 * Flush, also run by the destructor, lets that thread drain the queue and end.
 */
#include "reporter.h"

#include <cstring>

#include "heartbeat.h"
#include "log_text.h"
#include "platform/text.h"

namespace supervisor {
namespace {

// Events waiting beyond this are dropped: a stuck event log must not grow the supervisor.
constexpr std::size_t kMaxQueued = 64;
// The longest text of one event, in UTF-16 units.
constexpr std::size_t kMaxEventChars = 2048;

WORD EventType(EventId id) {
  switch (id) {
    case EventId::ShellFailed:
    case EventId::ShellHung:
    case EventId::CrashLoop:
    case EventId::EngineCheckFailed:
      return EVENTLOG_ERROR_TYPE;
    case EventId::ConfigError:
      return EVENTLOG_WARNING_TYPE;
    default:
      return EVENTLOG_INFORMATION_TYPE;
  }
}

}  // namespace

std::string UtcNow() {
  SYSTEMTIME now{};
  GetSystemTime(&now);
  return FormatUtc(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
}

Reporter::Reporter() {
  InitializeCriticalSection(&m_lock);
  InitializeConditionVariable(&m_wake);
  m_thread.reset(CreateThread(nullptr, 0, &Reporter::EventThread, this, 0, nullptr));
}

Reporter::~Reporter() { Flush(); }

void Reporter::Flush() {
  EnterCriticalSection(&m_lock);
  m_ending = true;
  LeaveCriticalSection(&m_lock);
  WakeConditionVariable(&m_wake);
  // The wait lasts at most 2 s and is skipped when the thread could not be made.
  if (m_thread) WaitForSingleObject(m_thread.get(), 2000);
}

DWORD WINAPI Reporter::EventThread(void* self) {
  static_cast<Reporter*>(self)->RunEvents();
  return 0;
}

void Reporter::RunEvents() {
  // Registering fails only when the event log service cannot be reached; an unregistered
  // source still reports (Event Viewer then shows the raw text).
  const HANDLE source = RegisterEventSourceW(nullptr, L"Tarnivo");
  for (;;) {
    EnterCriticalSection(&m_lock);
    while (m_queue.empty() && !m_ending) SleepConditionVariableCS(&m_wake, &m_lock, INFINITE);
    // This is reached only when ending with nothing queued, so events queued before Flush are
    // still reported.
    if (m_queue.empty()) {
      LeaveCriticalSection(&m_lock);
      break;
    }
    const auto [id, text] = std::move(m_queue.front());
    m_queue.pop_front();
    LeaveCriticalSection(&m_lock);
    if (source != nullptr) {
      // Event() bounded the text; the fortified copy checks that it did.
      wchar_t bounded[kMaxEventChars + 1];
      // The copy stays in bounds because Event cut the text to kMaxEventChars units, leaving room
      // for the terminator.
      std::memcpy(bounded, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
      const wchar_t* strings[] = {bounded};
      // The EventId's value becomes the event ID, and EventType picks the level.
      ReportEventW(source, EventType(id), 0, static_cast<DWORD>(id), nullptr, 1, 0, strings, nullptr);
    }
  }
  if (source != nullptr) DeregisterEventSource(source);
}

void Reporter::Append(const std::string& line) {
  // Without a folder, lines are dropped.
  if (m_folder.empty()) return;
  const std::wstring path = m_folder + L"\\supervisor.log";
  WIN32_FILE_ATTRIBUTE_DATA data{};
  // A file past 4 GiB, or one the line would carry past 1 MiB, is rotated first. A missing file is
  // not rotated.
  if (GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) &&
      (data.nFileSizeHigh != 0 || data.nFileSizeLow + line.size() > kLogLimitBytes)) {
    // Moves run from oldest to newest: .2 to .3, .1 to .2, then the log to .1. The old .3 is
    // replaced, and a failed move is ignored.
    for (int i = kOldLogs; i >= 1; --i) {
      const std::wstring older = path + L"." + std::to_wstring(i);
      const std::wstring newer = i == 1 ? path : path + L"." + std::to_wstring(i - 1);
      MoveFileExW(newer.c_str(), older.c_str(), MOVEFILE_REPLACE_EXISTING);
    }
  }
  // Append access puts each line at the end, and the sharing flags let others read, write or
  // rename the log while it is open.
  const platform::UniqueHandle file(CreateFileW(path.c_str(), FILE_APPEND_DATA,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return;
  DWORD written = 0;
  WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

void Reporter::Log(std::string_view event, std::string_view details) { Append(LogLine(UtcNow(), event, details)); }

void Reporter::Event(EventId id, std::string_view event, std::string_view details) {
  std::string withId = "event=" + std::to_string(static_cast<int>(id));
  if (!details.empty()) withId += " " + std::string(details);
  Log(event, withId);
  EnterCriticalSection(&m_lock);
  // One insertion string may hold 31,839 characters; no report needs more than this.
  std::wstring text = platform::Widen(details);
  if (text.size() > kMaxEventChars) text.resize(kMaxEventChars);
  // A full queue or a flush under way drops the event, though the log line above is still written.
  if (m_queue.size() < kMaxQueued && !m_ending) m_queue.emplace_back(id, std::move(text));
  LeaveCriticalSection(&m_lock);
  WakeConditionVariable(&m_wake);
}

}  // namespace supervisor
