#include "platform/fatal.h"

#include <windows.h>

#include <atomic>

#include "platform/alloc.h"
#include "platform/app.h"
#include "platform/fatal_text.h"
#include "platform/modal.h"

namespace platform {
namespace {

// Set by the first fatal error of the process, on whichever thread it happens.
std::atomic<bool> g_reporting{false};

// Room for the report's texts, which are built on the reporting thread's stack.
constexpr size_t kMessageRoom = 128;
constexpr size_t kLocationRoom = 512;
constexpr size_t kTextRoom = 4096;

// Enters the report once; a second fatal error meanwhile, on any thread, ends the process at
// once instead of stacking a second box.
void EnterOnce() noexcept {
  if (g_reporting.exchange(true)) TerminateProcess(GetCurrentProcess(), kFatalExitCode);
}

[[noreturn]] void Report(std::string_view message, std::string_view where, const char* file, int line,
                         std::optional<long> code) noexcept {
  ReleaseReserve();  // room for the box, should the error be that memory ran out
  char locationRoom[kLocationRoom];
  FixedText location(locationRoom, sizeof(locationRoom));
  BuildFatalLocation(location, file ? file : "", line, where);
  char textRoom[kTextRoom];
  FixedText text(textRoom, sizeof(textRoom));
  BuildFatalText(text, code, message, location.View());
  // The wide text in place: UTF-16 never needs more units than UTF-8 has bytes.
  wchar_t wideText[kTextRoom];
  const int wide = MultiByteToWideChar(CP_UTF8, 0, text.CStr(), static_cast<int>(text.View().size()), wideText,
                                       static_cast<int>(kTextRoom) - 1);
  wideText[wide > 0 ? wide : 0] = L'\0';
  {
    // The box has no owner, so the main window stays live while it is shown; a close request
    // meanwhile is only recorded, and the program's loop never gets to carry it out.
    ModalScope modal;
    MessageBoxW(nullptr, wide > 0 ? wideText : L"运行时出错!", L"错误", MB_ICONERROR);
  }
  RunEndProcessing();
  TerminateProcess(GetCurrentProcess(), kFatalExitCode);
  for (;;) Sleep(INFINITE);  // TerminateProcess does not return for the calling process
}

}  // namespace

bool FatalBoxOpen() { return g_reporting.load(); }

void Fatal(std::string_view message, std::string_view where, const char* file, int line,
           std::optional<long> code) noexcept {
  EnterOnce();
  Report(message, where, file, line, code);
}

void FatalOutOfMemory(size_t bytes) noexcept {
  EnterOnce();
  char messageRoom[kMessageRoom];
  FixedText message(messageRoom, sizeof(messageRoom));
  BuildAllocationFailureMessage(message, bytes);
  Report(message.View(), "", __FILE__, __LINE__, std::nullopt);
}

}  // namespace platform
