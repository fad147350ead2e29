/*
 * Limits geometry values before they reach the system and finds where a centred window starts.
 */
#include "platform/props.h"

#include <algorithm>

namespace platform {

constexpr long long kLimit = 32627;

int ClampSize(long long value) { return static_cast<int>(std::clamp(value, 0LL, kLimit)); }

int ClampPosition(long long value) { return static_cast<int>(std::clamp(value, -kLimit, kLimit)); }

}  // namespace platform

namespace platform {

// Screen 1024 and size 1100 give (1024 - 1100) / 2 = -38.
int CentredStart(int screen, int size) { return (screen - size) / 2; }

}  // namespace platform
