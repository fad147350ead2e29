#pragma once
// Reads the small subset of HTML that the development engine shows.
#include <string_view>

#include "document.h"

namespace devengine {

// Parses UTF-8 HTML: title, h1-h3, p, div, li, br, a; script and style content is skipped.
Document ParseHtml(std::string_view html);

}  // namespace devengine
