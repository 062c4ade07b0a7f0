/*
 * Chooses the desktop's camera from one source text and wraps it as a DeviceCamera.
 * MakeDesktopCamera tries the cases in order: no camera, the first capture device found, a named
 * device, then a picture file or folder. Each case ends in a DesktopCamera of a fixed kind, and a
 * source that cannot be used gives one without cameras, never null. Its Open later makes the
 * matching texture, V4L2 or still pictures.
 */
#include "platform/desktop/DesktopCamera.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/Log.h"
#include "platform/camera/PictureFrames.h"
#include "platform/desktop/V4l2Capture.h"

namespace brim {

namespace {

namespace fs = std::filesystem;

// Goes by the extension alone, in any case, so "A.JPG" passes; the content is checked later by
// ProbePicture.
bool IsPictureName(const fs::path& p) {
  std::string ext = p.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

// One class for all three kinds. device_ is the name the camera answers to, and pictures_ is
// filled only for Pictures.
class DesktopCamera : public DeviceCamera {
 public:
  enum class Kind { None, Device, Pictures };

  DesktopCamera(Kind kind, std::string device, std::vector<std::string> pictures, bool granted)
      : kind_(kind),
        device_(std::move(device)),
        pictures_(std::move(pictures)),
        granted_(granted) {}

  std::vector<std::string> Devices() const override {
    if (kind_ == Kind::None) return {};
    return {device_};
  }
  void RequestPermission() override { asked_ = true; }
  bool PermissionRequestDone() const override { return asked_; }
  // Even a granted permission reads as false until RequestPermission was called, so the program
  // has to ask first, as on a phone. The request itself is complete at once.
  bool HasPermission() const override { return asked_ && granted_; }

  std::unique_ptr<CameraTexture> Open(const std::string& device) override {
    // An empty name means the default camera; any other has to equal device_ exactly.
    if (kind_ == Kind::None || (!device.empty() && device != device_)) {
      Log::Warning("camera: no camera \"" + (device.empty() ? std::string("default") : device) +
                   "\"");
      return nullptr;
    }
    // The texture keeps a reference to pictures_, so this camera must outlive it. Textures opened
    // from one camera share the file list and its warnings, but each keeps its own place in it.
    if (kind_ == Kind::Pictures) return std::make_unique<PictureFramesTexture>(*this, pictures_);
    return std::make_unique<V4l2Texture>(*this, device_);
  }

 private:
  Kind kind_;
  std::string device_;
  PictureFiles pictures_;
  bool granted_;
  bool asked_ = false;
};

// Keeps the permission answer from the choice: a device without a camera can still grant the
// permission.
std::unique_ptr<DeviceCamera> Without(const CameraChoice& choice) {
  return std::make_unique<DesktopCamera>(DesktopCamera::Kind::None, "", std::vector<std::string>{},
                                         choice.permissionGranted);
}

}  // namespace

std::unique_ptr<DeviceCamera> MakeDesktopCamera(const CameraChoice& choice) {
  const std::string& source = choice.source;
  const bool granted = choice.permissionGranted;
  if (source == "none") {
    Log::Info("camera: none (--camera none)");
    return Without(choice);
  }
  if (source.empty()) {
    const std::vector<std::string> devices = ListCaptureDevices();
    if (devices.empty()) {
      Log::Info(
          "camera: no V4L2 capture device (/dev/video0 … /dev/video63); the device has no camera");
      return Without(choice);
    }
    Log::Info("camera: " + devices.front());
    return std::make_unique<DesktopCamera>(DesktopCamera::Kind::Device, devices.front(),
                                           std::vector<std::string>{}, granted);
  }

  std::error_code ec;
  // With an error code given, a path that does not exist is reported in the status and does not
  // throw.
  const fs::file_status status = fs::status(source, ec);
  if (fs::is_character_file(status) ||
      (source.rfind("/dev/", 0) == 0 && !fs::is_regular_file(status))) {
    std::string why;
    if (!ProbeCaptureDevice(source, why)) {
      Log::Warning("camera: " + source + ": " + why + "; the device has no camera");
      return Without(choice);
    }
    Log::Info("camera: " + source);
    return std::make_unique<DesktopCamera>(DesktopCamera::Kind::Device, source,
                                           std::vector<std::string>{}, granted);
  }

  std::vector<fs::path> files;
  if (fs::is_directory(status)) {
    for (const auto& entry : fs::directory_iterator(source, ec))
      if (entry.is_regular_file(ec) && IsPictureName(entry.path())) files.push_back(entry.path());
    // Directories list their entries in no fixed order; sorting makes the delivery order
    // repeatable. It compares text, so "10.png" comes before "2.png" unless the numbers are padded
    // with zeros.
    std::sort(files.begin(), files.end());
  } else if (fs::is_regular_file(status)) {
    files.push_back(source);
  } else {
    Log::Warning("camera: " + source +
                 ": no such device, picture or folder; the device has no camera");
    return Without(choice);
  }
  // Only the headers are read now; each picture is decoded when it is shown.
  std::vector<std::string> pictures;
  for (const fs::path& file : files) {
    std::string why;
    if (!ProbePicture(file.string(), why)) {
      Log::Warning("camera: " + file.string() + ": not a PNG or JPEG picture (" + why +
                   "); skipped");
      // One bad file costs only itself; the camera is given up below only when none is left. That
      // also keeps the list non-empty, which PictureFramesTexture asks for.
      continue;
    }
    pictures.push_back(file.string());
  }
  if (pictures.empty()) {
    Log::Warning("camera: " + source + ": no readable picture; the device has no camera");
    return Without(choice);
  }
  Log::Info("camera: " + std::to_string(pictures.size()) + " picture(s) from " + source);
  // The source path serves as the device name, so Devices lists it and Open accepts it.
  return std::make_unique<DesktopCamera>(DesktopCamera::Kind::Pictures, source, std::move(pictures),
                                         granted);
}

}  // namespace brim
