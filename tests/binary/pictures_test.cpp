// Checks the generated button pictures pixel by pixel against their drawings, and the program
// icon's file layout and artwork. The folder of the generated files comes in as
// TARNIVO_PICTURES_DIR, a UTF-8 path such as "Z:/work/main/build/resources".
#include <gtest/gtest.h>
#include <png.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "generated_files.h"
#include "tests/shared/button_drawings.h"
#include "tests/shared/test_params.h"

namespace {

using drawings::Grid;
using drawings::kWhite;
using drawings::Rgb;

// Holds the header fields exactly as libpng reports them, one buffer with the decoded rows and the
// message that RecordError leaves. Each entry of rows points into pixels, so pixels must not be
// resized or reassigned once DecodePng has filled rows.
struct DecodedPng {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bitDepth = 0;
  int colorType = 0;
  int interlace = 0;
  std::vector<unsigned char> pixels;  // as stored: width * channels * bit depth / 8 per row
  std::vector<png_bytep> rows;
  std::string error;
};

// A read cursor over a file already held in memory. libpng pulls bytes from it through
// ReadFromMemory, and offset only grows, never past size.
struct MemoryReader {
  const unsigned char* data;
  size_t size;
  size_t offset;
};

// libpng's read callback. The length is compared with the bytes still left (size - offset), so
// nothing is read past the end. For example, with 100 bytes at offset 90, a request for 16 raises
// png_error. This is how a cut-off file makes DecodePng return false.
void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (length > reader->size - reader->offset) {
    png_error(png, "file ends early");
  }
  std::memcpy(out, reader->data + reader->offset, length);
  reader->offset += length;
}

// libpng's error callback. It copies the message into the DecodedPng that DecodePng passed as the
// error pointer, then jumps back to DecodePng's setjmp. It must not return to libpng.
void RecordError(png_structp png, png_const_charp message) {
  static_cast<DecodedPng*>(png_get_error_ptr(png))->error = message;
  png_longjmp(png, 1);
}

// Warnings are dropped, so only errors decide whether decoding succeeds.
void IgnoreWarning(png_structp, png_const_charp) {}

// Decodes without any transformation, so the header fields are the file's own.
// Everything that outlives a libpng error lives in *out, owned by the caller.
bool DecodePng(const std::vector<unsigned char>& file, DecodedPng* out) {
  // The reader lives on this frame and is handed to libpng by address. It is only used while this
  // call runs.
  MemoryReader reader{file.data(), file.size(), 0};
  // out becomes the error pointer, so RecordError writes its message straight into the caller's
  // struct.
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, out, RecordError, IgnoreWarning);
  if (png == nullptr) {
    out->error = "png_create_read_struct failed";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    out->error = "png_create_info_struct failed";
    return false;
  }
  // Every later png_error lands here through RecordError's longjmp. Both structs are freed, and
  // out->error already holds the reason.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  // The read function has to be installed before png_read_info, which reads the signature and the
  // header through it.
  png_set_read_fn(png, &reader, ReadFromMemory);
  png_read_info(png, info);
  png_get_IHDR(png, info, &out->width, &out->height, &out->bitDepth, &out->colorType, &out->interlace, nullptr,
               nullptr);
  // libpng's own row size is used rather than width * 4, so the buffer also fits other formats;
  // the caller rejects those later. For example, 32 pixels of 8-bit RGBA take 128 bytes.
  png_size_t stride = png_get_rowbytes(png, info);
  out->pixels.assign(stride * out->height, 0);
  out->rows.resize(out->height);
  for (png_uint_32 y = 0; y < out->height; ++y) {
    out->rows[y] = out->pixels.data() + stride * y;
  }
  png_read_image(png, out->rows.data());
  // Reading on to the end chunk makes damage after the pixel data fail as well, not only damage
  // inside the image.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

// Pairs a generated file with the function that draws its expected image. kPictures gives each
// case a name as its first field.
struct PictureCase : tests::NamedCase {
  const char* file;
  Grid (*draw)();
};

