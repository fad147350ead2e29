/*
 * Creates, for each view, an Arial font for every text style in both a plain and an underlined
 * form, using a table of pixel heights and weights, and maps block kinds to those styles. Get
 * falls back to the stock GUI font for any font that CreateFontW failed to make.
 */
#include "fonts.h"

#include <iterator>

namespace devengine {
namespace {

struct FontRecipe {
  int pixels;
  int weight;
};

// Indexed by TextStyle.
constexpr FontRecipe kRecipes[] = {
    {16, FW_NORMAL},  // Body
    {30, FW_BOLD},    // Heading1
    {24, FW_BOLD},    // Heading2
    {19, FW_BOLD},    // Heading3
    {20, FW_BOLD},    // Title
    {12, FW_NORMAL},  // Footer
};
// Keeps the table in step with TextStyle. The entries must also stay in enum order, which the
// assertion cannot check.
static_assert(std::size(kRecipes) == static_cast<std::size_t>(TextStyle::Count));

}  // namespace

TextStyle StyleOf(BlockKind kind) {
  switch (kind) {
    case BlockKind::Heading1:
      return TextStyle::Heading1;
    case BlockKind::Heading2:
      return TextStyle::Heading2;
    case BlockKind::Heading3:
      return TextStyle::Heading3;
    // Paragraphs, list items and any other kind use Body; Title and Footer are never produced
    // here.
    default:
      return TextStyle::Body;
  }
}

FontSet::FontSet() {
  for (int style = 0; style < static_cast<int>(TextStyle::Count); ++style) {
    for (int underlined = 0; underlined < 2; ++underlined) {
      // A negative height asks for the character height in pixels, independent of leading.
      m_fonts[style][underlined].reset(CreateFontW(
          -kRecipes[style].pixels, 0, 0, 0, kRecipes[style].weight, FALSE, underlined, FALSE, DEFAULT_CHARSET,
          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Arial"));
    }
  }
}

HFONT FontSet::Get(TextStyle style, bool underlined) const {
  const platform::UniqueFont& font = m_fonts[static_cast<int>(style)][underlined ? 1 : 0];
  if (font) return font.get();
  return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

}  // namespace devengine
