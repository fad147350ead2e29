#pragma once
// Carries out a test's command against the newest live view.
#include <string_view>

namespace devengine {

class Engine;

// Raises the notification a command names, then records "done <word>"; a malformed command
// records bad "<text>" instead.
void RunCommand(Engine& engine, std::string_view text);

}  // namespace devengine