// Each row becomes one instance of PictureTest.
const PictureCase kPictures[] = {
    {"Next", "next.png", drawings::DrawNext},
    {"Back", "back.png", drawings::DrawBack},
    {"Close", "close.png", drawings::DrawClose},
    {"Minimize", "minimize.png", drawings::DrawMinimize},
};

// Decoded RGBA pixels of a generated picture as a grid; fails the test on any format fault.
void LoadPicture(const char* file, Grid* grid) {
  // An empty result is taken to mean that the file could not be read.
  std::vector<unsigned char> bytes = generated::Read(file);
  ASSERT_FALSE(bytes.empty()) << "cannot read " << TARNIVO_PICTURES_DIR << "/" << file;
  DecodedPng png;
  ASSERT_TRUE(DecodePng(bytes, &png)) << file << ": " << png.error;
  // Only 8-bit RGBA is accepted. That fixes each pixel at 4 bytes, at rows[y] + x * 4, as the loop
  // below indexes.
  ASSERT_EQ(png.colorType, PNG_COLOR_TYPE_RGB_ALPHA);
  ASSERT_EQ(png.bitDepth, 8);
  // The caller sizes the grid. The picture must match it exactly, so the loop stays inside the
  // decoded rows.
  ASSERT_EQ(png.width, static_cast<png_uint_32>(grid->Width()));
  ASSERT_EQ(png.height, static_cast<png_uint_32>(grid->Height()));
  for (int y = 0; y < grid->Height(); ++y) {
    for (int x = 0; x < grid->Width(); ++x) {
      const unsigned char* p = png.rows[y] + x * 4;
      // The grid keeps only RGB. A pixel that is not fully opaque would otherwise be compared
      // without its alpha.
      ASSERT_EQ(static_cast<int>(p[3]), 255) << "pixel (" << x << ", " << y << ") is not fully opaque";
      grid->Set(x, y, Rgb{p[0], p[1], p[2]});
    }
  }
}

class PictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureTest, EveryPixelMatchesTheDrawing) {
  const Grid expected = GetParam().draw();
  // Filled with -1, a value no byte from the file can produce. Any pixel that LoadPicture leaves
  // unset would then count as wrong.
  Grid actual(expected.Width(), expected.Height(), Rgb{-1, -1, -1});
  // An ASSERT inside LoadPicture only returns from LoadPicture. This wrapper stops the test as
  // well.
  ASSERT_NO_FATAL_FAILURE(LoadPicture(GetParam().file, &actual));
  // Every mismatch is counted, but only the first one is described, which keeps the message short.
  int wrong = 0;
  std::ostringstream first;
  for (int y = 0; y < expected.Height(); ++y) {
    for (int x = 0; x < expected.Width(); ++x) {
      if (actual.At(x, y) != expected.At(x, y)) {
        if (wrong == 0) {
          first << "first at (" << x << ", " << y << "): got " << actual.At(x, y) << ", expected " << expected.At(x, y);
        }
        ++wrong;
      }
    }
  }
  EXPECT_EQ(wrong, 0) << wrong << " wrong pixels, " << first.str();
}

// PrintToStringParamName names each instance from its PictureCase.
INSTANTIATE_TEST_SUITE_P(Buttons, PictureTest, ::testing::ValuesIn(kPictures), ::testing::PrintToStringParamName());

// back.png must be next.png flipped left to right. Column x of back is column 31 - x of next, so x
// = 0 pairs with 31. LoadPicture asserts that both files are 32 by 31.
TEST(PictureFiles, BackIsNextMirrored) {
  Grid next(32, 31, Rgb{});
  Grid back(32, 31, Rgb{});
  ASSERT_NO_FATAL_FAILURE(LoadPicture("next.png", &next));
  ASSERT_NO_FATAL_FAILURE(LoadPicture("back.png", &back));
  for (int y = 0; y < 31; ++y) {
    for (int x = 0; x < 32; ++x) {
      ASSERT_EQ(back.At(x, y), next.At(31 - x, y)) << "at (" << x << ", " << y << ")";
    }
  }
}

