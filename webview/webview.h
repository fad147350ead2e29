#pragma once
// The web view as the program sees it: a control that loads an address and moves through the
// history, with its own properties by number. What it does with the engine stays inside the
// web view; nothing here names an engine type.
#include "platform/components.h"
#include "platform/control.h"

namespace webview {

// The web view's own properties; read and written through platform::Control's ReadOwn and
// WriteOwn. 8 and 9 are read-only.
enum Property : int {
  kAddress = 8,          // the address of the page shown, as the engine last reported it
  kTitle = 9,            // the page's title, as the engine last reported it
  kCancelF5Reload = 10,  // while false, F5 in the view reloads the page before the page gets the key
  kCookiesDisabled = 11,
  kCachePath = 12,
  kCookiePath = 13,
  kUserAgent = 14,
};

class WebView : public platform::Control {
 public:
  // Hands a UTF-8 address to the engine unchanged (as UTF-16).
  virtual void LoadAddress(const char* address) = 0;
  // One step back or forward in the engine's history; the engine's answer is not needed.
  virtual void GoBack() = 0;
  virtual void GoForward() = 0;
};

// The web view's kind: its settings (none of its own in the definition) and notifications.
platform::Component Component();

}  // namespace webview
