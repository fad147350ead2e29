#pragma once
// What the engine answers to scripts, since it runs none.
#include <string>
#include <string_view>

namespace devengine {

// The text of a script's result: the jQuery probe ("return jQuery") gets the library's
// function text on a page that loads jQuery and "err" elsewhere; anything else "undefined".
std::string ScriptResultText(std::string_view script, bool pageHasJQuery);

}  // namespace devengine
