#include "shell/layout.h"

#include <cstdint>

namespace shell {
namespace {

// The difference as computed in double precision, truncated to 64 bits and cut to the low 32.
// With 32-bit operands it is the exact difference.
long long Difference(double a, double b) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(a - b)));
}

}  // namespace

void LayoutTick(LayoutSurface& s) {
  int w = s.Read(Part::Window, Prop::Width);
  const int wm = s.Read(Part::Minimize, Prop::Width);
  int wc = s.Read(Part::Close, Prop::Width);
  s.Write(Part::Minimize, Prop::Left, Difference(static_cast<double>(w) - wm, wc));
  w = s.Read(Part::Window, Prop::Width);
  wc = s.Read(Part::Close, Prop::Width);
  s.Write(Part::Close, Prop::Left, Difference(w, wc));
  s.Write(Part::Window, Prop::Height, kWindowHeight);
  s.Write(Part::Window, Prop::Width, kWindowWidth);
  const int h = s.Read(Part::Window, Prop::Height);
  s.Write(Part::WebView, Prop::Height, Difference(h, kStripHeight));
  const int w2 = s.Read(Part::Window, Prop::Width);
  s.Write(Part::WebView, Prop::Width, w2);
  s.Write(Part::WebView, Prop::Left, 0);
  s.Write(Part::WebView, Prop::Top, kStripHeight);
}

}  // namespace shell
