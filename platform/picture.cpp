#include "platform/picture.h"

#include <png.h>

#include <algorithm>

namespace platform {

std::optional<RgbaImage> DecodePng(const void* data, size_t size) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) return std::nullopt;
  image.format = PNG_FORMAT_RGBA;
  RgbaImage out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return out;
}

uint8_t BlendOverFace(uint8_t picture, uint8_t alpha, uint8_t face) {
  const double a = alpha / 255.0;
  const double shown = a * picture + (1.0 - a) * face;
  return static_cast<uint8_t>(std::clamp(static_cast<int>(shown), 0, 255));
}

}  // namespace platform
