/*
 * Keeps a view's pixels in step with its state: changes set a dirty flag and post at most one
 * repaint, and Render draws the empty, loaded or failed page, stores the link areas for hit tests
 * and notifies the host.
 */
#include "view.h"

#include "engine.h"

namespace devengine {

View::View(Engine& engine, CallRecord& record, int id) : m_engine(engine), m_id(id), m_notify(*this, record) {}

void View::Close() {
  m_live = false;
  m_pending.clear();
  m_surface.Release();
  m_areas.clear();
}

void View::Resize(int width, int height) {
  if (!m_live || (width == m_width && height == m_height)) return;
  m_width = width;
  m_height = height;
  if (!m_surface.Resize(width, height)) m_engine.ReportError("CreateDIBSection");
  MarkDirty();
}

HDC View::Dc() {
  // The surface is created on first use, but only while the view is live.
  if (m_surface.Dc() == nullptr && m_live && !m_surface.Resize(m_width, m_height)) {
    m_engine.ReportError("CreateDIBSection");
  }
  return m_surface.Dc();
}

void View::MarkDirty() {
  m_dirty = true;
  if (m_repaintPosted) return;
  // If posting fails the flag stays false, so the next change tries to post again.
  m_repaintPosted = m_engine.PostRepaint(m_id);
}

void View::RunPostedRepaint() {
  m_repaintPosted = false;
  RepaintIfNeeded();
}

void View::RepaintIfNeeded() {
  if (m_live && m_dirty) Render();
}

void View::Render() {
  const HDC dc = Dc();
  if (dc == nullptr) return;
  // Cleared only once a DC exists, so a view without a surface stays dirty and renders later.
  m_dirty = false;
  Renderer renderer(dc, m_surface.Width(), m_surface.Height(), m_fonts);
  if (!m_loaded) {
    renderer.DrawEmpty();
    m_areas.clear();
  } else if (m_page.ok) {
    m_areas = renderer.DrawDocument(m_page.document);
  } else {
    renderer.DrawFailure(m_address, m_page.reason);
    m_areas.clear();
  }
  if (renderer.Failed()) m_engine.ReportError("GDI drawing");
  GdiFlush();  // the host copies the bits right after the notification
  m_notify.PaintUpdated(dc, m_surface.Width(), m_surface.Height());
}

}  // namespace devengine
