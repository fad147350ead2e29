// Fuzzes the button-picture decoder: any bytes either decode to a picture within the size bound
// whose pixel buffer matches its size, or give nothing; never an exception or a huge allocation.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto image = platform::DecodePng(data, size);
  if (!image) return 0;
  const auto bound = static_cast<int>(platform::kMaxPictureSide);
  if (image->width <= 0 || image->height <= 0 || image->width > bound || image->height > bound) std::abort();
  if (image->pixels.size() != static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4) std::abort();
  return 0;
}
