#pragma once
// Character references in page text and attribute values.
#include <string>
#include <string_view>

namespace devengine {

// Replaces &amp; &lt; &gt; &quot; &apos; &nbsp; &#NNN; &#xHH;; unknown entities stay as written.
std::string DecodeEntities(std::string_view text);

}  // namespace devengine
