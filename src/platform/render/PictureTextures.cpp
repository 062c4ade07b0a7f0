#include "platform/render/PictureTextures.h"

#include "platform/Pictures.h"
#include "platform/render/Gl.h"

namespace brim {

unsigned PictureTextures::Texture(const std::string& name, const Picture& picture) {
  if (!picture.valid()) return 0;
  Entry& e = entries_[name];
  if (e.texture != 0 && e.version == picture.version) return e.texture;
  if (e.texture == 0) glGenTextures(1, &e.texture);
  if (e.texture == 0) return 0;
  glBindTexture(GL_TEXTURE_2D, e.texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               picture.rgba.data());
  e.version = picture.version;
  return e.texture;
}

void PictureTextures::Release() {
  for (auto& [name, e] : entries_)
    if (e.texture != 0) glDeleteTextures(1, &e.texture);
  entries_.clear();
}

}  // namespace brim
