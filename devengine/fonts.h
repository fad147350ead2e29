#pragma once
// The fonts a page is drawn with, created once per view.
#include <array>

#include "document.h"
#include "platform/handles.h"

namespace devengine {

// Text styles beyond the block kinds: the page title band and the footer line.
enum class TextStyle { Body, Heading1, Heading2, Heading3, Title, Footer, Count };

// The style a block's text is drawn in.
TextStyle StyleOf(BlockKind kind);

// One plain and one underlined font per style. Missing fonts fall back to the stock GUI font,
// so drawing always has something to select.
class FontSet {
 public:
  FontSet();

  // The font for a style; underlined for link text.
  HFONT Get(TextStyle style, bool underlined) const;

 private:
  std::array<std::array<platform::UniqueFont, 2>, static_cast<int>(TextStyle::Count)> m_fonts;
};

}  // namespace devengine
