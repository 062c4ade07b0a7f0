// Picture: 8-bit RGBA pixels made at run time (a camera's frames, a generated image),
// shown by a RawImage. Whoever fills it bumps `version` when the pixels change, so the
// renderer uploads a picture again only after a change.
#pragma once

#include <cstdint>
#include <vector>

namespace brim {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, row 0 at the top
  uint64_t version = 0;       // grows with every change of the pixels

  bool empty() const {
    return width <= 0 || height <= 0 ||
           rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  }
};

}  // namespace brim
