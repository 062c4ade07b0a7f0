/*
 * Copies a framebuffer rectangle into a top-down RGB image, turns such an image into PNG bytes
 * through stb, and writes them to disk. CaptureFramebuffer fills an RgbImage, and both WritePng
 * overloads end in EncodePng, the RGBA one after dropping alpha. An encoding failure travels as an
 * empty result, which WritePng turns into false and a reason.
 */
#include "platform/render/FrameCapture.h"

#include <stb_image_write.h>

#include <cstring>
#include <fstream>

#include "platform/AtomicFile.h"
#include "platform/render/Gl.h"

namespace brim {

bool RgbImage::At(int x, int y, uint8_t& r, uint8_t& g, uint8_t& b) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return false;
  const size_t i =
      (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
  // Guards against a pixel buffer shorter than width and height promise; the outputs stay
  // untouched on false.
  if (i + 2 >= pixels.size()) return false;
  r = pixels[i];
  g = pixels[i + 1];
  b = pixels[i + 2];
  return true;
}

RgbImage CaptureFramebuffer(int x, int y, int width, int height, int framebufferHeight) {
  RgbImage image;
  if (width <= 0 || height <= 0) return image;
  // RGBA bytes are the read format every GL and GLES guarantees.
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  // Rows come without padding, matching the width * 4 stride of the copy below. The setting stays
  // in the context afterwards.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL counts y from the bottom: in a framebuffer 1000 high, a rectangle at y 100 with height 200
  // starts at 700.
  glReadPixels(x, framebufferHeight - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
               rgba.data());
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  for (int row = 0; row < height; ++row) {
    // GL's rows start at the bottom.
    const uint8_t* src =
        rgba.data() + static_cast<size_t>(height - 1 - row) * static_cast<size_t>(width) * 4;
    uint8_t* dst = image.pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(width) * 3;
    for (int col = 0; col < width; ++col) {
      dst[col * 3] = src[col * 4];
      dst[col * 3 + 1] = src[col * 4 + 1];
      dst[col * 3 + 2] = src[col * 4 + 2];
    }
  }
  return image;
}

std::vector<uint8_t> EncodePng(const RgbImage& image) {
  std::vector<uint8_t> out;
  // The encoder gets no buffer size and reads width * height * 3 bytes, so a shorter buffer is
  // turned away here.
  if (image.empty() || image.pixels.size() < static_cast<size_t>(image.width) * image.height * 3)
    return out;
  // Appends, so the result is whole however many pieces the library hands over.
  auto sink = [](void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    const auto* p = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), p, p + size);
  };
  if (!stbi_write_png_to_func(sink, &out, image.width, image.height, 3, image.pixels.data(),
                              image.width * 3))
    out.clear();
  return out;
}

bool WritePng(const RgbImage& image, const std::string& path, std::string* why) {
  const std::vector<uint8_t> png = EncodePng(image);
  if (png.empty()) {
    if (why) *why = "nothing to encode";
    return false;
  }
  // Through a temporary file: a picture cut short by a full disk never replaces a whole one.
  std::string error;
  if (!WriteFileAtomically(
          path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), &error)) {
    if (why) *why = "cannot write " + path + ": " + error;
    return false;
  }
  return true;
}

bool WritePng(const Picture& picture, const std::string& path, std::string* why) {
  RgbImage rgb;
  // An invalid picture leaves rgb empty, so the call below fails with "nothing to encode".
  if (picture.valid()) {
    rgb.width = picture.width;
    rgb.height = picture.height;
    rgb.pixels.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 3);
    for (size_t i = 0, o = 0; o < rgb.pixels.size(); i += 4, o += 3) {
      rgb.pixels[o] = picture.rgba[i];
      rgb.pixels[o + 1] = picture.rgba[i + 1];
      rgb.pixels[o + 2] = picture.rgba[i + 2];
    }
  }
  return WritePng(rgb, path, why);
}

}  // namespace brim
