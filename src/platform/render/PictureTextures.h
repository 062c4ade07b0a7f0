// The GL textures of the pictures drawn at run time (Pictures): each uploaded on first
// use and again when its picture is replaced. Needs the GL context current.
#pragma once

#include <cstdint>
#include <map>
#include <string>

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
  // Deletes every texture; while the context that made them is still current.
  void Release();

 private:
  struct Entry {
    unsigned texture = 0;
    uint64_t version = 0;
  };
  std::map<std::string, Entry> entries_;
};

}  // namespace brim
