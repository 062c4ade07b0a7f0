// Pictures the game draws at run time (the playing cards), kept by name as 8-bit RGBA
// pixels. An Image whose sprite names one of them shows it; the window's renderer
// uploads each picture to a texture once and again only when it is replaced, so
// headless runs keep the pixels and draw nothing. A Picture may also be held on its
// own (a camera's frames, shown by a RawImage); whoever fills it then changes its
// version with every change of the pixels.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace brim {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom
  uint64_t version = 0;  // set by Pictures::Put (or the picture's owner); changes with the pixels

  bool valid() const {
    return width > 0 && height > 0 &&
           rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  }
};

class Pictures {
 public:
  // Stores (or replaces) a picture; one whose size does not match its pixels is refused
  // with a log line and false.
  bool Put(const std::string& name, Picture picture);
  // Null when there is no picture of that name.
  const Picture* Find(const std::string& name) const;
  bool Has(const std::string& name) const { return Find(name) != nullptr; }
  size_t size() const { return pictures_.size(); }

 private:
  std::map<std::string, Picture> pictures_;
  uint64_t nextVersion_ = 1;
};

}  // namespace brim
