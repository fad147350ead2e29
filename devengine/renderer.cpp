/*
 * Lays out and paints a page in one top-to-bottom pass. DrawDocument fills the background, draws
 * the title and each block, then the footer, and returns the link rectangles it collected along
 * the way. The layout state lives in members: pen x, line top y, left edge, line height and
 * whether the line is empty. DrawBlock sets this state for each block, and PlaceToken and NewLine
 * advance it. Every GDI result passes through Note, so one failed call marks the render as failed
 * without stopping it.
 */
#include "renderer.h"

#include <algorithm>
#include <iterator>

#include "text.h"

namespace devengine {
namespace {

constexpr int kMargin = 16;
constexpr int kFooterHeight = 20;
constexpr int kListIndent = 24;
constexpr COLORREF kPage = RGB(255, 255, 255);
constexpr COLORREF kText = RGB(32, 32, 32);
constexpr COLORREF kLinkText = RGB(6, 69, 173);
constexpr COLORREF kRule = RGB(210, 210, 210);
constexpr COLORREF kFooterText = RGB(140, 140, 140);
constexpr COLORREF kFailurePage = RGB(255, 226, 226);
constexpr COLORREF kFailureText = RGB(150, 0, 0);
constexpr wchar_t kFooter[] = L"development engine";

int LineHeightOf(HDC dc) {
  TEXTMETRICW metrics{};
  // Falls back to 20 pixels when the metrics cannot be read. Otherwise the line height is the font
  // height plus external leading plus 2 pixels.
  if (!GetTextMetricsW(dc, &metrics)) return 20;
  return metrics.tmHeight + metrics.tmExternalLeading + 2;
}

// Splits text into words and single spaces, the units that wrapping moves between lines.
std::vector<std::wstring> Tokens(const std::wstring& text) {
  // Each space becomes its own token, e.g. "a  bc" gives "a", " ", " ", "bc". This lets PlaceToken
  // drop spaces at the start of a wrapped line.
  std::vector<std::wstring> tokens;
  std::size_t start = 0;
  while (start < text.size()) {
    if (text[start] == L' ') {
      tokens.emplace_back(L" ");
      ++start;
      continue;
    }
    // find returns npos when no space follows; min turns that into the end of the text.
    const auto end = std::min(text.find(L' ', start), text.size());
    tokens.push_back(text.substr(start, end - start));
    start = end;
  }
  return tokens;
}

}  // namespace

Renderer::Renderer(HDC dc, int width, int height, const FontSet& fonts)
    : m_dc(dc), m_width(width), m_height(height), m_fonts(fonts) {
  // With a transparent background mode, text drawn over the fills paints no background box of its
  // own.
  Note(SetBkMode(m_dc, TRANSPARENT) != 0);
}

void Renderer::Note(bool succeeded) {
  if (!succeeded) m_failed = true;
}

void Renderer::Fill(const RECT& box, COLORREF color) {
  // The brush is freed when Fill returns. A failed CreateSolidBrush skips FillRect and is noted as
  // a failure.
  const platform::UniqueBrush brush(CreateSolidBrush(color));
  Note(brush && FillRect(m_dc, &box, brush.get()) != 0);
}

std::vector<LinkArea> Renderer::DrawDocument(const Document& document) {
  Fill(RECT{0, 0, m_width, m_height}, kPage);
  m_y = kMargin;
  if (!document.title.empty()) DrawTitle(document.title);
  for (const Block& block : document.blocks) DrawBlock(block, document.links);
  DrawFooter();
  // The footer is painted over the page last. Areas starting at or below its top are dropped, and
  // the others are clipped to it: with height 600 the footer starts at 580, so an area spanning
  // 570 to 590 becomes 570 to 580.
  const int footerTop = m_height - kFooterHeight;
  std::erase_if(m_areas, [footerTop](const LinkArea& area) { return area.box.top >= footerTop; });
  for (auto& area : m_areas) area.box.bottom = std::min<LONG>(area.box.bottom, footerTop);
  return std::move(m_areas);
}

void Renderer::DrawTitle(const std::string& title) {
  platform::SelectionScope font(m_dc, m_fonts.Get(TextStyle::Title, false));
  Note(font && SetTextColor(m_dc, kText) != CLR_INVALID);
  // The title gets one line of the title font's height; DT_END_ELLIPSIS cuts a long title with an
  // ellipsis instead of wrapping it.
  RECT box{kMargin, m_y, m_width - kMargin, m_y + LineHeightOf(m_dc)};
  const std::wstring text = Utf8ToWide(title);
  Note(DrawTextW(m_dc, text.c_str(), static_cast<int>(text.size()), &box,
                 DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS) != 0);
  // Draws a 1-pixel rule 6 pixels below the title, then leaves 12 pixels before the first block.
  m_y = box.bottom + 6;
  Fill(RECT{kMargin, m_y, m_width - kMargin, m_y + 1}, kRule);
  m_y += 12;
}

void Renderer::DrawBlock(const Block& block, const std::vector<Link>& links) {
  const TextStyle style = StyleOf(block.kind);
  const bool heading = style != TextStyle::Body;
  {
    platform::SelectionScope font(m_dc, m_fonts.Get(style, false));
    Note(static_cast<bool>(font));
    m_lineHeight = LineHeightOf(m_dc);
    if (block.kind == BlockKind::ListItem) {
      Note(SetTextColor(m_dc, kText) != CLR_INVALID);
      // The bullet sits 6 pixels right of the margin, inside the 24-pixel indent that list text
      // leaves free.
      Note(ExtTextOutW(m_dc, kMargin + 6, m_y, 0, nullptr, L"\x2022", 1, nullptr) != FALSE);
    }
  }
  if (heading) m_y += 4;
  m_left = kMargin + (block.kind == BlockKind::ListItem ? kListIndent : 0);
  m_x = m_left;
  m_lineEmpty = true;
  for (const Run& run : block.runs) {
    if (run.lineBreak) {
      NewLine();
      continue;
    }
    // A link index counts only when it lies within Document::links. An index out of range draws as
    // plain text and records no area.
    const bool isLink = run.link >= 0 && run.link < static_cast<int>(links.size());
    const HFONT font = m_fonts.Get(style, isLink);
    Note(SetTextColor(m_dc, isLink ? kLinkText : kText) != CLR_INVALID);
    for (const std::wstring& token : Tokens(Utf8ToWide(run.text))) {
      PlaceToken(token, font, isLink ? run.link : -1);
    }
  }
  // Always advances one line, so an empty block still takes a line's height.
  NewLine();
  m_y += heading ? 8 : 6;
}

void Renderer::PlaceToken(const std::wstring& token, HFONT font, int link) {
  const bool space = token == L" ";
  if (space && m_lineEmpty) return;  // a wrapped line starts with its next word
  platform::SelectionScope selected(m_dc, font);
  Note(static_cast<bool>(selected));
  SIZE size{};
  if (!GetTextExtentPoint32W(m_dc, token.c_str(), static_cast<int>(token.size()), &size)) {
    Note(false);
    return;
  }
  // Wraps before a word that would pass the right margin, unless the line is still empty; a word
  // wider than the page is then drawn overflowing. Spaces never wrap, so the word after a space is
  // the one that wraps.
  if (!space && !m_lineEmpty && m_x + size.cx > m_width - kMargin) NewLine();
  Note(ExtTextOutW(m_dc, m_x, m_y, 0, nullptr, token.c_str(), static_cast<UINT>(token.size()), nullptr) != FALSE);
  if (link >= 0) {
    const RECT box{m_x, m_y, m_x + size.cx, m_y + m_lineHeight};
    LinkArea* last = m_areas.empty() ? nullptr : &m_areas.back();
    // Extends the previous area when the same link continues on the same line and touches its
    // right edge, so a link "two words" gives one box. After a wrap the top differs, so a new area
    // starts.
    if (last != nullptr && last->link == link && last->box.top == box.top && last->box.right == box.left) {
      last->box.right = box.right;
    } else {
      m_areas.push_back(LinkArea{box, link});
    }
  }
  m_x += size.cx;
  m_lineEmpty = false;
}

void Renderer::NewLine() {
  m_y += m_lineHeight;
  m_x = m_left;
  m_lineEmpty = true;
}

void Renderer::DrawFooter() {
  const int top = m_height - kFooterHeight;
  // Repaints the footer band in the page colour over any text that ran into it, then draws a
  // 1-pixel rule on its top edge.
  Fill(RECT{0, top, m_width, m_height}, kPage);
  Fill(RECT{0, top, m_width, top + 1}, kRule);
  platform::SelectionScope font(m_dc, m_fonts.Get(TextStyle::Footer, false));
  Note(font && SetTextColor(m_dc, kFooterText) != CLR_INVALID);
  // std::size minus 1 leaves out the array's terminating zero.
  Note(ExtTextOutW(m_dc, kMargin, top + 4, 0, nullptr, kFooter, static_cast<UINT>(std::size(kFooter) - 1), nullptr) !=
       FALSE);
}

void Renderer::DrawFailure(const std::string& address, const std::string& reason) {
  Fill(RECT{0, 0, m_width, m_height}, kFailurePage);
  platform::SelectionScope font(m_dc, m_fonts.Get(TextStyle::Heading3, false));
  Note(font && SetTextColor(m_dc, kFailureText) != CLR_INVALID);
  const std::wstring text = Utf8ToWide("Cannot load " + address + ": " + reason);
  // The failure text box stops above the footer band.
  RECT box{kMargin, kMargin, m_width - kMargin, m_height - kFooterHeight};
  // DT_EDITCONTROL also breaks a long address that has no spaces to break at.
  Note(DrawTextW(m_dc, text.c_str(), static_cast<int>(text.size()), &box,
                 DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX) != 0);
  // Ends the heading font's selection before DrawFooter selects its own font.
  font.reset();
  DrawFooter();
}

void Renderer::DrawEmpty() {
  Fill(RECT{0, 0, m_width, m_height}, kPage);
  DrawFooter();
}

}  // namespace devengine
