// GL textures of the run-time pictures the UI shows (RawImage): one texture per
// picture, uploaded again only when the picture's version changed, deleted once the
// picture is gone. Needs the GL context current in every call.
#pragma once

#include <memory>
#include <vector>

#include "platform/Picture.h"

namespace brim {

class PictureTextures {
 public:
  PictureTextures() = default;
  PictureTextures(const PictureTextures&) = delete;
  PictureTextures& operator=(const PictureTextures&) = delete;
  ~PictureTextures();

  // The texture showing the picture as it is now; 0 for an empty picture.
  unsigned TextureFor(const std::shared_ptr<const Picture>& picture);
  // After a frame: frees the textures of pictures that no longer exist.
  void Sweep();

 private:
  struct Entry {
    std::weak_ptr<const Picture> picture;
    const Picture* key;
    unsigned id;
    uint64_t version;
    int width, height;
  };
  std::vector<Entry> entries_;
};

}  // namespace brim
