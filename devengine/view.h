#pragma once
// One engine view: its page, history, drawing surface, input state and notifications.
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fonts.h"
#include "history.h"
#include "notifications.h"
#include "page_loader.h"
#include "renderer.h"
#include "surface.h"

namespace devengine {

class Engine;

// Navigation types as the host knows them.
enum NavigationType : int {
  kLinkClicked = 0,
  kBackForward = 2,
  kReload = 3,
  kOther = 5,
};

// A fault a test arms inside an engine call: what a broken engine does to its host.
enum class Fault { Crash, Hang };

// The object behind a view handle. Lives from wkeCreateWebView to wkeDestroyWebView (and
// a little longer while a call on its stack still holds it). GUI thread only.
class View {
 public:
  // record receives the view's notification lines; both outlive every view.
  View(Engine& engine, CallRecord& record, int id);

  // 1-based creation number; also the key of posted messages, which never hold pointers.
  int Id() const { return m_id; }
  // False once wkeDestroyWebView has closed the view.
  bool IsLive() const { return m_live; }
  // Called on wkeDestroyWebView: drops the pending loads and the surface.
  void Close();

  // The view's handlers, for registration and for raising notifications.
  Notifications& Notify() { return m_notify; }

  // The window the host gave with wkeSetHandle; null before that and after a null handle.
  HWND Host() const { return m_host; }
  void SetHost(HWND window) { m_host = window; }

  // Size changes re-create the surface and repaint.
  void Resize(int width, int height);
  // The DC the host copies the page from.
  HDC Dc();
  // Renders now if anything changed since the last render.
  void RepaintIfNeeded();
  // The repaint posted after a change arrived.
  void RunPostedRepaint();

  // Queues a load; it happens when the control window dispatches the posted message.
  void Load(const std::string& address, int type, bool addToHistory);
  // One entry back; false, with nothing queued, at the first entry.
  bool GoBack();
  // One entry forward; false, with nothing queued, at the newest entry.
  bool GoForward();
  // Queues a reload of the current entry, if there is one.
  void Reload();
  // Runs the oldest queued load (the posted message for it arrived).
  void RunNextLoad();
  // True when the page now shown loads jQuery.
  bool HasJQuery() const;

  // A mouse message at view coordinates; true when it hit a link.
  bool OnMouse(unsigned message, int x, int y);
  // WM_SETCURSOR: the hand over a link, the arrow elsewhere.
  void OnSetCursor() const;
  // A full left click (press and release) at view coordinates.
  void Click(int x, int y);

  // The next call of the named export runs a modal loop (as a menu or a drag would) until
  // the host window loses the mouse capture.
  void ArmModal(const std::string& exportName) { m_modalExport = exportName; }
  // True, once, when the named export was armed.
  bool TakeModal(const std::string& exportName) {
    if (m_modalExport != exportName) return false;
    m_modalExport.clear();
    return true;
  }

  // The next call of the named export crashes or hangs inside the engine, for the
  // supervisor's tests.
  void ArmFault(Fault fault, const std::string& exportName) { m_fault = {fault, exportName}; }
  // The fault armed for this export, once.
  std::optional<Fault> TakeFault(const std::string& exportName) {
    if (!m_fault || m_fault->second != exportName) return std::nullopt;
    return std::exchange(m_fault, std::nullopt)->first;
  }

  // The next loss of the focus raises an alert with this message.
  void ArmBlurAlert(const std::string& message) { m_blurAlert = message; }
  std::optional<std::string> TakeBlurAlert() { return std::exchange(m_blurAlert, std::nullopt); }

 private:
  struct LoadRequest {
    std::string address;
    int type;
    bool addToHistory;
  };

  // Shows a loaded page and raises the notifications of a finished load.
  void Commit(const LoadRequest& request, LoadedPage page);
  // Something visible changed: repaint soon (posted), or now if the host asks.
  void MarkDirty();
  // Draws the page and tells the host which pixels changed.
  void Render();
  // The link under a point of the last rendered page, or -1.
  int LinkAt(int x, int y) const;
  // Acts on a clicked link: download, new-window request or navigation.
  void FollowLink(int link);

  Engine& m_engine;
  int m_id;
  bool m_live = true;
  Notifications m_notify;
  HWND m_host = nullptr;
  FontSet m_fonts;
  Surface m_surface;
  int m_width = 0;
  int m_height = 0;
  bool m_dirty = true;
  bool m_repaintPosted = false;
  History m_history;
  std::deque<LoadRequest> m_pending;
  bool m_loaded = false;  // a page (or failure) has been committed
  std::string m_address;  // of the page shown, as it was asked for
  LoadedPage m_page;
  std::vector<LinkArea> m_areas;
  int m_hoverLink = -1;
  std::string m_modalExport;
  std::optional<std::string> m_blurAlert;
  std::optional<std::pair<Fault, std::string>> m_fault;
};

}  // namespace devengine
