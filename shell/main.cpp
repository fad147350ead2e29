// Process entry: hardens the process, then everything happens in the platform's run; the
// command line is not looked at.
#include <windows.h>

#include "platform/app.h"
#include "platform/components.h"
#include "shell/handlers.h"
#include "webview/webview.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // A corrupted heap ends the process at once instead of letting it run on with bad data.
  HeapSetInformation(nullptr, HeapEnableTerminationOnCorruption, nullptr, 0);
  // No library is ever taken from the current directory, which a shortcut or a management
  // tool may point anywhere; the program's own folder and the system's stay searched.
  SetDllDirectoryW(L"");
  platform::RegisterComponent(webview::Component());
  return platform::Run(shell::Handlers(), L"MAIN_WINDOW", shell::OnEnd);
}