TEST(PictureFiles, TruncatedPngIsRejected) {
  // The decoder used above must notice damage, or the checks above could pass on garbage.
  std::vector<unsigned char> bytes = generated::Read("close.png");
  // Leaves enough bytes for the cut below to keep a signature and header in front of the damage.
  ASSERT_GT(bytes.size(), 40u);
  // Removes the 12-byte IEND chunk and part of the chunk before it, so ReadFromMemory runs out of
  // bytes.
  bytes.resize(bytes.size() - 20);
  DecodedPng png;
  EXPECT_FALSE(DecodePng(bytes, &png));
  EXPECT_FALSE(png.error.empty());
}

// ---- Program icon ----

constexpr int kIconSize = 254;
// The colours the icon tests look for: the two ends of the background gradient, the globe's sea
// and its land. The ring uses drawings::kWhite.
constexpr Rgb kGradientLeft{122, 187, 221};
constexpr Rgb kGradientRight{122, 205, 208};
constexpr Rgb kSkyBlue{0, 162, 232};
constexpr Rgb kOffWhite{246, 246, 246};

// Reads a little-endian word. The top byte is widened to uint32_t before the shift by 24, so a
// byte of 0x80 or more does not shift into the sign bit of an int.
uint32_t Le32(const std::vector<unsigned char>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

uint16_t Le16(const std::vector<unsigned char>& b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

// A 6-byte icon directory header plus one 16-byte entry.
constexpr size_t kDirectorySize = 6 + 16;
// Colour rows are padded to 4 bytes: 254 * 3 = 762 rounds up to 764.
constexpr size_t kColourStride = (kIconSize * 3 + 3) / 4 * 4;
// The mask has 1 bit per pixel in rows padded to 32 bits: (254 + 31) / 32 = 8 words, 32 bytes.
constexpr size_t kMaskStride = (kIconSize + 31) / 32 * 4;
// A 40-byte BITMAPINFOHEADER plus 254 rows of 764 + 32 bytes: 40 + 796 * 254 = 202224.
constexpr size_t kImageSize = 40 + (kColourStride + kMaskStride) * kIconSize;

class IconTest : public ::testing::Test {
 protected:
  // Runs before each test. A failed read ends that test before any fixed offset is used.
  void SetUp() override {
    m_file = generated::Read("icon.ico");
    ASSERT_FALSE(m_file.empty()) << "cannot read " << TARNIVO_PICTURES_DIR << "/icon.ico";
  }

  // The colour half of the single image; valid once the layout checks have passed.
  Grid Pixels() const {
    Grid grid(kIconSize, kIconSize, Rgb{});
    // The image offset is stored at byte 18 of the directory. The colour rows start right after
    // the 40-byte header.
    size_t colour = Le32(m_file, 18) + 40;
    for (int y = 0; y < kIconSize; ++y) {
      // DIB rows run from the bottom up.
      const unsigned char* row = m_file.data() + colour + (kIconSize - 1 - y) * kColourStride;
      for (int x = 0; x < kIconSize; ++x) {
        // Pixels are stored blue, green, red, so the bytes are reversed into Rgb.
        grid.Set(x, y, Rgb{row[x * 3 + 2], row[x * 3 + 1], row[x * 3]});
      }
    }
    return grid;
  }

  void CheckLayout() const {
    // Makes sure the directory and the image header are there before any fixed offset below is
    // read.
    ASSERT_GE(m_file.size(), kDirectorySize + 40);
    // Directory: reserved, type 1 (icon), one image.
    EXPECT_EQ(Le16(m_file, 0), 0);
    EXPECT_EQ(Le16(m_file, 2), 1);
    ASSERT_EQ(Le16(m_file, 4), 1);
    // Entry: 254 x 254, no palette, one plane, 24 bits, size and offset of the image.
    EXPECT_EQ(m_file[6], kIconSize);
    EXPECT_EQ(m_file[7], kIconSize);
    EXPECT_EQ(m_file[8], 0);
    EXPECT_EQ(m_file[9], 0);
    EXPECT_EQ(Le16(m_file, 10), 1);
    EXPECT_EQ(Le16(m_file, 12), 24);
    // Fixes the image size and offset, so Pixels and the mask check can rely on the constants
    // above.
    ASSERT_EQ(Le32(m_file, 14), kImageSize);
    ASSERT_EQ(Le32(m_file, 18), kDirectorySize);
    // Nothing may follow the one image.
    ASSERT_EQ(m_file.size(), kDirectorySize + kImageSize);
    // The image header: its height counts the colour and the mask halves.
    size_t info = kDirectorySize;
    EXPECT_EQ(Le32(m_file, info), 40u);
    EXPECT_EQ(static_cast<int32_t>(Le32(m_file, info + 4)), kIconSize);
    // 2 * 254 = 508, because the colour half and the mask half are stacked.
    EXPECT_EQ(static_cast<int32_t>(Le32(m_file, info + 8)), kIconSize * 2);
    EXPECT_EQ(Le16(m_file, info + 12), 1);
    EXPECT_EQ(Le16(m_file, info + 14), 24);
    // Uncompressed, so the row strides above describe the data.
    EXPECT_EQ(Le32(m_file, info + 16), static_cast<uint32_t>(BI_RGB));
  }

  std::vector<unsigned char> m_file;
};

TEST_F(IconTest, OneOpaqueImageOf254By254At24Bits) {
  ASSERT_NO_FATAL_FAILURE(CheckLayout());
  // The mask half starts after the directory, the header and 254 colour rows. A clear mask bit
  // shows the colour pixel, so an all-zero mask means a fully opaque icon.
  const auto mask = static_cast<std::ptrdiff_t>(kDirectorySize + 40 + kColourStride * kIconSize);
  auto set = std::find_if(m_file.begin() + mask, m_file.end(), [](unsigned char b) { return b != 0; });
  // The reported index counts from the start of the mask.
  EXPECT_TRUE(set == m_file.end()) << "mask byte " << (set - m_file.begin() - mask) << " is not clear";
}

TEST_F(IconTest, BackgroundIsAHorizontalGradient) {
  ASSERT_NO_FATAL_FAILURE(CheckLayout());
  const Grid icon = Pixels();
  // The top and bottom rows lie clear of the globe.
  for (int y : {0, kIconSize - 1}) {
    SCOPED_TRACE("row " + std::to_string(y));
    EXPECT_EQ(icon.At(0, y), kGradientLeft);
    EXPECT_EQ(icon.At(kIconSize - 1, y), kGradientRight);
    for (int x = 1; x < kIconSize; ++x) {
      Rgb left = icon.At(x - 1, y);
      Rgb here = icon.At(x, y);
      // Red stays at 122 along the row. Green never falls and blue never rises from left to right,
      // matching the ends 187 to 205 and 221 to 208.
      ASSERT_EQ(here.r, 122) << "at x = " << x;
      ASSERT_GE(here.g, left.g) << "green falls at x = " << x;
      ASSERT_LE(here.b, left.b) << "blue rises at x = " << x;
      // Row 0 is compared with row 253 at every x, so the two rows carry the same colours.
      ASSERT_EQ(here, icon.At(x, kIconSize - 1 - y)) << "the colour changes down column " << x;
    }
  }
}

// Where the sky-blue pixels lie: the globe's extent.
struct Box {
  // Starts empty, so the first Add sets all four edges. A box that never saw a pixel keeps right
  // at -1, which the tests check.
  int left = kIconSize;
  int top = kIconSize;
  int right = -1;
  int bottom = -1;
  void Add(int x, int y) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

Box Extent(const Grid& icon, Rgb colour) {
  Box box;
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) {
      if (icon.At(x, y) == colour) {
        box.Add(x, y);
      }
    }
  }
  return box;
}

// The globe: its extent, its centre and its radius.
struct Globe {
  Box box;
  double cx;
  double cy;
  double radius;
};

// The centre is the middle of the box and the radius is half its width. For example, left 30 and
// right 224 give cx 127, width 195 and radius 97.5.
Globe FindGlobe(const Grid& icon) {
  const Box box = Extent(icon, kSkyBlue);
  return {box, (box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0, box.Width() / 2.0};
}

TEST_F(IconTest, GlobeIsAbout195AcrossAndSlightlyAboveTheCentre) {
  ASSERT_NO_FATAL_FAILURE(CheckLayout());
  const Grid icon = Pixels();
  Box globe = Extent(icon, kSkyBlue);
  // right stays at -1 only when no pixel matched.
  ASSERT_GE(globe.right, 0) << "no sky-blue pixel at all";
  EXPECT_NEAR(globe.Width(), 195, 6);
  EXPECT_NEAR(globe.Height(), 195, 6);
  double centreX = (globe.left + globe.right) / 2.0;
  double centreY = (globe.top + globe.bottom) / 2.0;
  // The middle is (254 - 1) / 2 = 126.5. The centre must be within 3 pixels of it across, and
  // between 2 and 20 pixels higher, since rows count downward. That puts centreY between 106.5 and
  // 124.5.
  EXPECT_NEAR(centreX, (kIconSize - 1) / 2.0, 3.0);
  EXPECT_LT(centreY, (kIconSize - 1) / 2.0 - 2.0);
  EXPECT_GT(centreY, (kIconSize - 1) / 2.0 - 20.0);
  // The middle of the globe is open sea.
  int cx = static_cast<int>(centreX);
  int cy = static_cast<int>(centreY);
  for (int dy = -8; dy <= 8; ++dy) {
    for (int dx = -8; dx <= 8; ++dx) {
      if (dx * dx + dy * dy <= 64) {
        ASSERT_EQ(icon.At(cx + dx, cy + dy), kSkyBlue) << "at (" << cx + dx << ", " << cy + dy << ")";
      }
    }
  }
}

TEST_F(IconTest, UsesOnlyTheBackgroundAndTheFigureColours) {
  ASSERT_NO_FATAL_FAILURE(CheckLayout());
  const Grid icon = Pixels();
  const auto [globe, cx, cy, radius] = FindGlobe(icon);
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) {
      Rgb c = icon.At(x, y);
      // The background is compared with row 0 at the same column. The background test shows that
      // the gradient changes only across x there.
      bool background = c == icon.At(x, 0);
      bool figure = c == kSkyBlue || c == kOffWhite || c == kWhite;
      ASSERT_TRUE(background || figure) << "unexpected colour " << c << " at (" << x << ", " << y << ")";
      double distance = std::hypot(x - cx, y - cy);
      // Globe colours may lie up to one pixel past the radius, and background may not show more
      // than two pixels inside it. This leaves a thin band for the round edge.
      if (c == kSkyBlue || c == kOffWhite) {
        ASSERT_LE(distance, radius + 1.0) << c << " outside the globe at (" << x << ", " << y << ")";
      }
      if (distance < radius - 2.0) {
        ASSERT_TRUE(figure) << "background showing through the globe at (" << x << ", " << y << ")";
      }
    }
  }
}

