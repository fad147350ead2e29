/*
 * Turns an HTML string into a Document in one forward pass, with m_pos as the only cursor and no
 * helper ever moving it back. Run alternates between markup at a '<' and text up to the next '<'.
 * Tags open and close blocks and set the current link index or the title flag. Text is
 * entity-decoded, its white space is collapsed, and it is appended as runs that each carry one
 * link index or -1.
 */
#include "html_parser.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "entities.h"
#include "text.h"

namespace devengine {
namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsNameChar(char c) { return IsAlpha(c) || (c >= '0' && c <= '9') || c == '-' || c == ':'; }

const std::string* FindAttribute(const Attributes& attributes, std::string_view name) {
  for (const auto& [key, value] : attributes) {
    if (key == name) return &value;
  }
  return nullptr;
}

// Tags that end the current block without starting a styled one of their own.
bool BreaksBlock(std::string_view tag) {
  static constexpr std::array<std::string_view, 24> kTags = {
      "article", "blockquote", "body", "center", "dd",   "dl",  "dt", "footer", "form",    "h4",    "h5", "h6",
      "head",    "header",     "hr",   "html",   "main", "nav", "ol", "pre",    "section", "table", "tr", "ul"};
  return std::find(kTags.begin(), kTags.end(), tag) != kTags.end();
}

class Parser {
 public:
  explicit Parser(std::string_view html) : m_html(html) {}

  Document Run() {
    while (m_pos < m_html.size()) {
      // A '<' that is not markup falls through as text. Searching from m_pos + 1 keeps that '<' in
      // the text and makes sure m_pos always moves; for "a < b" the second text piece is "< b".
      if (m_html[m_pos] == '<' && TryMarkup()) continue;
      const auto next = m_html.find('<', m_pos + 1);
      const auto end = next == std::string_view::npos ? m_html.size() : next;
      AddText(DecodeEntities(m_html.substr(m_pos, end - m_pos)));
      m_pos = end;
    }
    // Closes the last block so the trailing-space and empty-block rules apply to it too.
    EndBlock();
    m_doc.title = CollapseSpaces(m_title);
    return std::move(m_doc);
  }

 private:
  // Consumes a comment, declaration or tag at m_pos; false when the '<' is plain text.
  bool TryMarkup() {
    const std::string_view rest = m_html.substr(m_pos);
    if (rest.substr(0, 4) == "<!--") {
      const auto end = m_html.find("-->", m_pos + 4);
      // An unterminated comment hides the rest of the input.
      m_pos = end == std::string_view::npos ? m_html.size() : end + 3;
      return true;
    }
    if (rest.size() > 1 && (rest[1] == '!' || rest[1] == '?')) {
      SkipPast('>');
      return true;
    }
    const bool closing = rest.size() > 1 && rest[1] == '/';
    const std::size_t nameStart = m_pos + (closing ? 2 : 1);
    // A '<' followed by anything but a letter, as in "<3" or "</ ", stays text.
    if (nameStart >= m_html.size() || !IsAlpha(m_html[nameStart])) return false;
    std::size_t i = nameStart;
    while (i < m_html.size() && IsNameChar(m_html[i])) ++i;
    const std::string name = ToLowerAscii(m_html.substr(nameStart, i - nameStart));
    m_pos = i;
    const Attributes attributes = ReadAttributes();
    if (closing) {
      CloseTag(name);
    } else {
      OpenTag(name, attributes);
      // OpenTag runs first, so a script's src is checked before its body is skipped.
      if (name == "script" || name == "style") SkipRawText(name);
    }
    return true;
  }

