#pragma once
// The web view control: a child window whose client area shows an engine view, and which
// hands the engine its input, focus, size and painting.
#include <windows.h>

#include <array>
#include <string>

#include "platform/components.h"
#include "platform/control.h"
#include "webview/engine_api.h"
#include "webview/notification.h"

namespace webview {

class WebView : public platform::Control {
 public:
  WebView();
  ~WebView() override;

  bool Create(HWND parent, int id, const platform::Entry& entry) override;
  HWND Hwnd() const override { return m_hwnd; }
  bool ReadOwn(int number, platform::PropValue& value) const override;
  bool WriteOwn(int number, const platform::PropValue& value) override;

  // Hands a UTF-8 address to the engine unchanged (as UTF-16).
  void LoadAddress(const char* address);
  // One step back or forward in the engine's history; the engine's answer is not needed.
  void GoBack();
  void GoForward();
  // While false, F5 in the view reloads the page before the page gets the key.
  void SetF5ReloadLock(bool locked) { m_f5Locked = locked; }

  // The control that owns an engine view; null when none does (any more).
  static WebView* FromView(engine::View view);
  engine::View View() const { return m_view; }
  // Raises a notification to the program's handler and, when it gives no answer, applies the
  // control's default. Used by the engine callbacks.
  void Notify(Notification& notification);

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);
  bool OnKey(UINT msg, WPARAM wp, LPARAM lp);
  bool OnMouse(UINT msg, WPARAM wp, LPARAM lp);
  void OnPaint();
  void OnImeStart();
  void Attach();
  void Detach();
  void ApplyDefault(Notification& notification);
  void WriteFolder(int number, const std::string& folder);

  HWND m_hwnd = nullptr;  // destroyed with the parent window
  engine::View m_view = nullptr;
  bool m_attached = false;
  bool m_f5Locked = false;
  bool m_cookiesDisabled = false;
  std::string m_url;
  std::string m_title;
  std::string m_cachePath;
  std::string m_cookiePath;
  std::string m_userAgent;
};

// The web view's kind: its settings (none of its own in the definition) and notifications.
platform::Component Component();

}  // namespace webview
