// The desktop's cameras, chosen on the command line (--camera):
//   (empty)          the first V4L2 capture device (/dev/video0 … /dev/video63), if any
//   none             a device without a camera
//   /dev/videoN      that V4L2 device
//   FILE             a PNG or JPEG picture, delivered as a new frame 30 times a second of
//                    game time (a photo of a ticket; the tests' pictures)
//   DIR              its PNG and JPEG pictures in name order, one new frame each, then
//                    the last one again and again
// The permission is granted at once unless the run says otherwise
// (--camera-permission denied). When the camera is made only the pictures' headers are
// read (a file that is no picture is skipped then); each picture is decoded when it is
// shown, so a folder of many pictures costs neither the memory nor the time of all.
#pragma once

#include <memory>
#include <string>

#include "platform/camera/Camera.h"

namespace brim {

struct CameraChoice {
  std::string source;             // as --camera gives it; empty: the first capture device
  bool permissionGranted = true;  // = true // false: every permission request is refused
};

// A camera for the choice; what could not be used (a missing device, an unreadable
// picture) leaves a warning in the log and a device without that camera.
std::unique_ptr<DeviceCamera> MakeDesktopCamera(const CameraChoice& choice);

}  // namespace brim
