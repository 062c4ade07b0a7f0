/*
 * Draws a text as a QR code picture and places such a picture in a simulated camera frame.
 * FrameWithCode goes backwards, finding for each frame pixel the spot of the code it shows, so
 * turning and scaling leave no holes. The same arguments give the same frame, noise included.
 */
#include "platform/desktop/QrEncode.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <algorithm>
#include <cmath>
#include <exception>

namespace brim {

// Returns an empty picture when the module size is not positive or the text cannot be encoded. The
// smallest code has 21 modules a side; with the margin that is 29, or 87 pixels at 3 per module.
Picture EncodeQr(const std::string& text, int modulePixels) {
  Picture picture;
  if (modulePixels <= 0) return picture;
  ZXing::BitMatrix modules;
  try {
    // Size 0 gives one pixel per module; the margin is the quiet zone.
    modules =
        ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setMargin(4).encode(text, 0, 0);
  } catch (const std::exception&) {
    return picture;
  }
  const int n = modules.width();
  picture.width = picture.height = n * modulePixels;
  // Filling with 255 makes the picture white and opaque, so only the colours of dark pixels need
  // writing.
  picture.rgba.assign(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4,
                      255);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (modules.get(x / modulePixels, y / modulePixels)) {
        uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * static_cast<size_t>(picture.width) +
                                    static_cast<size_t>(x)) *
                                   4];
        p[0] = p[1] = p[2] = 0;
      }
  ++picture.version;
  return picture;
}

Picture FrameWithCode(const Picture& code, int width, int height, const CodeInView& place) {
  Picture frame;
  if (width <= 0 || height <= 0) return frame;
  frame.width = width;
  frame.height = height;
  frame.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  const float rad = place.degrees * 3.14159265f / 180.0f;
  const float c = std::cos(rad), s = std::sin(rad);
  const float cx = place.centreX * static_cast<float>(width),
              cy = place.centreY * static_cast<float>(height);
  const float half = static_cast<float>(code.width) * 0.5f;
  // At scale 2, a frame pixel 10 to the right of the centre reads 5 code pixels from it.
  const float inv = place.scale > 0.0f ? 1.0f / place.scale : 1.0f;
  uint32_t rng = place.seed ? place.seed : 1;
  auto sample = [&code](float u, float v) -> float {
    // Bilinear; the edge pixels are white (the quiet zone).
    const float fx = std::floor(u - 0.5f), fy = std::floor(v - 0.5f);
    const float ax = u - 0.5f - fx, ay = v - 0.5f - fy;
    auto at = [&code](int x, int y) -> float {
      if (x < 0 || y < 0 || x >= code.width || y >= code.height) return 255.0f;
      return code.rgba[(static_cast<size_t>(y) * static_cast<size_t>(code.width) +
                        static_cast<size_t>(x)) *
                       4];
    };
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    return (at(x0, y0) * (1 - ax) + at(x0 + 1, y0) * ax) * (1 - ay) +
           (at(x0, y0 + 1) * (1 - ax) + at(x0 + 1, y0 + 1) * ax) * ay;
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - cx) * inv,
                  dy = (static_cast<float>(y) + 0.5f - cy) * inv;
      // Undo the turn, then the shear, into code coordinates.
      float u = c * dx + s * dy, v = -s * dx + c * dy;
      u -= place.skew * v;
      float grey = place.background;
      if (code.valid() && std::fabs(u) < half && std::fabs(v) < half)
        grey = sample(u + half, v + half);
      if (place.noise > 0) {
        // The low bits of such a generator repeat quickly, so the number is taken from the higher
        // ones. Noise 3 gives a span of 7 and so offsets from -3 to 3.
        rng = rng * 1664525u + 1013904223u;
        const int span = place.noise * 2 + 1;
        grey += static_cast<float>(static_cast<int>((rng >> 8) % static_cast<uint32_t>(span)) -
                                   place.noise);
      }
      // Noise can push the grey outside 0..255, where the conversion to a byte would be undefined.
      const auto g = static_cast<uint8_t>(std::clamp(grey, 0.0f, 255.0f));
      uint8_t* p = &frame.rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) +
                                static_cast<size_t>(x)) *
                               4];
      p[0] = g;
      p[1] = g;
      p[2] = g;
      p[3] = 255;
    }
  }
  ++frame.version;
  return frame;
}

}  // namespace brim
