#pragma once
// The shell's event handlers, bound to the main window's events by its definition.
#include <span>

#include "platform/app.h"

namespace shell {

// Every handler with the name the definition uses for it.
std::span<const platform::HandlerBinding> Handlers();

// The shell's part of the program-end processing: it holds nothing, so there is nothing to do.
void OnEnd();

}  // namespace shell
