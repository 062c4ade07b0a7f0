#include "platform/render/PictureTextures.h"

#include <algorithm>

#include "platform/render/Gl.h"

namespace brim {

PictureTextures::~PictureTextures() {
  for (const Entry& e : entries_) glDeleteTextures(1, &e.id);
}

unsigned PictureTextures::TextureFor(const std::shared_ptr<const Picture>& picture) {
  if (!picture || picture->empty()) return 0;
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.key == picture.get() && !e.picture.expired(); });
  if (it == entries_.end()) {
    Entry e{picture, picture.get(), 0, picture->version - 1, 0, 0};
    glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    entries_.push_back(e);
    it = entries_.end() - 1;
  }
  if (it->version != picture->version) {
    glBindTexture(GL_TEXTURE_2D, it->id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (it->width != picture->width || it->height != picture->height) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->width, picture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   picture->rgba.data());
      it->width = picture->width;
      it->height = picture->height;
    } else {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, picture->width, picture->height, GL_RGBA, GL_UNSIGNED_BYTE,
                      picture->rgba.data());
    }
    it->version = picture->version;
  }
  return it->id;
}

void PictureTextures::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->picture.expired()) {
      glDeleteTextures(1, &it->id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace brim
