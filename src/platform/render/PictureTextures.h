// The GL textures of the pictures drawn at run time: those kept by name (Pictures, the
// playing cards) and those a RawImage holds (a camera's frames). Each is uploaded on
// first use and again when its version changes; a RawImage's texture is deleted once
// its picture is gone (Sweep). Needs the GL context current.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brim {

struct Picture;

class PictureTextures {
 public:
  PictureTextures() = default;
  PictureTextures(const PictureTextures&) = delete;
  PictureTextures& operator=(const PictureTextures&) = delete;
  ~PictureTextures() { Release(); }

  // The texture showing `picture` (uploaded now if new or replaced); 0 if it cannot be made.
  unsigned Texture(const std::string& name, const Picture& picture);
  // The same for a picture held by a RawImage; 0 for none or an invalid one.
  unsigned TextureFor(const std::shared_ptr<const Picture>& picture);
  // After a frame: frees the textures of RawImage pictures that no longer exist.
  void Sweep();
  // Deletes every texture; while the context that made them is still current.
  void Release();

 private:
  struct Entry {
    unsigned texture = 0;
    uint64_t version = 0;
    int width = 0, height = 0;
  };
  struct Held {
    std::weak_ptr<const Picture> picture;
    const Picture* key;
    Entry entry;
  };
  // Uploads the picture into the entry's texture unless it holds this version already.
  static unsigned Upload(Entry& e, const Picture& picture);

  std::map<std::string, Entry> entries_;
  std::vector<Held> held_;
};

}  // namespace brim
