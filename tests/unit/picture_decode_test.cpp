// Decoding of button pictures: exact pixels for a good file, and refusal (never an exception or
// a huge allocation) for files that are damaged or claim an absurd size.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/picture.h"

namespace {

void PutBigEndian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  const std::string body = type + data;
  out += body;
  PutBigEndian(out, static_cast<uint32_t>(
                        crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

std::string Deflate(const std::string& raw) {
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  EXPECT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                     static_cast<uLong>(raw.size())),
            Z_OK);
  packed.resize(packedSize);
  return packed;
}

// An 8-bit RGBA PNG of the given size. With `pixels` it holds those bytes row by row (each row
// gets filter 0); without, its image data is one short row of zeros, as a file claiming any
// size can be: the header is read in full before the data is.
std::string MakePng(uint32_t width, uint32_t height, const std::vector<uint8_t>* pixels) {
  std::string png("\x89PNG\r\n\x1A\n", 8);
  std::string header;
  PutBigEndian(header, width);
  PutBigEndian(header, height);
  header += std::string("\x08\x06\x00\x00\x00", 5);  // depth 8, RGBA, deflate, no filter, no interlace
  PutChunk(png, "IHDR", header);
  std::string raw;
  if (pixels) {
    for (uint32_t y = 0; y < height; ++y) {
      raw.push_back('\0');
      raw.append(reinterpret_cast<const char*>(pixels->data()) + static_cast<size_t>(y) * width * 4, size_t{width} * 4);
    }
  } else {
    raw.assign(17, '\0');
  }
  PutChunk(png, "IDAT", Deflate(raw));
  PutChunk(png, "IEND", "");
  return png;
}

TEST(PictureDecode, GoodFileGivesItsPixels) {
  const std::vector<uint8_t> pixels = {255, 0, 0, 255, 0, 128, 255, 64};
  const std::string png = MakePng(2, 1, &pixels);
  const auto image = platform::DecodePng(png.data(), png.size());
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 2);
  EXPECT_EQ(image->height, 1);
  EXPECT_EQ(image->pixels, pixels);
}

TEST(PictureDecode, SidesUpToTheBoundDecode) {
  const uint32_t side = platform::kMaxPictureSide;
  const std::vector<uint8_t> pixels(static_cast<size_t>(side) * 4, 200);
  for (const auto& [width, height] : {std::pair{side, 1u}, std::pair{1u, side}}) {
    const std::string png = MakePng(width, height, &pixels);
    const auto image = platform::DecodePng(png.data(), png.size());
    ASSERT_TRUE(image.has_value()) << width << "x" << height;
    EXPECT_EQ(image->pixels, pixels);
  }
}

TEST(PictureDecode, OversizedOrDamagedFilesGiveNothing) {
  const uint32_t over = platform::kMaxPictureSide + 1;
  const std::vector<uint8_t> row(static_cast<size_t>(over) * 4, 7);
  const std::string good = MakePng(2, 1, &row);
  const struct {
    const char* what;
    std::string file;
  } cases[] = {
      // Complete and valid, but past the bound.
      {"wide", MakePng(over, 1, &row)},
      {"tall", MakePng(1, over, &row)},
      // Headers claiming what the decoder's own limits still let through: without the bound
      // 30000 x 30000 asks for a 3.6 GB pixel buffer (an exception in a 32-bit process), and
      // larger sizes wrap around in the 32-bit size arithmetic.
      {"huge", MakePng(30000, 30000, nullptr)},
      {"absurd", MakePng(1000000, 1000000, nullptr)},
      {"square past the bound", MakePng(over, over, nullptr)},
      {"largest the format allows", MakePng(0x7FFFFFFF, 0x7FFFFFFF, nullptr)},
      {"data cut short", MakePng(64, 64, nullptr)},
      {"file cut short", good.substr(0, good.size() - 20)},
      // A text chunk claiming 1.9 GB in a file of a few dozen bytes: the decoder itself would
      // allocate a buffer of the claimed length before finding the data missing.
      {"chunk longer than the file", good.substr(0, 33) + std::string("\x70\x00\x00\x00zTXt", 8) + good.substr(33)},
      {"no end chunk", good.substr(0, good.size() - 12)},
      {"not a picture", "GIF89a"},
      {"empty", ""},
  };
  for (const auto& c : cases) EXPECT_FALSE(platform::DecodePng(c.file.data(), c.file.size()).has_value()) << c.what;
  EXPECT_FALSE(platform::DecodePng(nullptr, 0).has_value());
}

}  // namespace
