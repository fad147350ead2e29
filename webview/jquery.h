#pragma once
// Making sure that every page which finished loading has jQuery.
#include <string_view>

namespace webview {

// Sets the page's $ to jQuery when it has one, and returns jQuery or 'err'.
extern const wchar_t kJqueryCheckScript[];

// Appends a script element that loads jQuery 3.3.1 from a public CDN. The integrity hash and
// crossOrigin make the page refuse a file that differs from the genuine one.
extern const wchar_t kJqueryInjectScript[];

// Whether the check script's result, as text, shows a jQuery function ("fn.init").
bool ShowsJquery(std::string_view checkResult);

}  // namespace webview
