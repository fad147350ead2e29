#pragma once
// What the platform's own kinds of entry accept, kept apart from the controls themselves so
// that the definition parser can be tested and fuzzed with the real table on any system.
#include "platform/definition.h"

namespace platform {

// The window kind's accepted settings and events.
KindSchema WindowSchema();

// The button kind's accepted settings and events.
KindSchema ButtonSchema();

// The timer kind's accepted settings and events.
KindSchema TimerSchema();

}  // namespace platform
