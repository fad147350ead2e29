#include "platform/fatal.h"

#include <windows.h>

#include <atomic>

#include "platform/alloc.h"
#include "platform/app.h"
#include "platform/fatal_text.h"
#include "platform/modal.h"

namespace platform {
namespace {

// Set by the first report of the process, on whichever thread it happens.
std::atomic<bool> g_reporting{false};

// Room for the report's texts, which are built on the reporting thread's stack.
constexpr size_t kMessageRoom = 128;
constexpr size_t kLocationRoom = 512;
constexpr size_t kTextRoom = 4096;

}  // namespace

void ReportAndEnd(const wchar_t* caption, std::string_view text, unsigned exitCode, EndProcessing end) noexcept {
  if (g_reporting.exchange(true)) TerminateProcess(GetCurrentProcess(), kFatalExitCode);
  ReleaseReserve();  // room for the box, should the error be that memory ran out
  // The wide text in place: UTF-16 never needs more units than UTF-8 has bytes.
  wchar_t wideText[kTextRoom];
  const int units = static_cast<int>(text.size() < kTextRoom ? text.size() : kTextRoom - 1);
  const int wide = MultiByteToWideChar(CP_UTF8, 0, text.data(), units, wideText, static_cast<int>(kTextRoom) - 1);
  wideText[wide > 0 ? wide : 0] = L'\0';
  {
    // The box has no owner, so the main window stays live while it is shown; a close request
    // meanwhile is only recorded, and the program's loop never gets to carry it out.
    ModalScope modal;
    MessageBoxW(nullptr, wideText, caption, MB_ICONERROR);
  }
  if (end == EndProcessing::Run) RunEndProcessing();
  TerminateProcess(GetCurrentProcess(), exitCode);
  for (;;) Sleep(INFINITE);  // TerminateProcess does not return for the calling process
}

bool FatalBoxOpen() { return g_reporting.load(); }

void Fatal(std::string_view message, std::string_view where, const char* file, int line,
           std::optional<long> code) noexcept {
  char locationRoom[kLocationRoom];
  FixedText location(locationRoom, sizeof(locationRoom));
  BuildFatalLocation(location, file ? file : "", line, where);
  char textRoom[kTextRoom];
  FixedText text(textRoom, sizeof(textRoom));
  BuildFatalText(text, code, message, location.View());
  ReportAndEnd(L"错误", text.View(), kFatalExitCode, EndProcessing::Run);
}

void FatalOutOfMemory(size_t bytes) noexcept {
  char messageRoom[kMessageRoom];
  FixedText message(messageRoom, sizeof(messageRoom));
  BuildAllocationFailureMessage(message, bytes);
  Fatal(message.View(), "");
}

}  // namespace platform
