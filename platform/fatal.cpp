#include "platform/fatal.h"

#include <windows.h>

#include "platform/app.h"
#include "platform/fatal_text.h"
#include "platform/modal.h"
#include "platform/text.h"

namespace platform {

void Fatal(const std::string& message, const std::string& where, const char* file, int line, std::optional<long> code) {
  std::string location = "位置：";
  location += file;
  location += ':' + std::to_string(line);
  if (!where.empty()) location += " (" + where + ")";
  const std::wstring text = Widen(BuildFatalText(code, message, location));
  {
    // The box has no owner, so the main window stays live while it is shown; a close request
    // meanwhile closes the box instead of tearing down code that is still on the stack.
    ModalScope modal;
    MessageBoxW(nullptr, text.c_str(), L"错误", MB_ICONERROR);
  }
  RunEndProcessing();
  ExitProcess(static_cast<UINT>(-1));
}

}  // namespace platform