TEST_F(IconTest, TwoLandMassesUpperLeftAndLowerRight) {
  ASSERT_NO_FATAL_FAILURE(CheckLayout());
  const Grid icon = Pixels();
  const auto [globe, cx, cy, radius] = FindGlobe(icon);
  // Group the off-white pixels into 4-connected regions.
  std::vector<int> region(kIconSize * kIconSize, -1);
  struct Mass {
    long long sumX = 0;
    long long sumY = 0;
    long long count = 0;
  };
  std::vector<Mass> masses;
  // Each off-white pixel not yet claimed starts a new region, which is flood-filled with an
  // explicit stack. Pixels are marked when pushed, so each is pushed and counted once.
  for (int start = 0; start < kIconSize * kIconSize; ++start) {
    if (region[start] != -1 || icon.At(start % kIconSize, start / kIconSize) != kOffWhite) {
      continue;
    }
    int id = static_cast<int>(masses.size());
    masses.emplace_back();
    std::vector<int> pending{start};
    region[start] = id;
    while (!pending.empty()) {
      int at = pending.back();
      pending.pop_back();
      int x = at % kIconSize;
      int y = at / kIconSize;
      masses[id].sumX += x;
      masses[id].sumY += y;
      ++masses[id].count;
      const std::array<std::array<int, 2>, 4> steps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
      for (const auto& [dx, dy] : steps) {
        int nx = x + dx;
        int ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= kIconSize || ny >= kIconSize) {
          continue;
        }
        int next = ny * kIconSize + nx;
        if (region[next] == -1 && icon.At(nx, ny) == kOffWhite) {
          region[next] = id;
          pending.push_back(next);
        }
      }
    }
  }
  ASSERT_EQ(masses.size(), 2u);
  // Sorts by mean x without dividing. a.sumX / a.count < b.sumX / b.count is rearranged to a.sumX
  // * b.count < b.sumX * a.count, which holds because every count is at least 1.
  std::sort(masses.begin(), masses.end(),
            [](const Mass& a, const Mass& b) { return a.sumX * b.count < b.sumX * a.count; });
  const Mass& west = masses[0];
  const Mass& east = masses[1];
  // The western mass must lie left of and above the globe's centre, the eastern one right of and
  // below it.
  EXPECT_LT(static_cast<double>(west.sumX) / west.count, cx);
  EXPECT_LT(static_cast<double>(west.sumY) / west.count, cy);
  EXPECT_GT(static_cast<double>(east.sumX) / east.count, cx);
  EXPECT_GT(static_cast<double>(east.sumY) / east.count, cy);
  // Real land masses, not a few stray pixels.
  EXPECT_GT(west.count, 500);
  EXPECT_GT(east.count, 500);
}