  // Reads attributes up to and including the tag's '>'.
  Attributes ReadAttributes() {
    Attributes attributes;
    while (m_pos < m_html.size()) {
      const char c = m_html[m_pos];
      if (c == '>') {
        ++m_pos;
        break;
      }
      if (IsSpace(c) || c == '/') {
        ++m_pos;
        continue;
      }
      const std::size_t nameStart = m_pos;
      while (m_pos < m_html.size() && !IsSpace(m_html[m_pos]) && m_html[m_pos] != '=' && m_html[m_pos] != '>' &&
             m_html[m_pos] != '/') {
        ++m_pos;
      }
      std::string name = ToLowerAscii(m_html.substr(nameStart, m_pos - nameStart));
      // Spaces, '/' and '>' are handled above, so only an '=' can leave the name empty; taking
      // that character as the name keeps m_pos moving.
      if (name.empty()) name = std::string(1, m_html[m_pos++]);  // a stray '=' or quote
      SkipSpaces();
      std::string value;
      // An attribute without '=' keeps an empty value; OpenLink's download test only needs it to
      // be present.
      if (m_pos < m_html.size() && m_html[m_pos] == '=') {
        ++m_pos;
        SkipSpaces();
        value = DecodeEntities(ReadValue());
      }
      attributes.emplace_back(std::move(name), std::move(value));
    }
    return attributes;
  }

  std::string_view ReadValue() {
    if (m_pos < m_html.size() && (m_html[m_pos] == '"' || m_html[m_pos] == '\'')) {
      const char quote = m_html[m_pos++];
      const auto end = m_html.find(quote, m_pos);
      const auto stop = end == std::string_view::npos ? m_html.size() : end;
      const std::string_view value = m_html.substr(m_pos, stop - m_pos);
      // An unterminated quote runs to the end of the input, and the min keeps m_pos from passing
      // that end.
      m_pos = std::min(stop + 1, m_html.size());
      return value;
    }
    const std::size_t start = m_pos;
    while (m_pos < m_html.size() && !IsSpace(m_html[m_pos]) && m_html[m_pos] != '>') ++m_pos;
    return m_html.substr(start, m_pos - start);
  }

  void SkipSpaces() {
    while (m_pos < m_html.size() && IsSpace(m_html[m_pos])) ++m_pos;
  }

  void SkipPast(char c) {
    const auto end = m_html.find(c, m_pos);
    m_pos = end == std::string_view::npos ? m_html.size() : end + 1;
  }

  // Script and style bodies are not markup: skip to their end tag, whatever they contain.
  void SkipRawText(const std::string& name) {
    // Searching a lowercased copy of the rest also finds </SCRIPT; a missing end tag skips
    // everything that is left.
    const std::string lower = ToLowerAscii(m_html.substr(m_pos));
    const auto end = lower.find("</" + name);
    if (end == std::string::npos) {
      m_pos = m_html.size();
      return;
    }
    m_pos += end;
    SkipPast('>');
  }

  void OpenTag(const std::string& name, const Attributes& attributes) {
    if (name == "title") {
      m_inTitle = true;
    } else if (name == "h1") {
      StartBlock(BlockKind::Heading1);
    } else if (name == "h2") {
      StartBlock(BlockKind::Heading2);
    } else if (name == "h3") {
      StartBlock(BlockKind::Heading3);
    } else if (name == "p" || name == "div") {
      StartBlock(BlockKind::Paragraph);
    } else if (name == "li") {
      StartBlock(BlockKind::ListItem);
    } else if (name == "br") {
      AddLineBreak();
    } else if (name == "a") {
      OpenLink(attributes);
    } else if (name == "script") {
      const std::string* src = FindAttribute(attributes, "src");
      if (src != nullptr && ContainsNoCase(*src, "jquery")) m_doc.hasJQuery = true;
    } else if (BreaksBlock(name)) {
      EndBlock();
    }
  }

  void CloseTag(const std::string& name) {
    if (name == "title") {
      m_inTitle = false;
    } else if (name == "a") {
      // Links do not nest: closing any a ends the current link.
      m_link = -1;
    } else if (name == "h1" || name == "h2" || name == "h3" || name == "p" || name == "div" || name == "li" ||
               BreaksBlock(name)) {
      EndBlock();
    }
  }

