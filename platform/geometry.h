#pragma once
// Reading and writing a window's geometry properties through the system.
#include <windows.h>

#include "platform/props.h"

namespace platform {

// The live value: a top-level window's outer rectangle in screen pixels, a child's relative
// to its parent's client area.
int ReadProp(HWND hwnd, Prop prop);

// Writes clamp first. Sizes keep the position and neither activate nor restack; positions
// keep the size and repaint. Both take effect before the call returns. A write that would leave
// the rectangle as it is does nothing.
void WriteProp(HWND hwnd, Prop prop, long long value);

}  // namespace platform
