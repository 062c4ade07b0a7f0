/*
 * Turns RGBA pixels into a grey picture and looks for a QR code in it with ZXing. Failures come
 * back as a status and a text, not as exceptions.
 */
#include "platform/qr/QrDecoder.h"

#include <ZXing/ReadBarcode.h>

#include <exception>

namespace brim {

bool LuminanceSource::Fill(const uint8_t* rgba, size_t rgbaBytes, int width, int height) {
  // Cleared first, so a refused picture leaves an empty source, which Decode reports as failed.
  width_ = height_ = 0;
  if (!rgba || width <= 0 || height <= 0) return false;
  const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
  // Dividing the byte count avoids a product that could overflow.
  if (rgbaBytes / 4 < pixels) return false;
  luminance_.resize(pixels);
  uint8_t* out = luminance_.data();
  // The Rec. 601 weights in 8.8 fixed point (77 + 150 + 29 = 256).
  for (size_t i = 0; i < pixels; ++i, rgba += 4)
    out[i] = static_cast<uint8_t>((77u * rgba[0] + 150u * rgba[1] + 29u * rgba[2]) >> 8);
  width_ = width;
  height_ = height;
  return true;
}

QrDecodeResult QrDecoder::Decode(const LuminanceSource& source) const {
  QrDecodeResult result;
  if (source.width() <= 0 || source.height() <= 0) {
    result.status = QrDecodeResult::Status::Failed;
    result.error = "the picture is empty";
    return result;
  }
  try {
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryRotate(autoRotate);
    // The view only points at the luminance, so the source must stay unchanged during the decode.
    const ZXing::ImageView view(source.luminance().data(), source.width(), source.height(),
                                ZXing::ImageFormat::Lum);
    const ZXing::Result found = ZXing::ReadBarcode(view, hints);
    if (found.isValid()) {
      result.status = QrDecodeResult::Status::Found;
      result.text = found.text();
    }
  } catch (const std::exception& e) {
    result.status = QrDecodeResult::Status::Failed;
    result.error = e.what();
  } catch (...) {
    // Nothing may escape: on the worker's thread an uncaught exception would end the program.
    result.status = QrDecodeResult::Status::Failed;
    result.error = "the QR decoder failed";
  }
  return result;
}

}  // namespace brim
