// Makes QR code pictures: black modules on white with a quiet zone, as a printed
// ticket shows them. The tests and benchmarks build their ticket pictures with it.
#pragma once

#include <string>

#include "platform/Pictures.h"

namespace brim {

// A square RGBA picture of `text` as a QR code, `modulePixels` pixels per module,
// with a quiet zone of four modules. Empty when the text does not fit a QR code.
Picture EncodeQr(const std::string& text, int modulePixels);

// How a code sits in a camera frame.
struct CodeInView {
  float centreX = 0.5f, centreY = 0.5f;  // = 0.5 // the code's middle, as a fraction of the frame
  float scale = 1.0f;                    // = 1 // code pixels per frame pixel
  float degrees = 0.0f;                  // = 0 // turned clockwise by this much
  float skew = 0.0f;                     // = 0 // horizontal shear (a ticket held at a slant)
  int noise = 0;                         // = 0 // ± this much random grey on every pixel
  uint32_t seed = 1;                     // = 1 // of the noise
  uint8_t background = 150;              // = 150 // grey of the frame around the code
};

// A width x height RGBA frame showing `code` (an EncodeQr picture) as placed, sampled
// with bilinear filtering, the rest of the frame a plain grey, then the noise.
Picture FrameWithCode(const Picture& code, int width, int height, const CodeInView& place);

}  // namespace brim
