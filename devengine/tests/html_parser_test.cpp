/*
 * Tests ParseHtml and DecodeEntities by parsing fixed markup and checking the resulting Document:
 * the title, block kinds, block texts, runs with their link indexes, the link table and the jQuery
 * flag. TextOf and Texts flatten blocks into strings, so a single vector comparison checks block
 * count, order and content together.
 */
#include "html_parser.h"

#include "entities.h"

#include <gtest/gtest.h>

namespace devengine {
namespace {

// The text of a block with line breaks shown as '|'.
std::string TextOf(const Block& block) {
  std::string text;
  // A line-break run contributes only '|' and its text is ignored, so a break at a block's end
  // shows as a trailing '|', as in "x|y|".
  for (const auto& run : block.runs) text += run.lineBreak ? "|" : run.text;
  return text;
}

std::vector<std::string> Texts(const Document& document) {
  std::vector<std::string> texts;
  for (const auto& block : document.blocks) texts.push_back(TextOf(block));
  return texts;
}

TEST(ParseHtml, ReadsTitleAndBlockKinds) {
  // The title is entity-decoded and its white space collapsed and trimmed. Heading tags keep their
  // level in either case, li becomes a list item and div reads as a paragraph.
  const Document doc = ParseHtml(
      "\xEF\xBB\xBF<!DOCTYPE html><html><head><title>\n  A &amp;  B </title></head><body>"
      "<h1>One</h1><H2>Two</H2><h3>Three</h3><p>Four</p><ul><li>Five</li></ul><div>Six</div>"
      "</body></html>");
  EXPECT_EQ(doc.title, "A & B");
  ASSERT_EQ(doc.blocks.size(), 6u);
  const BlockKind kinds[] = {BlockKind::Heading1,  BlockKind::Heading2, BlockKind::Heading3,
                             BlockKind::Paragraph, BlockKind::ListItem, BlockKind::Paragraph};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(doc.blocks[i].kind, kinds[i]) << i;
  EXPECT_EQ(Texts(doc), (std::vector<std::string>{"One", "Two", "Three", "Four", "Five", "Six"}));
}

TEST(ParseHtml, CollapsesWhiteSpaceAndDropsEmptyBlocks) {
  // Blocks with only white space disappear. Loose text forms one block that continues across
  // inline tags. A br becomes a line-break run, even as the last thing in a block.
  const Document doc = ParseHtml("<p>  a \n\t b  </p><p> </p><div></div>loose <b>bold</b>\ntext<p>x<br>\n  y<br></p>");
  EXPECT_EQ(Texts(doc), (std::vector<std::string>{"a b", "loose bold text", "x|y|"}));
}

TEST(ParseHtml, KeepsSpacesAroundLinksOutsideTheLink) {
  // White space beside the link's tags stays in the plain runs around it, so only the link run
  // carries index 0.
  const Document doc = ParseHtml("<p>see <a href='x.htm'>the page</a> now</p>");
  ASSERT_EQ(doc.blocks.size(), 1u);
  const auto& runs = doc.blocks[0].runs;
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, "see ");
  EXPECT_EQ(runs[0].link, -1);
  EXPECT_EQ(runs[1].text, "the page");
  EXPECT_EQ(runs[1].link, 0);
  EXPECT_EQ(runs[2].text, " now");
  EXPECT_EQ(runs[2].link, -1);
}

TEST(ParseHtml, ReadsLinkAttributes) {
  const Document doc = ParseHtml(
      "<a href=\"a.htm\" target=\"_blank\">1</a>"
      "<A HREF=b.htm TARGET=_self>2</A>"
      "<a download href='c.zip'>3</a>"
      "<a name=anchor>4</a>"
      "<a href=\"d.htm?x=1&amp;y=2\" target=\"side\">5</a>");
  ASSERT_EQ(doc.links.size(), 4u);  // the anchor without href is no link
  EXPECT_EQ(doc.links[0].href, "a.htm");
  EXPECT_TRUE(doc.links[0].newWindow);
  EXPECT_FALSE(doc.links[1].newWindow);
  EXPECT_EQ(doc.links[1].href, "b.htm");
  EXPECT_TRUE(doc.links[2].download);
  EXPECT_FALSE(doc.links[0].download);
  // Link indexes count only anchors that have an href, so the fifth anchor is links[3]. Its &amp;
  // is decoded in the stored href.
  EXPECT_EQ(doc.links[3].href, "d.htm?x=1&y=2");
  EXPECT_TRUE(doc.links[3].newWindow);
  EXPECT_EQ(doc.blocks.at(0).runs.at(3).link, -1);  // the text "4"
}

TEST(ParseHtml, SkipsScriptsStylesAndComments) {
  // A script that is never closed swallows the rest of the input, so "lost" never appears.
  const Document doc = ParseHtml(
      "<script>if (a<b) document.write('<p>x</p>');</script><style>p { }</style>"
      "<!-- <p>hidden</p> --><p>shown</p><script>never closed <p>lost</p>");
  EXPECT_EQ(Texts(doc), (std::vector<std::string>{"shown"}));
}

TEST(ParseHtml, TreatsAStrayLessThanAsText) {
  EXPECT_EQ(Texts(ParseHtml("<p>a < b and 1<2</p>")), (std::vector<std::string>{"a < b and 1<2"}));
}

TEST(ParseHtml, FindsJQueryOnlyInScriptSources) {
  const std::pair<const char*, bool> cases[] = {
      {"<script src=\"js/jquery-3.3.1.min.js\"></script>", true},
      {"<SCRIPT SRC='/LIB/JQuery.js'></SCRIPT>", true},
      {"<script src=\"app.js\"></script>", false},
      {"<script>var jquery = 1;</script>", false},
      {"<link href=\"jquery.css\">", false},
  };
  for (const auto& [html, expected] : cases) EXPECT_EQ(ParseHtml(html).hasJQuery, expected) << html;
}

TEST(DecodeEntities, DecodesKnownAndKeepsUnknown) {
  // Zero and values above the Unicode range each produce the same three bytes. Unknown names,
  // entities without a semicolon and bad hex digits are kept as written.
  const std::pair<const char*, const char*> cases[] = {
      {"&lt;&gt;&amp;&quot;&#39;&apos;", "<>&\"''"},
      {"&#65;&#x42;&#X43;", "ABC"},
      {"&#x1F600;", "\xF0\x9F\x98\x80"},
      {"a&nbsp;b",
       "a\xC2\xA0"
       "b"},
      {"&#0;&#x110000;", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"&foo; &amp &#xZZ; AT&T", "&foo; &amp &#xZZ; AT&T"},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(DecodeEntities(input), expected) << input;
}

}  // namespace
}  // namespace devengine
