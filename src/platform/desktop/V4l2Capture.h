// V4L2 capture devices through libv4l2, which converts the camera's own formats (YUYV,
// MJPEG, …) to RGB. The device is opened, set up and read on a capture thread of the
// texture's own; the main thread only takes the newest complete frame, so a slow or
// stalled device never holds up a frame. What went wrong on the capture thread is
// logged by the main thread at the next hand-over.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/camera/Camera.h"

namespace brim {

// The capture devices of the machine (/dev/video0 … /dev/video63), in number order.
std::vector<std::string> ListCaptureDevices();
// True when `path` opens as a V4L2 video capture device; otherwise the reason in `why`.
bool ProbeCaptureDevice(const std::string& path, std::string& why);

class V4l2Texture : public CameraTexture {
 public:
  // Asks the device for width x height (it may choose another size).
  V4l2Texture(DeviceCamera& camera, std::string path, int width = 1280, int height = 720);
  ~V4l2Texture() override;

  void Play() override;
  void Stop() override;
  bool isPlaying() const override { return playing_; }

 protected:
  bool TakeFrame(double gameSeconds, Picture& picture) override;

 private:
  void Capture();  // the capture thread
  void Fail(const std::string& why);

  const std::string path_;
  const int wantWidth_, wantHeight_;
  bool playing_ = false;
  bool streamingLogged_ = false;
  std::thread thread_;
  std::atomic<bool> stop_{false};

  std::mutex mutex_;            // guards everything below
  std::vector<uint8_t> ready_;  // the newest complete frame, RGBA
  int readyWidth_ = 0, readyHeight_ = 0;
  bool hasReady_ = false;
  std::string error_;  // set once by the capture thread when it gives up
  bool errorLogged_ = false;
};

}  // namespace brim
