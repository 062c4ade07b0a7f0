/*
 * Keeps one GL texture per picture and uploads the pixels again only when the picture's version
 * differs from the one stored beside the texture. Lookups by name and by shared pointer both end
 * in Upload, which creates, resizes or refills the texture. Named entries stay until Release;
 * entries made by pointer are also dropped by Sweep once their picture has expired.
 */
#include "platform/render/PictureTextures.h"

#include <algorithm>

#include "platform/Pictures.h"
#include "platform/render/Gl.h"

namespace brim {

unsigned PictureTextures::Upload(Entry& e, const Picture& picture) {
  if (e.texture != 0 && e.version == picture.version) return e.texture;
  const bool fresh = e.texture == 0;
  if (fresh) glGenTextures(1, &e.texture);
  // No texture name was made: the entry stays at 0, so the next call tries again.
  if (e.texture == 0) return 0;
  glBindTexture(GL_TEXTURE_2D, e.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (fresh || e.width != picture.width || e.height != picture.height) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, picture.rgba.data());
    e.width = picture.width;
    e.height = picture.height;
  } else {
    // Same size (a camera's next frame): the storage stays, only the pixels change.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, picture.width, picture.height, GL_RGBA,
                    GL_UNSIGNED_BYTE, picture.rgba.data());
  }
  e.version = picture.version;
  return e.texture;
}

unsigned PictureTextures::Texture(const std::string& name, const Picture& picture) {
  if (!picture.valid()) return 0;
  return Upload(entries_[name], picture);
}

unsigned PictureTextures::TextureFor(const std::shared_ptr<const Picture>& picture) {
  if (!picture || !picture->valid()) return 0;
  // A freed picture's address can be reused by a new one, so the raw pointer counts only while the
  // weak pointer is alive; otherwise the new picture could inherit the old one's texture and
  // version.
  auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) {
    return h.key == picture.get() && !h.picture.expired();
  });
  if (it == held_.end()) {
    held_.push_back(Held{picture, picture.get(), Entry{}});
    it = held_.end() - 1;
  }
  return Upload(it->entry, *picture);
}

void PictureTextures::Sweep() {
  for (auto it = held_.begin(); it != held_.end();) {
    if (it->picture.expired()) {
      if (it->entry.texture != 0) glDeleteTextures(1, &it->entry.texture);
      it = held_.erase(it);
    } else {
      ++it;
    }
  }
}

// Emptying both containers makes a second call do nothing, as when the destructor follows an
// explicit Release.
void PictureTextures::Release() {
  for (auto& [name, e] : entries_)
    if (e.texture != 0) glDeleteTextures(1, &e.texture);
  entries_.clear();
  for (Held& h : held_)
    if (h.entry.texture != 0) glDeleteTextures(1, &h.entry.texture);
  held_.clear();
}

}  // namespace brim
