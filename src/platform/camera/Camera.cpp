/*
 * Keeps each camera's list of living textures and hands playing ones their new picture at frame
 * start. Constructor and destructor edit the list that DeviceCamera::BeginFrame walks, so no
 * texture may be made or destroyed inside TakeFrame.
 */
#include "platform/camera/Camera.h"

#include <algorithm>

namespace brim {

CameraTexture::CameraTexture(DeviceCamera& camera) : camera_(camera) {
  camera_.open_.push_back(this);
}

CameraTexture::~CameraTexture() {
  auto& open = camera_.open_;
  open.erase(std::remove(open.begin(), open.end(), this), open.end());
}

void CameraTexture::BeginFrame(double gameSeconds) {
  // Cleared before the early returns, so a stopped texture never still reads as updated.
  updated_ = false;
  if (!isPlaying()) return;
  if (!TakeFrame(gameSeconds, *picture_)) return;
  ++picture_->version;
  updated_ = true;
}

void DeviceCamera::BeginFrame(double gameSeconds) {
  for (CameraTexture* texture : open_) texture->BeginFrame(gameSeconds);
}

}  // namespace brim
