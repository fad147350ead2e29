/*
 * Holds the two scripts run on a loaded page and reads the check script's result.
 */
#include "webview/jquery.h"

namespace webview {

const wchar_t kJqueryCheckScript[] = L"try{ if(jQuery) $=jQuery; return jQuery; }catch(err){ return 'err'; }";

const wchar_t kJqueryInjectScript[] =
    L"var s=document.createElement('script');"
    L"s.src='https://lib.baomitu.com/jquery/3.3.1/jquery.min.js';"
    L"s.integrity='sha384-tsQFqpEReu7ZLhBV2VZlAu7zcOV+rXbYlF2cqB8txI/8aZajjp4Bqd+V6D5IgvKT';"
    L"s.crossOrigin='anonymous';"
    L"document.body.appendChild(s);";

// A plain substring test on the result text, so "err" or an empty result gives false.
bool ShowsJquery(std::string_view checkResult) { return checkResult.find("fn.init") != std::string_view::npos; }

}  // namespace webview
