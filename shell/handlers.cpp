/*
 * Event handlers of the shell's main window, found by name through the table that Handlers
 * returns. Each handler reaches the window and its controls through the platform's name-based
 * access. The web view is looked up again on every call and may be missing, so each web action is
 * skipped when it is. The layout tick wraps the live window in a LayoutSurface so that LayoutTick
 * only reads and writes properties.
 */
#include "shell/handlers.h"

#include "platform/alloc.h"
#include "platform/api.h"
#include "shell/layout.h"
#include "webview/webview.h"

namespace shell {
namespace {

constexpr char kStartPageSuffix[] = "\\FRONTPAGE.HTM";
// The definition name of the web view.
constexpr char kWeb[] = "WEB";

webview::WebView* Web() { return platform::Find<webview::WebView>(kWeb); }

// The live main window and its controls, addressed by their definition names.
class WindowSurface : public LayoutSurface {
 public:
  int Read(Part part, Prop prop) override { return platform::Read(Name(part), prop); }
  void Write(Part part, Prop prop, long long value) override { platform::Write(Name(part), prop, value); }

 private:
  // Part::Window leaves the switch and gets the same name that OnMainWindowCreated writes the
  // window's position with.
  static const char* Name(Part part) {
    switch (part) {
      case Part::Minimize:
        return "minimize";
      case Part::Close:
        return "close";
      case Part::WebView:
        return kWeb;
      case Part::Window:
        break;
    }
    return "";
  }
};

// Before the window is first shown: place it, load the start page, let F5 reload.
void OnMainWindowCreated() {
  platform::Write("", platform::Prop::Left, 50);
  platform::Write("", platform::Prop::Top, 50);
  // Both the run directory text and the joined address are released here, whether or not a web
  // view exists.
  char* runDirectory = platform::RunDirectoryText();
  char* startPage = platform::Concat({runDirectory, kStartPageSuffix});
  platform::Release(runDirectory);
  webview::WebView* web = Web();
  if (web) web->LoadAddress(startPage);
  platform::Release(startPage);
  if (web) web->WriteOwn(webview::kCancelF5Reload, false);
}

void OnBackClicked() {
  if (auto* web = Web()) web->GoBack();
}

void OnNextClicked() {
  if (auto* web = Web()) web->GoForward();
}

// CloseWindow minimizes the window rather than closing it; closing goes through RequestDestroy
// instead.
void OnMinimizeClicked() { CloseWindow(platform::WindowHandle()); }

void OnCloseClicked() { platform::RequestDestroy(); }

void OnLayoutTick() {
  WindowSurface surface;
  LayoutTick(surface);
}

void OnIdleTick() {}

// These names must match the ones in the window definition; OnIdleTick does nothing but is still
// listed, so its name can be found.
constexpr platform::HandlerBinding kHandlers[] = {
    {"OnMainWindowCreated", OnMainWindowCreated},
    {"OnBackClicked", OnBackClicked},
    {"OnNextClicked", OnNextClicked},
    {"OnMinimizeClicked", OnMinimizeClicked},
    {"OnCloseClicked", OnCloseClicked},
    {"OnLayoutTick", OnLayoutTick},
    {"OnIdleTick", OnIdleTick},
};

}  // namespace

std::span<const platform::HandlerBinding> Handlers() { return kHandlers; }

void OnEnd() {}

}  // namespace shell
