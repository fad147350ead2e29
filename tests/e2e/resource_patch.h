#pragma once

#include <string>
#include <string_view>

namespace e2e {

// Gives a named RCDATA resource of an executable on disk new bytes in every language it exists
// in; throws when it is missing or the file cannot be rewritten. Wine's resource update can
// neither delete a resource (it keeps it) nor write one of no bytes (it refuses), so neither is
// offered.
void ReplaceRcData(const std::wstring& module, const std::wstring& name, std::string_view bytes);

}  // namespace e2e
