#pragma once
// The text of the fatal run-time error box, built without touching the system so it can be tested.
#include <optional>
#include <string>

namespace platform {

// Lines joined by CR LF: the headline, then (each after an empty line) the error number when
// there is one, the message when there is one, and the line that locates the error.
std::string BuildFatalText(std::optional<long> code, const std::string& message, const std::string& location);

// The message for an allocation of `bytes` that the heap refused.
std::string AllocationFailureMessage(size_t bytes);

}  // namespace platform
