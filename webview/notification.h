#pragma once
// A notification that the web view raises to the program for an event of the engine.
#include <string>
#include <vector>

namespace webview {

enum NotificationId : int {
  kDocumentReady = 0,
  kTitleChanged,
  kUrlChanged,
  kNavigation,
  kNewWindow,
  kLoadFinished,
  kConsole,
  kAlert,
  kConfirm,
  kPrompt,
  kDownload,
  kUrlBegin,
  kUrlEnd,
  kNotificationCount
};

// The event names under which the window definition may bind handlers, by number.
extern const char* const kNotificationEvents[kNotificationCount];

struct Notification {
  NotificationId id = kDocumentReady;
  std::vector<std::string> values;  // the engine's values as UTF-8 text, in table order
  bool answered = false;            // a handler set the answer below
  bool answer = false;
  std::string answerText;  // the text a handler gives a prompt
  void* reply = nullptr;   // the engine's string that receives a prompt's answer
};

// The notification being raised right now, for the handler bound to it; null otherwise.
Notification* CurrentNotification();

}  // namespace webview
