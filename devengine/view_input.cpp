// The view's pointer input: link hit tests, following links and the pointer shape.
#include "address.h"
#include "engine.h"
#include "view.h"

namespace devengine {

int View::LinkAt(int x, int y) const {
  const POINT point{x, y};
  for (const LinkArea& area : m_areas) {
    if (PtInRect(&area.box, point)) return area.link;
  }
  return -1;
}

bool View::OnMouse(unsigned message, int x, int y) {
  if (!m_live) return false;
  RepaintIfNeeded();  // hit tests need the link areas of the page now shown
  if (!m_live) return false;
  const int link = LinkAt(x, y);
  switch (message) {
    case WM_MOUSEMOVE:
      m_hoverLink = link;
      return false;
    case WM_LBUTTONDOWN:
      return link >= 0;
    case WM_LBUTTONUP:
      if (link < 0) return false;
      FollowLink(link);
      return true;
    default:
      return false;
  }
}

void View::Click(int x, int y) {
  OnMouse(WM_LBUTTONDOWN, x, y);
  OnMouse(WM_LBUTTONUP, x, y);
}

void View::OnSetCursor() const {
  const HCURSOR cursor = LoadCursorW(nullptr, m_hoverLink >= 0 ? IDC_HAND : IDC_ARROW);
  if (cursor == nullptr) {
    m_engine.ReportError("LoadCursorW");
    return;
  }
  SetCursor(cursor);
}

void View::FollowLink(int index) {
  const Link link = m_page.document.links.at(static_cast<std::size_t>(index));
  const std::optional<std::string> url = ResolveLink(m_page.path, link.href);
  if (!url) return;  // a fragment of this page: nothing to load
  if (link.download) {
    m_notify.Download(*url);  // nothing is saved whatever the answer
    return;
  }
  if (!link.newWindow) {
    Load(*url, kLinkClicked, true);
    return;
  }
  WindowFeatures features{};
  features.width = m_width;
  features.height = m_height;
  features.menuBarVisible = true;
  features.statusBarVisible = true;
  features.toolBarVisible = true;
  features.locationBarVisible = true;
  features.scrollbarsVisible = true;
  features.resizable = true;
  const std::optional<View*> target = m_notify.CreateView(kLinkClicked, *url, features);
  if (!target || *target == nullptr) return;
  if (const auto view = m_engine.Find(*target)) view->Load(*url, kLinkClicked, true);
}

}  // namespace devengine
