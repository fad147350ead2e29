/*
 * Decodes character references in one left-to-right pass. Only an '&' that has a ';' at most 10
 * characters further on, with a recognised name or number between them, is replaced; anything else
 * is copied one character at a time.
 */
#include "entities.h"

#include <optional>

#include "text.h"

namespace devengine {
namespace {

// The character of a numeric reference body ("65" or "x41"); nullopt when malformed.
std::optional<char32_t> NumericEntity(std::string_view body) {
  const bool hex = !body.empty() && (body[0] == 'x' || body[0] == 'X');
  if (hex) body.remove_prefix(1);
  // At most 8 digits, so even "xFFFFFFFF" fits in char32_t without overflow.
  if (body.empty() || body.size() > 8) return std::nullopt;
  char32_t value = 0;
  for (char c : body) {
    int digit = -1;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (hex && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    if (digit < 0) return std::nullopt;
    // For example, "x41" gives 4*16+1 = 65 ('A').
    value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
  }
  // NUL and values outside Unicode are shown as U+FFFD, as browsers do.
  return (value == 0 || value > 0x10FFFF) ? 0xFFFD : value;
}

}  // namespace

std::string DecodeEntities(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto semicolon = text[i] == '&' ? text.find(';', i + 1) : std::string_view::npos;
    // For example, "&copy;" has its ';' 5 characters after the '&' but is unknown, so it falls
    // through to the copy below.
    if (semicolon == std::string_view::npos || semicolon - i > 10) {
      out += text[i++];
      continue;
    }
    const std::string_view body = text.substr(i + 1, semicolon - i - 1);
    std::optional<char32_t> value;
    if (!body.empty() && body[0] == '#')
      value = NumericEntity(body.substr(1));
    else if (body == "amp")
      value = U'&';
    else if (body == "lt")
      value = U'<';
    else if (body == "gt")
      value = U'>';
    else if (body == "quot")
      value = U'"';
    else if (body == "apos")
      value = U'\'';
    else if (body == "nbsp")
      value = 0xA0;
    if (!value) {
      // Only the '&' is consumed; the text after it is scanned again, so "&&amp;" becomes "&&".
      out += text[i++];
      continue;
    }
    AppendUtf8(out, *value);
    i = semicolon + 1;
  }
  return out;
}

}  // namespace devengine
