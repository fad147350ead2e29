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

// The report's texts. Only the thread that set g_reporting writes them.
char g_message[128];
char g_location[512];
char g_text[8192];
wchar_t g_wide[8192];

// Enters the report once; a second fatal error meanwhile, on any thread, ends the process at
// once instead of stacking a second box.
void EnterOnce() noexcept {
  if (g_reporting.exchange(true)) TerminateProcess(GetCurrentProcess(), kFatalExitCode);
}

[[noreturn]] void Report(std::string_view message, std::string_view where, const char* file, int line,
                         std::optional<long> code) noexcept {
  ReleaseReserve();  // room for the box, should the error be that memory ran out
  FixedText location(g_location, sizeof(g_location));
  BuildFatalLocation(location, file ? file : "", line, where);
  FixedText text(g_text, sizeof(g_text));
  BuildFatalText(text, code, message, location.View());
  const int wide = MultiByteToWideChar(CP_UTF8, 0, text.CStr(), static_cast<int>(text.View().size()), g_wide,
                                       static_cast<int>(sizeof(g_wide) / sizeof(g_wide[0])) - 1);
  g_wide[wide > 0 ? wide : 0] = L'\0';
  {
    // The box has no owner, so the main window stays live while it is shown; a close request
    // meanwhile is only recorded, and the program's loop never gets to carry it out.
    ModalScope modal;
    MessageBoxW(nullptr, wide > 0 ? g_wide : L"运行时出错!", L"错误", MB_ICONERROR);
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
  FixedText message(g_message, sizeof(g_message));
  BuildAllocationFailureMessage(message, bytes);
  Report(message.View(), "", __FILE__, __LINE__, std::nullopt);
}

}  // namespace platform
