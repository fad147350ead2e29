#pragma once
// Button pictures: PNG images decoded to RGBA and laid over the button face.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // rows top-down, 4 bytes a pixel: R, G, B, A
};

// The largest picture side accepted: more than the window is wide. Button faces are a few
// dozen pixels; a header claiming more is treated like any other unreadable picture, so a
// damaged resource can neither ask for gigabytes nor overflow the 32-bit pixel arithmetic
// (at most 2048 * 2048 * 4 bytes = 16 MiB).
inline constexpr uint32_t kMaxPictureSide = 2048;

// Decodes a PNG held in memory; nothing when the data is not a readable PNG or a side of it
// is 0 or larger than kMaxPictureSide.
std::optional<RgbaImage> DecodePng(const void* data, size_t size);

// One channel of a pixel of opacity `alpha` shown over the face colour `face`:
// truncate(a / 255 * picture + (1 - a / 255) * face), within 0 ... 255.
uint8_t BlendOverFace(uint8_t picture, uint8_t alpha, uint8_t face);

}  // namespace platform
