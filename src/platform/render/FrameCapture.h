// Frame capture: the pixels of the drawn frame as 24-bit RGB (no alpha), rows from the
// top, and PNG encoding of such an image. The window captures after it has drawn a
// frame and before it shows it (--screenshot; the share feature asks through
// ScreenCapture).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Pictures.h"

namespace brim {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 3 bytes, row 0 at the top

  bool empty() const { return width <= 0 || height <= 0; }
  // Pixel (x, y) from the top left; nothing is read outside the image.
  bool At(int x, int y, uint8_t& r, uint8_t& g, uint8_t& b) const;
};

// Reads the rectangle (x, y, width, height) of the current framebuffer, y counted from
// the top. Needs the GL context current; an empty image for an empty rectangle.
RgbImage CaptureFramebuffer(int x, int y, int width, int height, int framebufferHeight);

// PNG bytes of the image; empty for an empty image.
std::vector<uint8_t> EncodePng(const RgbImage& image);
// Writes the PNG, replacing any file there. False with the reason in `why`.
bool WritePng(const RgbImage& image, const std::string& path, std::string* why);
// The same for an RGBA picture; its alpha is dropped.
bool WritePng(const Picture& picture, const std::string& path, std::string* why);

// What the share feature captures the screen through: the image of the next frame
// drawn, delivered on the main thread once that frame is complete.
class ScreenCapture {
 public:
  virtual ~ScreenCapture() = default;
  virtual void RequestCapture(std::function<void(const RgbImage&)> done) = 0;
};

}  // namespace brim
