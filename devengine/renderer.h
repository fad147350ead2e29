#pragma once
// Draws pages into a DC: the document's blocks, the failure page and the footer line.
#include <string>
#include <vector>

#include "document.h"
#include "fonts.h"

namespace devengine {

// Where a piece of a link's text landed; a link wrapped over lines has several.
struct LinkArea {
  RECT box;
  int link;  // index into Document::links
};

// Lays out and draws one page into a width x height DC in a single pass.
class Renderer {
 public:
  Renderer(HDC dc, int width, int height, const FontSet& fonts);

  // Draws a document and returns its link areas (only those above the footer).
  std::vector<LinkArea> DrawDocument(const Document& document);

  // Draws the page shown when a load failed.
  void DrawFailure(const std::string& address, const std::string& reason);

  // Draws an empty page, shown before anything was loaded.
  void DrawEmpty();

  // True when a GDI drawing call failed; the page may then be incomplete.
  bool Failed() const { return m_failed; }

 private:
  void Fill(const RECT& box, COLORREF color);
  void Note(bool succeeded);
  void DrawTitle(const std::string& title);
  void DrawBlock(const Block& block, const std::vector<Link>& links);
  void PlaceToken(const std::wstring& token, HFONT font, int link);
  void NewLine();
  void DrawFooter();

  HDC m_dc;
  int m_width;
  int m_height;
  const FontSet& m_fonts;
  int m_left = 0;        // where lines of the current block start
  int m_x = 0;           // the pen on the current line
  int m_y = 0;           // top of the current line
  int m_lineHeight = 0;  // of the current block's font
  bool m_lineEmpty = true;
  bool m_failed = false;
  std::vector<LinkArea> m_areas;
};

}  // namespace devengine
