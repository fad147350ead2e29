#include "program.h"

#include <stdexcept>

#include "text.h"

namespace e2e {
namespace {

// Name part of a NAME=value entry; entries such as "=C:=C:\" start with '=' and keep it.
std::wstring_view EntryName(std::wstring_view entry) {
  const size_t equals = entry.find(L'=', 1);
  return entry.substr(0, equals == std::wstring_view::npos ? entry.size() : equals);
}

// The test's environment with the extra variables set, as a block for CreateProcessW.
std::wstring BuildEnvironment(const std::vector<std::pair<std::wstring, std::wstring>>& extra) {
  std::vector<std::wstring> entries;
  if (wchar_t* block = GetEnvironmentStringsW()) {
    for (const wchar_t* entry = block; *entry != L'\0'; entry += wcslen(entry) + 1) {
      entries.emplace_back(entry);
    }
    FreeEnvironmentStringsW(block);
  }
  for (const auto& [key, value] : extra) {
    const std::wstring& name = key;  // Clang before 16 cannot capture a structured binding
    std::erase_if(entries, [&](const std::wstring& entry) { return EqualsIgnoringCase(EntryName(entry), name); });
    entries.push_back(name + L"=");
    entries.back() += value;
  }
  std::wstring environment;
  for (const std::wstring& entry : entries) {
    environment += entry;
    environment += L'\0';
  }
  environment += L'\0';
  return environment;
}

}  // namespace

Program Program::Start(const AppFolder& folder, const LaunchOptions& options) {
  const std::wstring program = options.program.empty() ? folder.ProgramFile() : options.program;
  const std::wstring currentDirectory =
      options.currentDirectory.empty() ? folder.AsCurrentDirectory() : options.currentDirectory;
  const std::wstring recordFile = options.recordFile.empty() ? folder.File(L"record.txt") : options.recordFile;

  std::vector<std::pair<std::wstring, std::wstring>> environment = options.environment;
  environment.insert(environment.begin(), {L"TARNIVO_ENGINE_RECORD", recordFile});
  std::wstring block = BuildEnvironment(environment);

  std::wstring commandLine = L"\"" + program + L"\"";
  if (!options.arguments.empty()) {
    commandLine += L" " + options.arguments;
  }

  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
                      block.data(), currentDirectory.c_str(), &startup, &info)) {
    throw std::runtime_error("cannot start " + Narrow(program) + " (error " + std::to_string(GetLastError()) + ")");
  }
  return Program(UniqueHandle(info.hProcess), UniqueHandle(info.hThread), info.dwProcessId, info.dwThreadId,
                 recordFile);
}

Program::~Program() {
  if (m_process) {
    Kill();
  }
}

bool Program::HasExited() const { return WaitForSingleObject(m_process.Get(), 0) == WAIT_OBJECT_0; }

std::optional<DWORD> Program::WaitForExit(std::chrono::milliseconds timeout) const {
  if (WaitForSingleObject(m_process.Get(), static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) {
    return std::nullopt;
  }
  DWORD code = 0;
  if (!GetExitCodeProcess(m_process.Get(), &code)) {
    throw std::runtime_error("GetExitCodeProcess failed (error " + std::to_string(GetLastError()) + ")");
  }
  return code;
}

void Program::Kill() const {
  if (!HasExited()) {
    TerminateProcess(m_process.Get(), 0xDEAD);
    WaitForSingleObject(m_process.Get(), static_cast<DWORD>(kDefaultTimeout.count()));
  }
}

}  // namespace e2e
