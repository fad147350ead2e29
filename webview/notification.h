#pragma once
// The engine's page notifications: for each, the values the engine passes (after the view and
// the registration's parameter, in its order), the event name under which the window
// definition may bind a handler, the export that registers it, and the answer that goes back
// when the notification is not raised at all (a call from another thread, a view no control
// owns, a fatal error being reported). The default answers are in defaults.cpp, the delivery
// in callbacks.cpp.
#include <string>
#include <tuple>

#include "webview/engine_api.h"

namespace webview {

// An engine string of a notification: its handle (a prompt's reply is written into it).
// Nothing of it is read until the program uses it, and then only as far as it is used: a
// page may hand over texts of any length, most of which the program drops.
struct EngineText {
  EngineText(engine::String string) : handle(string) {}  // NOLINT: converts where the engine's value arrives
  engine::String handle;
  // The engine's UTF-16 text, valid during the notification; null for a null string.
  const wchar_t* Wide() const;
  // The whole text as UTF-8; empty for null.
  std::string Text() const;
};

struct DocumentReadyArgs {
  static constexpr char kEvent[] = "documentready";
  static constexpr engine::Export kRegistration = engine::k_wkeOnDocumentReady2;
  engine::FrameHandle frame;
};

struct TitleChangedArgs {
  static constexpr char kEvent[] = "titlechanged";
  static constexpr engine::Export kRegistration = engine::k_wkeOnTitleChanged;
  EngineText title;
};

struct UrlChangedArgs {
  static constexpr char kEvent[] = "urlchanged";
  static constexpr engine::Export kRegistration = engine::k_wkeOnURLChanged2;
  engine::FrameHandle frame;
  EngineText url;
};

struct NavigationArgs {
  static constexpr char kEvent[] = "navigation";
  static constexpr engine::Export kRegistration = engine::k_wkeOnNavigation;
  static constexpr bool kUnraised = true;  // proceed
  int type;
  EngineText url;
};

struct NewWindowArgs {
  static constexpr char kEvent[] = "newwindow";
  static constexpr engine::Export kRegistration = engine::k_wkeOnCreateView;
  static constexpr engine::View kUnraised = nullptr;  // no window
  int type;
  EngineText url;
  const engine::WindowFeatures* features;
};

struct LoadFinishedArgs {
  static constexpr char kEvent[] = "loadfinished";
  static constexpr engine::Export kRegistration = engine::k_wkeOnLoadingFinish;
  EngineText url;
  int result;
  EngineText reason;
};

struct ConsoleArgs {
  static constexpr char kEvent[] = "console";
  static constexpr engine::Export kRegistration = engine::k_wkeOnConsole;
  int level;
  EngineText message;
  EngineText source;
  unsigned line;
  EngineText stack;
};

struct AlertArgs {
  static constexpr char kEvent[] = "alert";
  static constexpr engine::Export kRegistration = engine::k_wkeOnAlertBox;
  EngineText message;
};

struct ConfirmArgs {
  static constexpr char kEvent[] = "confirm";
  static constexpr engine::Export kRegistration = engine::k_wkeOnConfirmBox;
  static constexpr bool kUnraised = false;  // Cancel
  EngineText message;
};

struct PromptArgs {
  static constexpr char kEvent[] = "prompt";
  static constexpr engine::Export kRegistration = engine::k_wkeOnPromptBox;
  static constexpr bool kUnraised = false;  // not accepted
  EngineText message;
  EngineText defaultValue;
  EngineText reply;
};

struct DownloadArgs {
  static constexpr char kEvent[] = "download";
  static constexpr engine::Export kRegistration = engine::k_wkeOnDownload;
  static constexpr bool kUnraised = false;  // refused
  const char* url;
};

struct UrlBeginArgs {
  static constexpr char kEvent[] = "urlbegin";
  static constexpr engine::Export kRegistration = engine::k_wkeOnLoadUrlBegin;
  static constexpr bool kUnraised = false;  // the request goes ahead unchanged
  const char* url;
  engine::NetJob job;
};

struct UrlEndArgs {
  static constexpr char kEvent[] = "urlend";
  static constexpr engine::Export kRegistration = engine::k_wkeOnLoadUrlEnd;
  const char* url;
  engine::NetJob job;
  void* data;
  int length;
};

// Every notification, in the order the web view registers them.
using Notifications =
    std::tuple<DocumentReadyArgs, TitleChangedArgs, UrlChangedArgs, NavigationArgs, NewWindowArgs, LoadFinishedArgs,
               ConsoleArgs, AlertArgs, ConfirmArgs, PromptArgs, DownloadArgs, UrlBeginArgs, UrlEndArgs>;

}  // namespace webview
