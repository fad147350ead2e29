#include "platform/picture.h"

#include <png.h>

#include <algorithm>
#include <iterator>

namespace platform {
namespace {

// True when the data is a PNG signature followed by chunks that each lie wholly inside the data,
// up to IEND. The decoder allocates a chunk's buffer from the length it claims before reading
// it, and only warns about an oversized ancillary chunk, so a damaged length would otherwise
// ask for up to 2 GB; checked here, no chunk can claim more than the data holds.
bool ChunksFit(const uint8_t* data, size_t size) {
  static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size < sizeof kSignature || !std::equal(std::begin(kSignature), std::end(kSignature), data)) return false;
  size_t at = sizeof kSignature;
  constexpr size_t kFrame = 12;  // length, type and CRC around each chunk's data
  while (size - at >= kFrame) {
    const uint32_t length = (uint32_t{data[at]} << 24) | (uint32_t{data[at + 1]} << 16) |
                            (uint32_t{data[at + 2]} << 8) | uint32_t{data[at + 3]};
    if (length > size - at - kFrame) return false;
    if (std::equal(data + at + 4, data + at + 8, "IEND")) return true;
    at += kFrame + length;
  }
  return false;
}

}  // namespace

std::optional<RgbaImage> DecodePng(const void* data, size_t size) {
  if (data == nullptr || !ChunksFit(static_cast<const uint8_t*>(data), size)) return std::nullopt;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) return std::nullopt;
  // The header alone has been read: refuse an absurd size before anything is allocated for it.
  if (image.width == 0 || image.height == 0 || image.width > kMaxPictureSide || image.height > kMaxPictureSide) {
    png_image_free(&image);
    return std::nullopt;
  }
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
