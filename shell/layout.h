#pragma once
// The layout that every tick of the layout timer imposes again from scratch.
#include "platform/props.h"

namespace shell {

using platform::Prop;

enum class Part { Window, Minimize, Close, WebView };

// The window and controls as the layout sees them: live reads, immediate writes.
class LayoutSurface {
 public:
  virtual ~LayoutSurface() = default;
  virtual int Read(Part part, Prop prop) = 0;
  virtual void Write(Part part, Prop prop, long long value) = 0;
};

inline constexpr int kWindowWidth = 1720;
inline constexpr int kWindowHeight = 920;
inline constexpr int kStripHeight = 32;

// One tick: the right-hand buttons from the width before this tick's resize, then the window's
// height and width, then the web view from the size the window really got.
void LayoutTick(LayoutSurface& surface);

}  // namespace shell
