#pragma once
// The platform's single report of an error it cannot recover from.
#include <optional>
#include <string>

namespace platform {

// Shows the error box ("错误", stop icon, no owner) and ends the process with exit code -1
// after the program-end processing. `where` names the window or component involved, if any.
[[noreturn]] void Fatal(const std::string& message, const std::string& where, const char* file, int line,
                        std::optional<long> code = std::nullopt);

}  // namespace platform

#define TARNIVO_FATAL(message, where) ::platform::Fatal((message), (where), __FILE__, __LINE__)
