#pragma once
// Button pictures: PNG images decoded to RGBA and laid over the button face.
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // rows top-down, 4 bytes a pixel: R, G, B, A
};

// Decodes a PNG held in memory; nothing when the data is not a readable PNG.
std::optional<RgbaImage> DecodePng(const void* data, size_t size);

// One channel of a pixel of opacity `alpha` shown over the face colour `face`:
// truncate(a / 255 * picture + (1 - a / 255) * face), within 0 ... 255.
uint8_t BlendOverFace(uint8_t picture, uint8_t alpha, uint8_t face);

}  // namespace platform
