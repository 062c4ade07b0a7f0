/*
 * Encodes small generated images as PNG, in memory and to disk, and reads the header bytes back to
 * check size and colour format. Gradient supplies the pixels, with a value at each place that can
 * be predicted. The same tests fix what happens on bad input: an empty or too short image encodes
 * to nothing, a failed write returns false, and a pixel outside the image is not read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/render/FrameCapture.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

uint32_t BigEndian(const std::vector<uint8_t>& b, size_t at) {
  // The casts come before the shifts because a uint8_t is promoted to int, and 0x89 << 24 does not
  // fit in one.
  return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
         static_cast<uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

RgbImage Gradient(int w, int h) {
  RgbImage image;
  image.width = w;
  image.height = h;
  image.pixels.resize(static_cast<size_t>(w * h * 3));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &image.pixels[static_cast<size_t>((y * w + x) * 3)];
      // Red runs from 0 to 255 across and green downwards; a width of 3 gives 0, 127, 255. The max
      // keeps an image one pixel wide or high from dividing by zero.
      p[0] = static_cast<uint8_t>(x * 255 / std::max(1, w - 1));
      p[1] = static_cast<uint8_t>(y * 255 / std::max(1, h - 1));
      p[2] = 128;
    }
  return image;
}

TEST(FrameCaptureTest, PngHasTheImageSizeAndNoAlpha) {
  const std::vector<uint8_t> png = EncodePng(Gradient(37, 21));
  // 33 bytes are the 8-byte signature and the whole IHDR chunk: length 4, type 4, data 13,
  // checksum 4. That puts the type at 12, the width at 16 and the height at 20.
  ASSERT_GT(png.size(), 33u);
  const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), png.begin()));
  EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
  EXPECT_EQ(BigEndian(png, 16), 37u);
  EXPECT_EQ(BigEndian(png, 20), 21u);
  EXPECT_EQ(png[24], 8);  // bits per channel
  EXPECT_EQ(png[25], 2);  // colour type 2: RGB, no alpha
  EXPECT_TRUE(EncodePng(RgbImage{}).empty());
  // 4 x 4 RGB pixels need 48 bytes.
  RgbImage shortBuffer = Gradient(4, 4);
  shortBuffer.pixels.resize(10);  // fewer bytes than the size claims
  EXPECT_TRUE(EncodePng(shortBuffer).empty());
}

TEST(FrameCaptureTest, WritingAgainReplacesTheFile) {
  test::TempDir dir;
  const std::string path = dir.path() + "/shot.png";
  std::string why;
  // The bigger picture goes first, so that any of its bytes left behind would show in the
  // comparison below.
  ASSERT_TRUE(WritePng(Gradient(64, 64), path, &why)) << why;
  ASSERT_TRUE(WritePng(Gradient(8, 2), path, &why)) << why;
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(BigEndian(bytes, 16), 8u);
  EXPECT_EQ(bytes, EncodePng(Gradient(8, 2)));
  EXPECT_FALSE(WritePng(RgbImage{}, path, &why));
  EXPECT_FALSE(WritePng(Gradient(2, 2), dir.path() + "/no/such/folder/x.png", &why));
  EXPECT_NE(why.find("cannot write"), std::string::npos);
}

TEST(FrameCaptureTest, PixelReadsStayInsideTheImage) {
  const RgbImage image = Gradient(3, 2);
  uint8_t r = 0, g = 0, b = 0;
  // The last pixel of a 3 x 2 image, where both ramps reach 255.
  ASSERT_TRUE(image.At(2, 1, r, g, b));
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 255);
  // One step past each edge. Column 3 of row 0 would have the index of the first pixel of row 1,
  // so checking the index alone would not catch it.
  for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}})
    EXPECT_FALSE(image.At(x, y, r, g, b));
}

}  // namespace
}  // namespace brim
