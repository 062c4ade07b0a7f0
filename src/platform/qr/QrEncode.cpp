/*
 * Encodes text into a module matrix with ZXing, then enlarges that matrix into an opaque
 * black-on-white RGBA picture; a module size of zero or less, or a failed encode, gives back the
 * empty picture.
 */
#include "platform/qr/QrEncode.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <exception>

namespace brim {

Picture EncodeQr(const std::string& text, int modulePixels) {
  Picture picture;
  if (modulePixels <= 0) return picture;
  ZXing::BitMatrix modules;
  try {
    // Size 0 gives one pixel per module; the margin is the quiet zone.
    modules = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setMargin(4).encode(text, 0, 0);
  } catch (const std::exception&) {
    return picture;
  }
  const int n = modules.width();
  // A 21-module code with its margin is 29 modules wide, so at 10 pixels per module the picture is
  // 290 pixels square.
  picture.width = picture.height = n * modulePixels;
  picture.rgba.assign(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4, 255);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (modules.get(x / modulePixels, y / modulePixels)) {
        uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * static_cast<size_t>(picture.width) +
                                    static_cast<size_t>(x)) * 4];
        p[0] = p[1] = p[2] = 0;
      }
  ++picture.version;
  return picture;
}

}  // namespace brim
