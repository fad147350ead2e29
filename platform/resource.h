#pragma once
// The program's own raw data resources.
#include <optional>
#include <string_view>

namespace platform {

// The bytes of the program's RCDATA resource `name`, mapped for the life of the process;
// nothing when there is no such resource.
std::optional<std::string_view> RcData(const wchar_t* name);

}  // namespace platform
