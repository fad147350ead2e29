#include "check/live_start.h"

#include <chrono>

#include "check/checks.h"
#include "check/files.h"
#include "check/live_report.h"
#include "check/options.h"
#include "platform/handles.h"
#include "platform/text.h"

namespace check {
namespace {

// A folder of the checker's own under the temporary folder, removed with its page at the end.
class TestPage {
 public:
  TestPage() {
    wchar_t temp[MAX_PATH + 1] = {};
    const DWORD n = GetTempPathW(MAX_PATH + 1, temp);
    if (n == 0 || n > MAX_PATH) return;
    // Numbers go through the narrow conversion: the wide one would link a whole printf.
    std::wstring folder = std::wstring(temp, n) + L"TarnivoCheck-" +
                          platform::Widen(std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount()));
    if (!CreateDirectoryW(folder.c_str(), nullptr)) return;
    m_folder = folder;
    const std::wstring page = folder + L"\\check.htm";
    const std::string html = std::string("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") +
                             kTestPageTitle + "</title></head>\n<body><h1>" + kTestPageTitle +
                             "</h1><p>Written by TarnivoCheck.exe; removed when the check ends.</p></body></html>\n";
    if (WriteWholeFile(page, html)) m_page = page;
  }
  ~TestPage() {
    if (!m_page.empty()) DeleteFileW(m_page.c_str());
    if (!m_folder.empty()) RemoveDirectoryW(m_folder.c_str());
  }
  TestPage(const TestPage&) = delete;
  TestPage& operator=(const TestPage&) = delete;

  const std::wstring& Path() const { return m_page; }

 private:
  std::wstring m_folder;
  std::wstring m_page;
};

std::wstring Quote(const std::wstring& argument) {
  // Paths hold no quotes; a trailing backslash would escape the closing quote, so double it.
  std::wstring quoted = L"\"" + argument;
  if (!argument.empty() && argument.back() == L'\\') quoted += L'\\';
  return quoted + L"\"";
}

// Appends whatever the pipe holds now, without blocking.
void Drain(HANDLE pipe, std::string& output) {
  for (;;) {
    DWORD available = 0;
    if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) || available == 0) return;
    char buffer[4096];
    DWORD read = 0;
    if (!ReadFile(pipe, buffer, std::min<DWORD>(available, sizeof buffer), &read, nullptr) || read == 0) return;
    if (output.size() < 65536) output.append(buffer, read);
  }
}

}  // namespace

CheckResult CheckLiveStart(const std::wstring& folder) {
  CheckResult failed{"live_start", Verdict::kFail};
  const TestPage page;
  if (page.Path().empty()) {
    failed.detail =
        "not checked: the test page cannot be written to the temporary folder (" + ErrorText(GetLastError()) + ").";
    return failed;
  }
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
    failed.detail = "not checked: no pipe to the test process (" + ErrorText(GetLastError()) + ").";
    return failed;
  }
  const platform::UniqueHandle reader(readEnd);
  platform::UniqueHandle writer(writeEnd);
  SetHandleInformation(reader.get(), HANDLE_FLAG_INHERIT, 0);

  const std::wstring self = ModuleFile();
  std::wstring commandLine =
      Quote(self) + L" " + kChildOption + L" " + Quote(folder + L"\\" + kEngineFile) + L" " + Quote(page.Path());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writer.get();
  startup.hStdError = writer.get();
  PROCESS_INFORMATION info{};
  // The child inherits this error mode, so no box of the system waits for a click in it, even
  // before its own first line runs.
  const UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  const BOOL created = CreateProcessW(self.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                      nullptr, folder.c_str(), &startup, &info);
  const DWORD createError = GetLastError();
  SetErrorMode(previousMode);
  writer.reset();  // the child holds the only write end now, so its end closes the pipe
  if (!created) {
    failed.detail = "not checked: the test process cannot be started (" + ErrorText(createError) + ").";
    return failed;
  }
  const platform::UniqueHandle process(info.hProcess);
  const platform::UniqueHandle thread(info.hThread);

  std::string output;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kLiveStartSeconds);
  ChildEnd end;
  for (;;) {
    const DWORD waited = WaitForSingleObject(process.get(), 50);
    Drain(reader.get(), output);
    if (waited == WAIT_OBJECT_0) {
      DWORD code = 0;
      GetExitCodeProcess(process.get(), &code);
      end.exitCode = code;
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      TerminateProcess(process.get(), 1);
      WaitForSingleObject(process.get(), 5000);
      Drain(reader.get(), output);
      break;
    }
  }
  return JudgeLiveStart(output, end);
}

}  // namespace check
