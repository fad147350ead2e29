/*
 * Finds jQuery script sources in HTML by plain text search rather than parsing. FindJQuery locates
 * each "<script" case-insensitively and takes the text up to the next '>'. It pulls the src value
 * from that text with SourceOf, and OnNetwork sorts each source that names jquery into the network
 * or local list.
 */
#include "check/page_scan.h"

#include <algorithm>
#include <cctype>

namespace check {
namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// Position of `word` in `text` from `from` on, ignoring case; npos when absent.
size_t FindNoCase(std::string_view text, std::string_view word, size_t from) {
  // A start past the end yields npos instead of an out-of-range iterator; an empty word matches at
  // from.
  if (from > text.size()) return std::string_view::npos;
  const auto at = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), word.begin(), word.end(),
                              [](char a, char b) { return Lower(a) == Lower(b); });
  return at == text.end() ? std::string_view::npos : static_cast<size_t>(at - text.begin());
}

// The value of the src attribute inside one tag's text; empty when there is none.
std::string SourceOf(std::string_view tag) {
  for (size_t at = FindNoCase(tag, "src", 0); at != std::string_view::npos; at = FindNoCase(tag, "src", at + 3)) {
    // For example, data-src is skipped because the character before src is not whitespace.
    if (at > 0 && !IsSpace(tag[at - 1])) continue;  // part of another attribute's name
    size_t pos = at + 3;
    while (pos < tag.size() && IsSpace(tag[pos])) ++pos;
    if (pos >= tag.size() || tag[pos] != '=') continue;
    ++pos;
    while (pos < tag.size() && IsSpace(tag[pos])) ++pos;
    if (pos >= tag.size()) return {};
    // A quoted value runs to the matching quote, or to the end of the tag text if that quote is
    // missing; an unquoted value stops at whitespace or '>'.
    if (tag[pos] == '"' || tag[pos] == '\'') {
      const size_t end = tag.find(tag[pos], pos + 1);
      return std::string(tag.substr(pos + 1, end == std::string_view::npos ? end : end - pos - 1));
    }
    size_t end = pos;
    while (end < tag.size() && !IsSpace(tag[end]) && tag[end] != '>') ++end;
    return std::string(tag.substr(pos, end - pos));
  }
  return {};
}

bool OnNetwork(std::string_view address) {
  // Matches a case-insensitive scheme at the very start, or a protocol-relative address such as
  // //host/jquery.js.
  return FindNoCase(address, "http:", 0) == 0 || FindNoCase(address, "https:", 0) == 0 || address.substr(0, 2) == "//";
}

}  // namespace

JQueryUse FindJQuery(std::string_view html) {
  JQueryUse use;
  for (size_t at = FindNoCase(html, "<script", 0); at != std::string_view::npos;
       at = FindNoCase(html, "<script", at + 7)) {
    const size_t end = html.find('>', at);
    const std::string source = SourceOf(html.substr(at + 7, end == std::string_view::npos ? end : end - at - 7));
    // A script without src yields an empty source and is skipped here too.
    if (FindNoCase(source, "jquery", 0) == std::string_view::npos) continue;
    (OnNetwork(source) ? use.network : use.local).push_back(source);
  }
  return use;
}

}  // namespace check
