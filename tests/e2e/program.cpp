/*
 * Starts the program under test with a built environment and wraps its process handle.
 * Program::Start resolves the program, directory and record file from the options or the folder.
 * It then puts the record-file variable in front of the caller's variables, builds the environment
 * block and hands it to CreateProcessW. Destroying a Program that still holds a handle kills it.
 */
#include "program.h"

#include <stdexcept>

#include "text.h"

namespace e2e {
namespace {

// Name part of a NAME=value entry; entries such as "=C:=C:\" start with '=' and keep it.
std::wstring_view EntryName(std::wstring_view entry) {
  // The search starts at index 1, so in "=C:=C:\" the name is "=C:".
  const size_t equals = entry.find(L'=', 1);
  return entry.substr(0, equals == std::wstring_view::npos ? entry.size() : equals);
}

}  // namespace

std::wstring EnvironmentBlock(const std::vector<std::pair<std::wstring, std::wstring>>& variables) {
  std::vector<std::wstring> entries;
  if (wchar_t* block = GetEnvironmentStringsW()) {
    // The block is a run of null-terminated entries ending in an empty one.
    for (const wchar_t* entry = block; *entry != L'\0'; entry += wcslen(entry) + 1) {
      entries.emplace_back(entry);
    }
    FreeEnvironmentStringsW(block);
  }
  for (const auto& [name, value] : variables) {
    const std::wstring& key = name;  // Clang before 16 cannot capture a structured binding
    // Case-insensitive, so giving "Path" replaces an inherited "PATH" entry. Because later
    // variables erase earlier ones, a caller's own TARNIVO_ENGINE_RECORD wins over the one
    // inserted first.
    std::erase_if(entries, [&](const std::wstring& entry) { return EqualsIgnoringCase(EntryName(entry), key); });
    entries.push_back(name + L"=");
    entries.back() += value;
  }
  std::wstring environment;
  for (const std::wstring& entry : entries) {
    environment += entry;
    environment += L'\0';
  }
  // This second null ends the whole block.
  environment += L'\0';
  return environment;
}

StartedProcess StartProcess(const std::wstring& application, std::wstring commandLine, std::wstring environment,
                            const std::wstring& currentDirectory) {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  // CREATE_UNICODE_ENVIRONMENT is required because the block is wide. The command line is passed
  // by value since CreateProcessW may write into its buffer.
  if (!CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
                      environment.data(), currentDirectory.c_str(), &startup, &info)) {
    throw std::runtime_error("cannot start " + Narrow(application) + " (error " + std::to_string(GetLastError()) + ")");
  }
  return {platform::UniqueHandle(info.hProcess), platform::UniqueHandle(info.hThread), info.dwProcessId,
          info.dwThreadId};
}

Program Program::Start(const AppFolder& folder, const LaunchOptions& options) {
  const std::wstring program = options.program.empty() ? folder.ProgramFile() : options.program;
  const std::wstring currentDirectory =
      options.currentDirectory.empty() ? folder.AsCurrentDirectory() : options.currentDirectory;
  const std::wstring recordFile = options.recordFile.empty() ? folder.File(L"record.txt") : options.recordFile;

  std::vector<std::pair<std::wstring, std::wstring>> environment = options.environment;
  environment.insert(environment.begin(), {L"TARNIVO_ENGINE_RECORD", recordFile});
  // Quoting the path keeps a program path with spaces as one argument.
  std::wstring commandLine = L"\"" + program + L"\"";
  if (!options.arguments.empty()) {
    commandLine += L" " + options.arguments;
  }
  StartedProcess started = StartProcess(program, commandLine, EnvironmentBlock(environment), currentDirectory);
  return Program(std::move(started.process), started.id, started.threadId, recordFile);
}

Program::~Program() {
  // A Program that no longer holds a handle has nothing to kill.
  if (m_process) {
    Kill();
  }
}

bool Program::HasExited() const { return WaitForSingleObject(m_process.get(), 0) == WAIT_OBJECT_0; }

std::optional<DWORD> Program::WaitForExit(std::chrono::milliseconds timeout) const {
  // A timeout, or any result other than signalled, gives nothing rather than an exit code.
  if (WaitForSingleObject(m_process.get(), static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) {
    return std::nullopt;
  }
  DWORD code = 0;
  if (!GetExitCodeProcess(m_process.get(), &code)) {
    throw std::runtime_error("GetExitCodeProcess failed (error " + std::to_string(GetLastError()) + ")");
  }
  return code;
}

void Program::Kill() const {
  if (!HasExited()) {
    // A killed process exits with 0xDEAD. The wait is bounded by the default timeout, so Kill can
    // return before the process is gone.
    TerminateProcess(m_process.get(), 0xDEAD);
    WaitForSingleObject(m_process.get(), static_cast<DWORD>(kDefaultTimeout.count()));
  }
}

}  // namespace e2e