TEST_F(IconTest, RingIsAThinStrokeRisingToTheRightAcrossTheGlobe) {
  ASSERT_NO_FATAL_FAILURE(CheckLayout());
  const Grid icon = Pixels();
  const auto [globe, cx, cy, radius] = FindGlobe(icon);
  // ring covers every white pixel; onGlobe covers only those well inside the globe's edge.
  Box ring;
  Box onGlobe;
  double sumX = 0;
  double sumY = 0;
  double sumXY = 0;
  double sumXX = 0;
  int count = 0;
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) {
      if (icon.At(x, y) != kWhite) {
        continue;
      }
      ring.Add(x, y);
      if (std::hypot(x - cx, y - cy) < radius - 2.0) {
        onGlobe.Add(x, y);
      }
      sumX += x;
      sumY += y;
      sumXY += static_cast<double>(x) * y;
      sumXX += static_cast<double>(x) * x;
      ++count;
    }
  }
  ASSERT_GT(count, 0) << "no white pixel at all";
  // Across the face of the globe, from its left quarter to its right quarter.
  ASSERT_GE(onGlobe.right, 0) << "the ring never crosses the globe";
  EXPECT_LT(onGlobe.left, globe.left + globe.Width() / 4);
  EXPECT_GT(onGlobe.right, globe.right - globe.Width() / 4);
  // Rising to the right: y falls as x grows (rows count downwards).
  double slope = (count * sumXY - sumX * sumY) / (count * sumXX - sumX * sumX);
  EXPECT_LT(slope, -0.2);
  EXPECT_GT(slope, -2.0);
  // Thin: a stroke a few pixels wide, far from covering its bounding box.
  EXPECT_LT(count, 4 * (ring.Width() + ring.Height()));
}

}  // namespace
