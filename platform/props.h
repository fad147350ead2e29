#pragma once
// The four geometry properties that every window and control has, read live from the system.

namespace platform {

enum class Prop { Left = 0, Top = 1, Width = 2, Height = 3 };

// Sizes are limited to 0 ... 32627 before they reach the system.
int ClampSize(long long value);

// Positions are limited to -32627 ... 32627 before they reach the system.
int ClampPosition(long long value);

}  // namespace platform

namespace platform {

// Where a window of `size` pixels starts when centred on a screen of `screen` pixels; the
// division truncates toward zero, so a window wider than the screen starts left of it.
int CentredStart(int screen, int size);

}  // namespace platform
