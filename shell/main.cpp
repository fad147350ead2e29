// Process entry: the command line is not looked at; everything happens in the platform's run.
#include <windows.h>

#include "platform/app.h"
#include "platform/components.h"
#include "shell/handlers.h"
#include "webview/webview.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  platform::RegisterComponent(webview::Component());
  return platform::Run(shell::Handlers(), L"MAIN_WINDOW", shell::OnEnd);
}
