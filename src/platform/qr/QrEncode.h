// Makes QR code pictures: black modules on white with a quiet zone, as a printed
// ticket shows them. The tests and benchmarks build their ticket pictures with it.
#pragma once

#include <string>

#include "platform/Picture.h"

namespace brim {

// A square RGBA picture of `text` as a QR code, `modulePixels` pixels per module,
// with a quiet zone of four modules. Empty when the text does not fit a QR code.
Picture EncodeQr(const std::string& text, int modulePixels);

}  // namespace brim
