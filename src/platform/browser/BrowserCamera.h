// The camera in the browser: getUserMedia, asking for the back camera (facingMode
// "environment") and taking whichever camera the browser gives where there is none.
// The permission request is the browser's own prompt; it completes in a later frame.
// While a texture plays, the stream runs in a hidden <video>; at each frame start a
// video frame that is new since the last one is drawn into a canvas no wider than
// kLongestSide and its pixels become the texture's picture.
#pragma once

#include "platform/camera/Camera.h"

namespace brim {

class BrowserCamera : public DeviceCamera {
 public:
  static constexpr int kLongestSide = 960;  // = 960 // pixels of the longer side of a frame

  BrowserCamera();
  std::vector<std::string> Devices() const override;
  void RequestPermission() override;
  bool PermissionRequestDone() const override;
  bool HasPermission() const override;
  std::unique_ptr<CameraTexture> Open(const std::string& device = {}) override;
};

}  // namespace brim
