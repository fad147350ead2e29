#include "platform/fatal.h"

#include <windows.h>

#include "platform/alloc.h"
#include "platform/app.h"
#include "platform/app_state.h"
#include "platform/fatal_text.h"
#include "platform/modal.h"
#include "platform/text.h"

namespace platform {
namespace {

// The box's text; the headline alone if even that cannot be built.
std::wstring FatalText(const std::string& message, const std::string& where, const char* file, int line,
                       std::optional<long> code) noexcept {
  try {
    std::string location = "位置：";
    location += file;
    location += ':' + std::to_string(line);
    if (!where.empty()) location += " (" + where + ")";
    return Widen(BuildFatalText(code, message, location));
  } catch (...) {
    return {};
  }
}

}  // namespace

bool FatalBoxOpen() { return State().fatalBoxOpen; }

void Fatal(const std::string& message, const std::string& where, const char* file, int line,
           std::optional<long> code) noexcept {
  bool& boxOpen = State().fatalBoxOpen;
  if (boxOpen) ExitProcess(static_cast<UINT>(-1));
  boxOpen = true;
  ReleaseReserve();  // room for the box, should the error be that memory ran out
  const std::wstring text = FatalText(message, where, file, line, code);
  {
    // The box has no owner, so the main window stays live while it is shown; a close request
    // meanwhile closes the box instead of tearing down code that is still on the stack.
    ModalScope modal;
    MessageBoxW(nullptr, text.empty() ? L"运行时出错!" : text.c_str(), L"错误", MB_ICONERROR);
  }
  RunEndProcessing();
  ExitProcess(static_cast<UINT>(-1));
}

}  // namespace platform
