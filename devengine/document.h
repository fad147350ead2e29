#pragma once
// A page as the engine understands it: a title and a list of text blocks with links.
#include <string>
#include <vector>

namespace devengine {

// A link target as written in the page; resolved only when it is followed.
struct Link {
  std::string href;
  bool newWindow = false;  // a target other than the page's own frame
  bool download = false;   // carries the download attribute
};

// A stretch of text in one style; a line break carries no text.
struct Run {
  std::string text;  // UTF-8, white space already collapsed
  int link = -1;     // index into Document::links, -1 for plain text
  bool lineBreak = false;
};

// The kinds of block the renderer distinguishes.
enum class BlockKind { Paragraph, Heading1, Heading2, Heading3, ListItem };

// One paragraph-like block; never empty.
struct Block {
  BlockKind kind = BlockKind::Paragraph;
  std::vector<Run> runs;
};

// The parsed page.
struct Document {
  std::string title;
  bool hasJQuery = false;  // a script element loads jQuery by its src
  std::vector<Block> blocks;
  std::vector<Link> links;
};

}  // namespace devengine
