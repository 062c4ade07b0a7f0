// A camera made of still pictures (PNG or JPEG files), each delivered as a new frame
// at a fixed rate of game time.
#pragma once

#include <string>
#include <vector>

#include "platform/camera/Camera.h"

namespace brim {

// Reads a PNG or JPEG file as RGBA. False with the reason in `why`.
bool LoadPicture(const std::string& path, Picture& out, std::string& why);

class PictureFramesTexture : public CameraTexture {
 public:
  static constexpr double kFramesPerSecond = 30.0;  // = 30 // new frames per second of game time

  // `frames` in delivery order; the last is repeated once all were shown. Not empty.
  PictureFramesTexture(DeviceCamera& camera, const std::vector<Picture>& frames);

  void Play() override;
  void Stop() override { playing_ = false; }
  bool isPlaying() const override { return playing_; }

 protected:
  bool TakeFrame(double gameSeconds, Picture& picture) override;

 private:
  const std::vector<Picture>& frames_;  // owned by the camera, which outlives its textures
  bool playing_ = false;
  bool started_ = false;     // no frame taken since Play
  int64_t lastTick_ = 0;     // the 1/30 s tick of the last frame delivered
  size_t next_ = 0;          // index of the next picture to deliver
  size_t shown_ = SIZE_MAX;  // index of the picture in the texture
};

}  // namespace brim
