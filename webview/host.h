#pragma once
// The web view's engine side: a child window whose client area shows an engine view, and which
// hands the engine its input, focus, size and painting. Only the web view's own files include
// this; the program sees webview.h.
#include <windows.h>

#include <string>
#include <utility>

#include "webview/engine_api.h"
#include "webview/webview.h"

namespace webview {

class Host final : public WebView {
 public:
  Host();
  ~Host() override;

  bool Create(HWND parent, int id, const platform::Entry& entry) override;
  HWND Hwnd() const override { return m_hwnd; }
  bool ReadOwn(int number, platform::PropValue& value) const override;
  bool WriteOwn(int number, const platform::PropValue& value) override;

  void LoadAddress(const char* address) override;
  void GoBack() override;
  void GoForward() override;

  // The control that owns an engine view; null when none does (any more).
  static Host* FromView(engine::View view);
  // Runs the program's handler bound to a notification's event, if any; the engine callbacks
  // then apply the default answer (defaults.h).
  void RaiseEvent(const char* event) const { Raise(event); }

  // What the default answers read and keep.
  engine::View EngineView() const { return m_view; }
  void SetTitle(std::string title) { m_title = std::move(title); }
  void SetAddress(std::string address) { m_url = std::move(address); }

  // Every message of the host window, through platform::WindowProc.
  static constexpr char kBoundary[] = "WEB";
  LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

 private:
  bool OnKey(UINT msg, WPARAM wp, LPARAM lp);
  bool OnMouse(UINT msg, WPARAM wp, LPARAM lp);
  void OnPaint();
  void OnImeStart();
  void Detach();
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

}  // namespace webview
