/*
 * Draws ticket codes into made-up camera frames, turns the RGBA pixels into luminance and checks
 * what the decoder reads from it. The source must be filled before Decode sees it. The tests keep
 * three outcomes apart: a code read, a frame with none in view, and a source that holds no pixels.
 * The last test looks at the luminance values alone.
 */
#include <gtest/gtest.h>

#include "platform/qr/QrDecoder.h"
#include "support/TicketPictures.h"
#include "ticket/TicketPayload.h"

namespace brim {
namespace {

// A new source and decoder serve each frame, so nothing carries over from one case to the next.
QrDecodeResult DecodeFrame(const Picture& frame) {
  LuminanceSource source;
  EXPECT_TRUE(source.Fill(frame.rgba.data(), frame.rgba.size(), frame.width, frame.height));
  return QrDecoder{}.Decode(source);
}

// Tickets as a webcam sees them: anywhere in the frame, turned, at a slant, small, grainy.
TEST(QrDecoderTest, ReadsTicketsHeldAnyWayUp) {
  const std::string payload =
      MakeTicketPayload(1200, {{1, 2, 4, 16, 20, 32}, {3, 9, 15, 27, 33, 45}});
  struct Case {
    const char* what;
    int width, height;
    CodeInView place;
    int module;
  };
  // Fields of CodeInView not set here keep their defaults. The centre is a share of the frame, so
  // 0.5, 0.5 is its middle at any frame size.
  auto at = [](float x, float y, float scale, float degrees, float skew, int noise) {
    CodeInView p;
    p.centreX = x;
    p.centreY = y;
    p.scale = scale;
    p.degrees = degrees;
    p.skew = skew;
    p.noise = noise;
    return p;
  };
  const Case cases[] = {
      {"upright in the middle", 1280, 720, at(0.5f, 0.5f, 1, 0, 0, 0), 6},
      {"a quarter turn", 1280, 720, at(0.5f, 0.5f, 1, 90, 0, 0), 6},
      {"upside down", 1280, 720, at(0.5f, 0.5f, 1, 180, 0, 0), 6},
      {"three quarter turns", 1280, 720, at(0.5f, 0.5f, 1, 270, 0, 0), 6},
      {"tilted 25 degrees", 1280, 720, at(0.4f, 0.55f, 1, 25, 0, 0), 6},
      {"held at a slant", 1280, 720, at(0.5f, 0.5f, 1, 5, 0.18f, 0), 6},
      {"grainy", 1280, 720, at(0.5f, 0.5f, 1, 0, 0, 40), 6},
      {"small, in a corner", 1280, 720, at(0.2f, 0.25f, 0.55f, 10, 0, 10), 6},
      {"large in full HD", 1920, 1080, at(0.5f, 0.5f, 2.2f, 12, 0, 20), 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QrDecodeResult r =
        DecodeFrame(test::TicketFrame(payload, c.width, c.height, c.place, c.module));
    EXPECT_EQ(r.status, QrDecodeResult::Status::Found);
    EXPECT_EQ(r.text, payload);
  }
}

TEST(QrDecoderTest, AFrameWithoutACodeIsNotAFailure) {
  CodeInView empty;
  empty.noise = 30;
  const QrDecodeResult r = DecodeFrame(FrameWithCode(Picture{}, 1280, 720, empty));
  EXPECT_EQ(r.status, QrDecodeResult::Status::NotFound);
  EXPECT_TRUE(r.error.empty());
}

TEST(QrDecoderTest, PixelsTooFewForTheSizeAreRefusedAndAnEmptySourceFails) {
  // 16 x 16 pixels of 4 bytes need 1024 bytes, and this holds 1023.
  std::vector<uint8_t> rgba(16 * 16 * 4 - 1, 255);
  LuminanceSource source;
  EXPECT_FALSE(source.Fill(rgba.data(), rgba.size(), 16, 16));
  // As a signed product -4 * 16 * 4 is -256, less than the bytes present, so a length comparison
  // alone would not catch a negative width.
  EXPECT_FALSE(source.Fill(rgba.data(), rgba.size(), -4, 16));
  // After both refusals the source still has no width, and decoding it counts as Failed, not as
  // NotFound.
  EXPECT_EQ(source.width(), 0);
  const QrDecodeResult r = QrDecoder{}.Decode(source);
  EXPECT_EQ(r.status, QrDecodeResult::Status::Failed);
  EXPECT_FALSE(r.error.empty());
}

TEST(QrDecoderTest, LuminanceWeighsGreenMostAndKeepsWhiteAndBlack) {
  // Five opaque pixels in one row: white, black, red, green, blue.
  const std::vector<uint8_t> rgba = {255, 255, 255, 255, 0, 0,   0, 255, 255, 0,
                                     0,   255, 0,   255, 0, 255, 0, 0,   255, 255};
  LuminanceSource source;
  ASSERT_TRUE(source.Fill(rgba.data(), rgba.size(), 5, 1));
  const auto& y = source.luminance();
  EXPECT_EQ(y[0], 255);
  EXPECT_EQ(y[1], 0);
  // Only the order green, red, blue is checked, so the exact weights and their rounding are left
  // open.
  EXPECT_GT(y[3], y[2]);
  EXPECT_GT(y[2], y[4]);
}

}  // namespace
}  // namespace brim
