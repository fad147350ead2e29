/*
 * Keeps the process's single engine: its live views, owned through shared_ptr in creation order, a
 * map from every handle ever handed out to its id, and the control window. Views exist only after
 * Initialize has created that window, because posting loads and repaints depends on it.
 */
#include "engine.h"

namespace devengine {

Engine& Engine::Instance() {
  static auto* const engine = new Engine();  // deliberately never deleted, see the header
  return *engine;
}

// Ids start at 1, so "v0" never names a real view.
std::string Engine::ViewToken(const void* handle) const {
  std::string token = "v";
  if (handle == nullptr) return token + "0";
  const auto found = m_ids.find(handle);
  // A handle that was never given out is written as the record writes pointers.
  if (found == m_ids.end()) return RecordLine("").Pointer(handle).Str().substr(1);
  token += std::to_string(found->second);
  return token;
}

void Engine::Initialize() {
  if (m_control) return;
  auto control = std::make_unique<ControlWindow>(*this);
  if (!control->Create()) {
    ReportError("control window");
    return;
  }
  m_control = std::move(control);
}

View* Engine::CreateView() {
  if (!m_control) return nullptr;
  // Ids count up from 1 and are never reused.
  auto view = std::make_shared<View>(*this, m_record, ++m_lastId);
  m_views.push_back(view);
  // Never erased, so a destroyed handle still prints as its v<N>.
  m_ids[view.get()] = view->Id();
  return view.get();
}

void Engine::DestroyView(const void* handle) {
  for (auto it = m_views.begin(); it != m_views.end(); ++it) {
    if (it->get() == handle) {
      const std::shared_ptr<View> view = *it;  // Close must not run inside the erased object
      m_views.erase(it);
      view->Close();
      return;
    }
  }
}

std::shared_ptr<View> Engine::Find(const void* handle) const {
  for (const auto& view : m_views) {
    if (view.get() == handle) return view;
  }
  return nullptr;
}

std::shared_ptr<View> Engine::FindById(int id) const {
  for (const auto& view : m_views) {
    if (view->Id() == id) return view;
  }
  return nullptr;
}

// The last element is the newest view, since views are only appended.
std::shared_ptr<View> Engine::Newest() const { return m_views.empty() ? nullptr : m_views.back(); }

bool Engine::PostLoad(int viewId) {
  if (m_control && m_control->Post(ControlWindow::kLoadMessage, viewId)) return true;
  ReportError("PostMessageW load");
  return false;
}

bool Engine::PostRepaint(int viewId) {
  if (m_control && m_control->Post(ControlWindow::kRepaintMessage, viewId)) return true;
  ReportError("PostMessageW repaint");
  return false;
}

void Engine::ReportError(std::string_view what) {
  // Read first, before Append can change the last error.
  const DWORD error = GetLastError();
  m_record.Append(RecordLine("error").Text(what).Unsigned(error));
}

}  // namespace devengine
