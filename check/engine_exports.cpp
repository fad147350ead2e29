#include "check/engine_exports.h"

#include <algorithm>

#include "webview/engine_api.h"

namespace check {
namespace {

// The exports the shell calls only when something happens after start: input, the history
// buttons, a page's prompt, properties a handler sets, the caret of an input method. Every
// other export of the list is called while the shell starts (the end-to-end test of the
// checker compares this with the development engine's record of a real start).
bool OnlyOnUse(engine::Export which) {
  switch (which) {
    case engine::k_wkeFireKeyDownEvent:
    case engine::k_wkeFireKeyUpEvent:
    case engine::k_wkeFireKeyPressEvent:
    case engine::k_wkeFireMouseEvent:
    case engine::k_wkeFireMouseWheelEvent:
    case engine::k_wkeFireContextMenuEvent:
    case engine::k_wkeFireWindowsMessage:
    case engine::k_wkeKillFocus:
    case engine::k_wkeGetCaretRect:
    case engine::k_wkeGoBack:
    case engine::k_wkeGoForward:
    case engine::k_wkeReload:
    case engine::k_wkeSetStringW:
    case engine::k_wkeSetCookieEnabled:
    case engine::k_wkeSetLocalStorageFullPath:
    case engine::k_wkeSetCookieJarPath:
    case engine::k_wkeSetUserAgentW:
      return true;
    default:
      return false;
  }
}

}  // namespace

const std::vector<RequiredExport>& RequiredExports() {
  static const std::vector<RequiredExport> list = {
#define TARNIVO_REQUIRED_EXPORT(name, ret, params) {#name, !OnlyOnUse(engine::k_##name)},
      TARNIVO_ENGINE_EXPORTS(TARNIVO_REQUIRED_EXPORT)
#undef TARNIVO_REQUIRED_EXPORT
  };
  return list;
}

MissingExports FindMissingExports(const std::vector<std::string>& exported) {
  std::vector<std::string> sorted = exported;
  std::sort(sorted.begin(), sorted.end());
  MissingExports missing;
  for (const RequiredExport& required : RequiredExports()) {
    if (std::binary_search(sorted.begin(), sorted.end(), std::string(required.name))) continue;
    (required.atStart ? missing.atStart : missing.onUse).emplace_back(required.name);
  }
  return missing;
}

}  // namespace check
