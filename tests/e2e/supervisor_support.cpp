/*
 * Sets up and observes a supervisor run: copies the supervisor and an ini into a standard app
 * folder, starts it, and finds the shells it spawns by walking a Toolhelp process snapshot for
 * children of its process id. What the supervisor writes under the state folder, the heartbeat
 * JSON and supervisor.log, is reread in full on every call, so the waits poll by repeating these
 * reads. Teardown ends the supervisor before its children. A fault is triggered by sending the
 * engine a command and then posting a mouse move to the web control.
 */
#include "supervisor_support.h"

// After windows.h (from the header above), which it needs.
#include <tlhelp32.h>

#include <sstream>
#include <stdexcept>

#include "engine_control.h"
#include "engine_record.h"
#include "harness.h"
#include "main_window.h"
#include "platform/handles.h"
#include "text.h"

namespace e2e {
namespace {

// Opened with every share mode so a file the supervisor still holds open for writing can be read.
// A missing file gives empty text; a failed read returns what was read up to then.
std::string ReadWholeFile(const std::wstring& path) {
  const platform::UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  std::string text;
  if (!file) return text;
  char chunk[4096];
  DWORD read = 0;
  while (ReadFile(file.get(), chunk, sizeof(chunk), &read, nullptr) && read > 0) text.append(chunk, read);
  return text;
}

// Looks the id up in a fresh snapshot; an id no longer listed, or one running another executable,
// is no shell.
bool IsShell(DWORD pid) {
  const platform::UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  if (!snapshot || !Process32FirstW(snapshot.get(), &entry)) return false;
  do {
    // Only the executable file name is compared, ignoring case.
    if (entry.th32ProcessID == pid) return EqualsIgnoringCase(entry.szExeFile, L"Tarnivo.exe");
  } while (Process32NextW(snapshot.get(), &entry));
  return false;
}

}  // namespace

std::wstring SupervisorPath() { return WindowsPath(TARNIVO_E2E_SUPERVISOR); }

AppFolder SupervisorFolder(std::string_view iniLines) {
  AppFolder folder = AppFolder::Standard();
  // FALSE lets the copy overwrite a supervisor already in the folder.
  if (!CopyFileW(SupervisorPath().c_str(), folder.File(L"TarnivoSupervisor.exe").c_str(), FALSE)) {
    throw std::runtime_error("cannot copy the supervisor");
  }
  const std::string ini = "[supervisor]\r\nstate_dir = state\r\n" + std::string(iniLines);
  const platform::UniqueHandle file(CreateFileW(folder.File(L"TarnivoSupervisor.ini").c_str(), GENERIC_WRITE, 0,
                                                nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  // CREATE_ALWAYS replaces any earlier ini in the folder.
  if (!file || !WriteFile(file.get(), ini.data(), static_cast<DWORD>(ini.size()), &written, nullptr)) {
    throw std::runtime_error("cannot write the ini");
  }
  return folder;
}

std::vector<DWORD> ChildrenOf(DWORD parent) {
  std::vector<DWORD> children;
  const platform::UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  if (!snapshot || !Process32FirstW(snapshot.get(), &entry)) return children;
  do {
    // An entry whose own id equals the parent id is left out.
    if (entry.th32ParentProcessID == parent && entry.th32ProcessID != parent) children.push_back(entry.th32ProcessID);
  } while (Process32NextW(snapshot.get(), &entry));
  return children;
}

SupervisorRun SupervisorRun::Start(const AppFolder& folder, const LaunchOptions& options) {
  // The caller's options are copied and only the executable replaced, so arguments and environment
  // still apply.
  LaunchOptions launch = options;
  launch.program = folder.File(L"TarnivoSupervisor.exe");
  return SupervisorRun(folder, Program::Start(folder, launch));
}

SupervisorRun::~SupervisorRun() {
  // The children first would let the supervisor start another; so the supervisor first, with
  // its children listed before it goes.
  const std::vector<DWORD> children = ChildrenOf(m_program.Id());
  // Kill waits until the supervisor is gone, so it can start no replacement for a child listed
  // above.
  m_program.Kill();
  for (const DWORD pid : children) {
    // A child that already ended cannot be opened and is skipped.
    const platform::UniqueHandle child(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid));
    if (!child) continue;
    // Each child is ended with exit code 0xDEAD and waited for up to the default timeout.
    TerminateProcess(child.get(), 0xDEAD);
    WaitForSingleObject(child.get(), static_cast<DWORD>(kDefaultTimeout.count()));
  }
}

std::vector<DWORD> SupervisorRun::Shells() const {
  std::vector<DWORD> shells = ChildrenOf(m_program.Id());
  // Keeps only the children running Tarnivo.exe; each check takes its own snapshot.
  std::erase_if(shells, [](DWORD pid) { return !IsShell(pid); });
  return shells;
}

std::optional<ShellInstance> SupervisorRun::WaitForShell(DWORD previous, std::chrono::milliseconds timeout) const {
  ShellInstance found;
  const bool came = WaitUntil(
      [&] {
        // Every 100 ms the shells are listed afresh and the first one other than previous with a
        // visible main window is taken; with previous 0, any shell qualifies.
        for (const DWORD pid : Shells()) {
          if (pid == previous) continue;
          HWND window = FindMainWindow(pid);
          if (window != nullptr && IsWindowVisible(window)) {
            found = {pid, window};
            return true;
          }
        }
        return false;
      },
      timeout, std::chrono::milliseconds(100));
  // found is only filled in when the wait succeeded.
  if (!came) return std::nullopt;
  return found;
}

std::optional<platform::JsonValue> SupervisorRun::Heartbeat() const {
  // A missing heartbeat file reaches ParseJson as empty text.
  return platform::ParseJson(ReadWholeFile(StateFile(L"heartbeat.json")));
}

std::vector<std::string> SupervisorRun::LogLines() const {
  std::vector<std::string> lines;
  std::istringstream text(ReadWholeFile(StateFile(L"supervisor.log")));
  std::string line;
  while (std::getline(text, line)) {
    // getline leaves the \r of CRLF endings on each line; it is stripped here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> SupervisorRun::LogEvents(std::string_view event) const {
  std::vector<std::string> lines = LogLines();
  std::erase_if(lines, [&](const std::string& line) {
    const auto space = line.find(' ');
    // Lines read as time, space, event, then optional fields; a line without a space has no event
    // and is dropped.
    if (space == std::string::npos) return true;
    const std::string_view rest = std::string_view(line).substr(space + 1);
    // The event must end at a space or at the line's end: for event shell, "T shell_started" is
    // dropped while "T shell pid=5" is kept.
    return !(rest.substr(0, event.size()) == event && (rest.size() == event.size() || rest[event.size()] == ' '));
  });
  return lines;
}

bool SupervisorRun::WaitForLogEvents(std::string_view event, size_t count, std::chrono::milliseconds timeout) const {
  // Rereads and filters the whole log every 100 ms until at least count matching lines exist.
  return WaitUntil([&] { return LogEvents(event).size() >= count; }, timeout, std::chrono::milliseconds(100));
}

std::string Text(const platform::JsonValue& object, std::string_view key) {
  const platform::JsonValue* member = object.Find(key);
  // Missing members and members of any other type give an empty string, the same as an empty
  // string value.
  return member != nullptr && member->type == platform::JsonValue::Type::String ? member->text : std::string();
}

bool TriggerEngineFault(const ShellInstance& shell, const std::wstring& recordFile, const std::string& fault) {
  const EngineRecord record(recordFile);
  // The mouse move is posted only after the command succeeded; a failed command, no web control or
  // a failed post all return false.
  if (!RunEngineCommand(shell.pid, record, {fault, "wkeFireMouseEvent"})) return false;
  HWND web = ControlOf(shell.window, ControlId::Web);
  // Posted to the web control at client point (20, 20), so the engine's mouse event runs inside
  // the shell.
  return web != nullptr && PostMessageW(web, WM_MOUSEMOVE, 0, MAKELPARAM(20, 20)) != FALSE;
}

}  // namespace e2e
