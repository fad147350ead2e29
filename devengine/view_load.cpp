// The view's navigation: queued loads, history steps and the notifications of a load.
#include "engine.h"
#include "view.h"

namespace devengine {
void View::Load(const std::string& address, int type, bool addToHistory) {
  if (!m_live) return;
  m_pending.push_back(LoadRequest{address, type, addToHistory});
  if (!m_engine.PostLoad(m_id)) m_pending.pop_back();
}

bool View::GoBack() {
  // The entry becomes current at once, so that quick repeated steps walk further.
  if (!m_live || !m_history.Back()) return false;
  Load(*m_history.Current(), kBackForward, false);
  return true;
}

bool View::GoForward() {
  if (!m_live || !m_history.Forward()) return false;
  Load(*m_history.Current(), kBackForward, false);
  return true;
}

void View::Reload() {
  if (m_live && m_history.Current() != nullptr) Load(*m_history.Current(), kReload, false);
}

bool View::HasJQuery() const { return m_loaded && m_page.ok && m_page.document.hasJQuery; }

void View::RunNextLoad() {
  if (!m_live || m_pending.empty()) return;
  const LoadRequest request = m_pending.front();
  m_pending.pop_front();
  const std::optional<bool> proceed = m_notify.Navigation(request.type, request.address);
  if (!m_live || (proceed && !*proceed)) return;
  Commit(request, LoadPage(request.address));
}

// Shows the page, then reports it. Every handler may re-enter the engine, run nested message
// loops (and so other loads of this view) or destroy the view, so each step works on copies
// and stops once the view is gone.
void View::Commit(const LoadRequest& request, LoadedPage page) {
  if (request.addToHistory) m_history.Push(request.address);
  const bool ok = page.ok;
  const std::string reason = page.reason;
  const std::string title = ok && !page.document.title.empty() ? page.document.title : request.address;
  m_page = std::move(page);
  m_address = request.address;
  m_loaded = true;
  m_areas.clear();
  m_hoverLink = -1;
  MarkDirty();

  m_notify.UrlChanged(request.address);
  if (!m_live) return;
  m_notify.TitleChanged(title);
  if (!m_live) return;
  if (ok) {
    m_notify.DocumentReady();
    if (!m_live) return;
  }
  m_notify.LoadingFinish(request.address, ok ? 0 : 1, reason);
}

}  // namespace devengine
