// The device camera: which cameras there are, the permission to use them, and the live
// picture of one (CameraTexture). The desktop implementation (DesktopCamera.h) serves
// V4L2 devices and pictures from files; a browser one can implement the same
// interface over getUserMedia.
//
// Everything here is called on the main thread. A texture's frames are handed over once
// per frame, in the engine's frame-start hook (DeviceCamera::BeginFrame): a frame that
// arrived since the last hand-over becomes the texture's picture and
// didUpdateThisFrame() is true until the next hand-over.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Pictures.h"

namespace brim {

class DeviceCamera;

// The live picture of one camera. Created stopped; Play starts delivering frames. The
// camera that made it outlives it (the run's camera outlives every engine).
class CameraTexture {
 public:
  explicit CameraTexture(DeviceCamera& camera);
  CameraTexture(const CameraTexture&) = delete;
  CameraTexture& operator=(const CameraTexture&) = delete;
  virtual ~CameraTexture();

  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual bool isPlaying() const = 0;

  // Of the last frame handed over; 0 before the first.
  int width() const { return picture_->width; }
  int height() const { return picture_->height; }
  bool didUpdateThisFrame() const { return updated_; }
  // The pixels; the same object for the texture's whole life (a RawImage keeps it).
  const std::shared_ptr<const Picture> picture() const { return picture_; }

  // Hands over a frame that arrived since the last call (the engine's frame start).
  void BeginFrame(double gameSeconds);

 protected:
  // Fills `picture` with a new frame and gives true, or gives false when none arrived.
  virtual bool TakeFrame(double gameSeconds, Picture& picture) = 0;

 private:
  DeviceCamera& camera_;
  std::shared_ptr<Picture> picture_ = std::make_shared<Picture>();
  bool updated_ = false;
};

enum class CameraPermission { NotAsked, Granted, Denied };

class DeviceCamera {
 public:
  DeviceCamera() = default;
  DeviceCamera(const DeviceCamera&) = delete;
  DeviceCamera& operator=(const DeviceCamera&) = delete;
  virtual ~DeviceCamera() = default;

  // The cameras of the device, default first; empty when it has none.
  virtual std::vector<std::string> Devices() const = 0;
  // Asks for the camera (and microphone) permission; the request completes at once or
  // in a later frame (PermissionRequestDone).
  virtual void RequestPermission() = 0;
  virtual bool PermissionRequestDone() const = 0;
  virtual bool HasPermission() const = 0;
  // A stopped texture of the named camera (empty: the default one); null, with a log
  // line, when there is no such camera.
  virtual std::unique_ptr<CameraTexture> Open(const std::string& device = {}) = 0;

  // The engine's frame start: every open texture takes its newest frame.
  void BeginFrame(double gameSeconds);

 private:
  friend class CameraTexture;
  std::vector<CameraTexture*> open_;
};

}  // namespace brim
