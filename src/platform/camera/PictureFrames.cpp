/*
 * Turns a list of picture files into a camera stream paced by game time. BeginFrame calls
 * TakeFrame, which decides from the clock whether a frame is due, picks the next file and has
 * PictureFiles decode it with stb_image. One texture holds one decoded picture, and a file that
 * fails costs its turn but does not end the stream.
 */
#include "platform/camera/PictureFrames.h"

#include <stb_image.h>

#include <cmath>

#include "platform/Log.h"

namespace brim {

bool LoadPicture(const std::string& path, Picture& out, std::string& why) {
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    const char* reason = stbi_failure_reason();
    why = reason ? reason : "unreadable";
    return false;
  }
  out.width = w;
  out.height = h;
  // The 4 in stbi_load forces RGBA whatever the file holds, so the buffer is w * h * 4 bytes; the
  // casts keep that product out of int range limits.
  out.rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  return true;
}

bool ProbePicture(const std::string& path, std::string& why) {
  int w = 0, h = 0, channels = 0;
  if (stbi_info(path.c_str(), &w, &h, &channels) && w > 0 && h > 0) return true;
  const char* reason = stbi_failure_reason();
  why = reason ? reason : "unreadable";
  return false;
}

bool PictureFiles::Load(size_t index, Picture& out) {
  if (index >= paths_.size()) return false;
  std::string why;
  if (LoadPicture(paths_[index], out, why)) return true;
  if (warned_.size() < paths_.size()) warned_.resize(paths_.size(), false);
  if (!warned_[index])
    Log::Warning("camera: " + paths_[index] + ": cannot be read now (" + why + "); skipped");
  warned_[index] = true;
  return false;
}

PictureFramesTexture::PictureFramesTexture(DeviceCamera& camera, PictureFiles& frames)
    : CameraTexture(camera), frames_(frames) {}

void PictureFramesTexture::Play() {
  if (playing_) return;
  playing_ = true;
  started_ = true;
}

bool PictureFramesTexture::TakeFrame(double gameSeconds, Picture& picture) {
  if (frames_.size() == 0) return false;
  // A new frame whenever game time enters the next 1/30 s tick (and at once after Play).
  const auto tick = static_cast<int64_t>(std::floor(gameSeconds * kFramesPerSecond + 1e-6));
  // At 30 ticks a second 0.05 s is tick 1 and 0.07 s is tick 2. Ticks passed over in a slow frame
  // are not made up: one call delivers at most one picture.
  if (!started_ && tick <= lastTick_) return false;
  started_ = false;
  lastTick_ = tick;
  const size_t index = next_ < frames_.size() ? next_ : frames_.size() - 1;
  if (next_ < frames_.size()) ++next_;
  if (index != shown_) {
    // Decoded now, as it is shown; a picture that cannot be read now keeps the last one.
    Picture frame;
    // True here still counts as a new frame, showing the old pixels. Decoding into a local keeps
    // those pixels whole; before any picture was shown there is nothing to repeat, so the answer
    // is false.
    if (!frames_.Load(index, frame)) return shown_ != SIZE_MAX;
    picture = std::move(frame);
    shown_ = index;
  }
  return true;
}

}  // namespace brim
