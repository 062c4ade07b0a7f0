/*
 * Loads pictures as RGBA and plays a list of them as camera frames, paced by game time rather than
 * by the wall clock.
 */
#include "platform/camera/PictureFrames.h"

#include <stb_image.h>

#include <cmath>

namespace brim {

bool LoadPicture(const std::string& path, Picture& out, std::string& why) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb_image deliver four channels whatever the file holds, which the size
  // computed below relies on.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    const char* reason = stbi_failure_reason();
    why = reason ? reason : "unreadable";
    return false;
  }
  out.width = w;
  out.height = h;
  out.rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  return true;
}

PictureFramesTexture::PictureFramesTexture(DeviceCamera& camera, const std::vector<Picture>& frames)
    : CameraTexture(camera), frames_(frames) {}

void PictureFramesTexture::Play() {
  if (playing_) return;
  playing_ = true;
  started_ = true;
}

bool PictureFramesTexture::TakeFrame(double gameSeconds, Picture& picture) {
  if (frames_.empty()) return false;
  // A new frame whenever game time enters the next 1/30 s tick (and at once after Play).
  const auto tick = static_cast<int64_t>(std::floor(gameSeconds * kFramesPerSecond + 1e-6));
  // At 60 updates a second, 0.5 s is tick 15, 0.517 s is still 15 and gives nothing, and 0.533 s
  // is 16 and gives a frame.
  if (!started_ && tick <= lastTick_) return false;
  started_ = false;
  lastTick_ = tick;
  const size_t index = next_ < frames_.size() ? next_ : frames_.size() - 1;
  if (next_ < frames_.size()) ++next_;
  // A repeated last picture is not copied again, yet still counts as a new frame.
  if (index != shown_) {
    const Picture& frame = frames_[index];
    picture.width = frame.width;
    picture.height = frame.height;
    picture.rgba = frame.rgba;
    shown_ = index;
  }
  return true;
}

}  // namespace brim
