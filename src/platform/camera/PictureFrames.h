// A camera made of still pictures (PNG or JPEG files), each delivered as a new frame
// at a fixed rate of game time.
#pragma once

#include <string>
#include <vector>

#include "platform/camera/Camera.h"

namespace brim {

// Reads a PNG or JPEG file as RGBA. False with the reason in `why`.
bool LoadPicture(const std::string& path, Picture& out, std::string& why);
// Reads only a picture file's header: true when it is a PNG or JPEG that LoadPicture
// can be expected to read (its size is known), false with the reason.
bool ProbePicture(const std::string& path, std::string& why);

// The picture files of a camera, decoded one at a time as they are shown: a folder of a
// thousand pictures costs one picture's memory, not a thousand.
class PictureFiles {
 public:
  explicit PictureFiles(std::vector<std::string> paths) : paths_(std::move(paths)) {}
  size_t size() const { return paths_.size(); }
  // Decodes picture `index` into `out`; false (with a warning line, once per file) when
  // it can no longer be read.
  bool Load(size_t index, Picture& out);

 private:
  std::vector<std::string> paths_;
  std::vector<bool> warned_;
};

class PictureFramesTexture : public CameraTexture {
 public:
  static constexpr double kFramesPerSecond = 30.0;  // = 30 // new frames per second of game time

  // `frames` in delivery order; the last is repeated once all were shown. Not empty.
  PictureFramesTexture(DeviceCamera& camera, PictureFiles& frames);

  void Play() override;
  void Stop() override { playing_ = false; }
  bool isPlaying() const override { return playing_; }

 protected:
  bool TakeFrame(double gameSeconds, Picture& picture) override;

 private:
  PictureFiles& frames_;  // owned by the camera, which outlives its textures
  bool playing_ = false;
  bool started_ = false;     // no frame taken since Play
  int64_t lastTick_ = 0;     // the 1/30 s tick of the last frame delivered
  size_t next_ = 0;          // index of the next picture to deliver
  size_t shown_ = SIZE_MAX;  // index of the picture in the texture
};

}  // namespace brim
