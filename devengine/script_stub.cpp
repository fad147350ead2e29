#include "script_stub.h"

namespace devengine {

std::string ScriptResultText(std::string_view script, bool pageHasJQuery) {
  // A plain, case-sensitive substring test: "x; return jQuery.fn" matches as well.
  if (script.find("return jQuery") == std::string_view::npos) return "undefined";
  return pageHasJQuery ? "function(e,t){return new w.fn.init(e,t)}" : "err";
}

}  // namespace devengine
