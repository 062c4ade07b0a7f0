// The QR decoder: finds a QR code in a luminance picture and gives its text.
//
//   LuminanceSource source;
//   source.Fill(rgba, width, height);
//   QrDecodeResult r = decoder.Decode(source);
//
// Only QR codes are looked for. With autoRotate the decoder also tries the picture
// turned (a ticket held sideways or upside down).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace brim {

// One 8-bit luminance value per pixel, built from RGBA pixels.
class LuminanceSource {
 public:
  // Builds the luminance of width x height RGBA pixels (rows from the top, no padding).
  // False, leaving the source empty, when `rgbaBytes` is too short for that size.
  bool Fill(const uint8_t* rgba, size_t rgbaBytes, int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& luminance() const { return luminance_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> luminance_;  // kept between fills: no allocation per frame
};

struct QrDecodeResult {
  enum class Status { Found, NotFound, Failed };
  Status status = Status::NotFound;
  std::string text;   // Found: the decoded text (UTF-8)
  std::string error;  // Failed: what went wrong
};

class QrDecoder {
 public:
  bool autoRotate = true;  // = true // also look at the picture turned by 90°, 180° and 270°

  // Never throws: a failure inside the decoding library comes back as Failed.
  QrDecodeResult Decode(const LuminanceSource& source) const;
};

}  // namespace brim
