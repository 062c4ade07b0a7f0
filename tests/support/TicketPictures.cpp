#include "support/TicketPictures.h"

#include "platform/render/FrameCapture.h"

namespace brim::test {

Picture TicketFrame(const std::string& text, int width, int height, const CodeInView& place, int modulePixels) {
  return FrameWithCode(EncodeQr(text, modulePixels), width, height, place);
}

bool SavePicture(const Picture& picture, const std::string& path) {
  RgbImage rgb;
  rgb.width = picture.width;
  rgb.height = picture.height;
  rgb.pixels.reserve(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 3);
  for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4)
    rgb.pixels.insert(rgb.pixels.end(), picture.rgba.begin() + static_cast<long>(i),
                      picture.rgba.begin() + static_cast<long>(i) + 3);
  std::string why;
  return WritePng(rgb, path, &why);
}

}  // namespace brim::test