  void OpenLink(const Attributes& attributes) {
    const std::string* href = FindAttribute(attributes, "href");
    if (href == nullptr) {
      // An a without href also ends any link still open.
      m_link = -1;
      return;
    }
    Link link;
    link.href = *href;
    const std::string* target = FindAttribute(attributes, "target");
    if (target != nullptr) {
      const std::string lower = ToLowerAscii(*target);
      // Any target other than the three frame names opens a new window, compared
      // case-insensitively: "_blank" or "side" gives true, "_TOP" gives false.
      link.newWindow = !lower.empty() && lower != "_self" && lower != "_parent" && lower != "_top";
    }
    link.download = FindAttribute(attributes, "download") != nullptr;
    m_doc.links.push_back(std::move(link));
    // Runs refer to links by this index into m_doc.links.
    m_link = static_cast<int>(m_doc.links.size()) - 1;
  }

  void StartBlock(BlockKind kind) {
    // EndBlock resets the kind to Paragraph, so the new kind is set after it.
    EndBlock();
    m_kind = kind;
  }

  // Closes the open block, dropping trailing white space and the block itself if empty.
  void EndBlock() {
    if (m_open) {
      auto& runs = m_doc.blocks.back().runs;
      if (!runs.empty() && !runs.back().lineBreak && !runs.back().text.empty() && runs.back().text.back() == ' ') {
        runs.back().text.pop_back();
        if (runs.back().text.empty()) runs.pop_back();
      }
      if (runs.empty()) m_doc.blocks.pop_back();
    }
    m_open = false;
    // Clearing the pending space keeps a space from crossing into the next block. The kind goes
    // back to Paragraph for text that follows a block-breaking tag such as h4.
    m_pendingSpace = false;
    m_kind = BlockKind::Paragraph;
  }

  // Blocks are created lazily, with the kind set by StartBlock, so a heading with no text leaves
  // no block.
  Block& OpenBlock() {
    if (!m_open) {
      m_doc.blocks.push_back(Block{m_kind, {}});
      m_open = true;
    }
    return m_doc.blocks.back();
  }

  void AddLineBreak() {
    if (m_inTitle) return;
    // A break carries link -1 and ends the current run. The pending space is dropped so that no
    // space follows a break.
    OpenBlock().runs.push_back(devengine::Run{{}, -1, true});
    m_pendingSpace = false;
  }

  // Collapses white space like a browser: runs of it become one space, none at line starts.
  void AddText(const std::string& text) {
    if (m_inTitle) {
      m_title += text;
      return;
    }
    for (char c : text) {
      if (IsSpace(c)) {
        // A space is noted only after some text on the current line, so none leads a block or
        // follows a break.
        if (m_open && !m_doc.blocks.back().runs.empty() && !m_doc.blocks.back().runs.back().lineBreak) {
          m_pendingSpace = true;
          // The space takes the link in force where it was seen: for <a>x </a>y the space belongs
          // to the link's run, not to y's run.
          m_spaceLink = m_link;
        }
        continue;
      }
      if (m_pendingSpace) AppendChar(' ', m_spaceLink);
      m_pendingSpace = false;
      AppendChar(c, m_link);
    }
  }

  void AppendChar(char c, int link) {
    auto& runs = OpenBlock().runs;
    // A new run starts after a break or whenever the link index changes.
    if (runs.empty() || runs.back().lineBreak || runs.back().link != link) {
      runs.push_back(devengine::Run{{}, link, false});
    }
    runs.back().text += c;
  }

  // For "  My \n Page " the result is "My Page".
  static std::string CollapseSpaces(std::string_view text) {
    std::string out;
    for (char c : text) {
      if (!IsSpace(c)) {
        out += c;
      } else if (!out.empty() && out.back() != ' ') {
        out += ' ';
      }
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
  }

  std::string_view m_html;
  std::size_t m_pos = 0;
  Document m_doc;
  std::string m_title;
  bool m_inTitle = false;
  bool m_open = false;
  BlockKind m_kind = BlockKind::Paragraph;
  // Index into m_doc.links of the link that text belongs to, or -1.
  int m_link = -1;
  bool m_pendingSpace = false;
  int m_spaceLink = -1;
};

}  // namespace

Document ParseHtml(std::string_view html) {
  // A leading UTF-8 byte order mark is dropped so that it does not become text.
  if (html.substr(0, 3) == "\xEF\xBB\xBF") html.remove_prefix(3);
  return Parser(html).Run();
}

}  // namespace devengine
