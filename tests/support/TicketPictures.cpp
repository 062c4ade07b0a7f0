/*
 * Puts the QR code of a text into a camera-sized frame, and saves pictures as PNG files, dropping
 * the reason when that fails.
 */
#include "support/TicketPictures.h"

#include "platform/render/FrameCapture.h"

namespace brim::test {

Picture TicketFrame(const std::string& text, int width, int height, const CodeInView& place,
                    int modulePixels) {
  return FrameWithCode(EncodeQr(text, modulePixels), width, height, place);
}

bool SavePicture(const Picture& picture, const std::string& path) {
  std::string why;
  return WritePng(picture, path, &why);
}

}  // namespace brim::test
