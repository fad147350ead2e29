/*
 * Gathers facts about the engine library for the heartbeat and runs the engine check program.
 * ReadEngineFile opens the library, hashes its whole content in 64 KiB blocks and reads its
 * version resource; any piece it cannot get stays empty or absent. RunEngineCheck starts the
 * checker with both its output and its errors on one pipe. It drains that pipe while polling the
 * process for up to 30 s, then maps the exit code to an outcome.
 */
#include "engine_files.h"

#include <windows.h>

#include <vector>

#include "log_text.h"
#include "platform/handles.h"
#include "platform/text.h"
#include "sha256.h"

namespace supervisor {
namespace {

constexpr DWORD kCheckTimeoutMs = 30000;
constexpr std::size_t kMaxCheckOutput = 256 * 1024;

// Gives the fixed file version as four dotted numbers, or empty text when there is no version
// resource or it cannot be read.
std::string FileVersion(const std::wstring& path) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  if (size == 0) return {};
  std::vector<unsigned char> block(size);
  if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data())) return {};
  VS_FIXEDFILEINFO* info = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&info), &length) || info == nullptr ||
      length < sizeof(VS_FIXEDFILEINFO)) {
    return {};
  }
  return std::to_string(HIWORD(info->dwFileVersionMS)) + "." + std::to_string(LOWORD(info->dwFileVersionMS)) + "." +
         std::to_string(HIWORD(info->dwFileVersionLS)) + "." + std::to_string(LOWORD(info->dwFileVersionLS));
}

}  // namespace

EngineFile ReadEngineFile(const std::wstring& path) {
  EngineFile engine;
  engine.path = platform::Narrow(path);
  // Sharing read and delete lets other readers open the file, and lets it be deleted or renamed,
  // while it is hashed. A failed open leaves size absent and both the hash and the version empty.
  const platform::UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return engine;
  LARGE_INTEGER size{};
  // The size comes from the handle rather than from the bytes read, so it is kept even if hashing
  // fails.
  if (GetFileSizeEx(file.get(), &size)) engine.size = static_cast<std::uint64_t>(size.QuadPart);
  Sha256 hash;
  std::vector<char> buffer(64 * 1024);
  DWORD read = 0;
  bool complete = true;
  for (;;) {
    if (!ReadFile(file.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr)) {
      complete = false;
      break;
    }
    if (read == 0) break;
    hash.Add(std::string_view(buffer.data(), read));
  }
  // A read error partway through leaves sha256 empty instead of a digest of only part of the file.
  if (complete) engine.sha256 = hash.HexDigest();
  engine.fileVersion = FileVersion(path);
  return engine;
}

CheckResult RunEngineCheck(const std::wstring& checker, const std::wstring& folder) {
  CheckResult result;
  if (GetFileAttributesW(checker.c_str()) == INVALID_FILE_ATTRIBUTES) {
    result.summary = "TarnivoCheck.exe is missing beside the supervisor";
    return result;
  }
  // Both pipe ends are created inheritable so the checker can receive the write end.
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
    result.summary = "no pipe for the check's output (error " + std::to_string(GetLastError()) + ")";
    return result;
  }
  const platform::UniqueHandle reader(readEnd);
  platform::UniqueHandle writer(writeEnd);
  // The checker inherits only the write end, which serves as both its standard output and its
  // standard error.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  startup.hStdInput = nullptr;
  PROCESS_INFORMATION info{};
  // The paths are quoted so that spaces in them survive; the checker runs with the checked folder
  // as its working directory.
  std::wstring commandLine = L"\"" + checker + L"\" --json \"" + folder + L"\"";
  if (!CreateProcessW(checker.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                      folder.c_str(), &startup, &info)) {
    result.summary = "TarnivoCheck.exe could not be started (error " + std::to_string(GetLastError()) + ")";
    return result;
  }
  const platform::UniqueHandle process(info.hProcess);
  const platform::UniqueHandle thread(info.hThread);
  writer.reset();  // the pipe ends when the checker's copy closes

  // Read while waiting, so that a long report never fills the pipe and stalls the checker.
  std::string output;
  const ULONGLONG deadline = GetTickCount64() + kCheckTimeoutMs;
  bool ended = false;
  for (;;) {
    DWORD available = 0;
    // PeekNamedPipe reports how much is buffered, so ReadFile is called only when there is data
    // and never waits on an empty pipe.
    while (PeekNamedPipe(reader.get(), nullptr, 0, nullptr, &available, nullptr) && available > 0) {
      char chunk[4096];
      DWORD read = 0;
      if (!ReadFile(reader.get(), chunk, sizeof(chunk), &read, nullptr) || read == 0) break;
      // Past 256 KiB, chunks are still read to keep the pipe empty, but they are dropped.
      if (output.size() < kMaxCheckOutput) output.append(chunk, read);
    }
    // Once the process has ended, the loop makes one more drain pass before leaving, which catches
    // output written just before the end.
    if (ended) break;
    // Each round waits at most 50 ms, so the pipe is drained about every 50 ms.
    ended = WaitForSingleObject(process.get(), 50) == WAIT_OBJECT_0;
    if (!ended && GetTickCount64() >= deadline) {
      // On timeout the checker is killed with code 1 and given up to 5 s to end; the outcome stays
      // Unavailable.
      TerminateProcess(process.get(), 1);
      WaitForSingleObject(process.get(), 5000);
      result.summary = "TarnivoCheck.exe did not finish within 30 s";
      return result;
    }
  }
  DWORD code = 0;
  GetExitCodeProcess(process.get(), &code);
  result.summary = "exit code " + std::to_string(code) + ": " + CheckSummary(output);
  // Any code other than 0 or 1 leaves the outcome Unavailable, while the summary still gives the
  // code and the output's summary.
  if (code == 0) {
    result.outcome = CheckOutcome::Passed;
  } else if (code == 1) {
    result.outcome = CheckOutcome::Failed;
  }
  return result;
}

}  // namespace supervisor
