/*
 * Finds V4L2 capture devices and streams frames from one as RGBA pictures. Play starts a thread
 * that runs Capture, which opens and configures the device, converts frames and leaves the newest
 * in ready_; TakeFrame collects it on the caller's thread. mutex_ guards that hand-over and the
 * error text, while stop_ is the atomic signal that ends the thread. Pixel buffers are swapped
 * rather than copied, so they circulate between the two sides.
 */
#include "platform/desktop/V4l2Capture.h"

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Log.h"

namespace brim {

namespace {

constexpr int kMaxDevices = 64;

bool IsCapture(const v4l2_capability& cap) {
  // `capabilities` covers the whole physical device, `device_caps` just this node. A webcam's
  // metadata node could pass on the first alone.
  const uint32_t caps =
      (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
  return (caps & V4L2_CAP_VIDEO_CAPTURE) != 0;
}

}  // namespace

bool ProbeCaptureDevice(const std::string& path, std::string& why) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = std::string("cannot open: ") + std::strerror(errno);
    return false;
  }
  v4l2_capability cap{};
  bool ok = false;
  if (::ioctl(fd, VIDIOC_QUERYCAP, &cap) != 0) {
    why = "not a V4L2 device";
  } else if (!IsCapture(cap)) {
    why = "not a video capture device";
  } else {
    ok = true;
  }
  ::close(fd);
  return ok;
}

std::vector<std::string> ListCaptureDevices() {
  std::vector<std::string> found;
  for (int i = 0; i < kMaxDevices; ++i) {
    const std::string path = "/dev/video" + std::to_string(i);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) continue;
    std::string why;
    if (ProbeCaptureDevice(path, why)) found.push_back(path);
  }
  return found;
}

V4l2Texture::V4l2Texture(DeviceCamera& camera, std::string path, int width, int height)
    : CameraTexture(camera), path_(std::move(path)), wantWidth_(width), wantHeight_(height) {}

V4l2Texture::~V4l2Texture() { Stop(); }

void V4l2Texture::Play() {
  // Retrying after a failed capture needs Stop first: playing_ is still set, and assigning to a
  // thread that was not joined would end the program.
  if (playing_) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    error_.clear();
    errorLogged_ = false;
    hasReady_ = false;
  }
  stop_ = false;
  playing_ = true;
  thread_ = std::thread(&V4l2Texture::Capture, this);
}

// The join can last through the select timeout in Capture, a tenth of a second, before stop_ is
// seen. The joinable() check lets the destructor call this again after an explicit Stop.
void V4l2Texture::Stop() {
  playing_ = false;
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

bool V4l2Texture::TakeFrame(double, Picture& picture) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!error_.empty() && !errorLogged_) {
    errorLogged_ = true;
    Log::Warning("camera: " + path_ + ": " + error_);
  }
  if (!hasReady_) return false;
  hasReady_ = false;
  // The old pixels go back to the capture thread as its next spare buffer.
  picture.rgba.swap(ready_);
  picture.width = readyWidth_;
  picture.height = readyHeight_;
  if (!streamingLogged_) {
    streamingLogged_ = true;
    Log::Info("camera: " + path_ + " delivers " + std::to_string(readyWidth_) + " x " +
              std::to_string(readyHeight_));
  }
  return true;
}

void V4l2Texture::Fail(const std::string& why) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The first reason is kept until Play clears it.
  if (error_.empty()) error_ = why;
}

void V4l2Texture::Capture() {
  const int fd = v4l2_open(path_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    Fail(std::string("cannot open: ") + std::strerror(errno));
    return;
  }
  v4l2_format fmt{};
  fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  fmt.fmt.pix.width = static_cast<uint32_t>(wantWidth_);
  fmt.fmt.pix.height = static_cast<uint32_t>(wantHeight_);
  fmt.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
  fmt.fmt.pix.field = V4L2_FIELD_ANY;
  if (v4l2_ioctl(fd, VIDIOC_S_FMT, &fmt) != 0 || fmt.fmt.pix.pixelformat != V4L2_PIX_FMT_RGB24) {
    Fail(std::string("cannot deliver RGB frames: ") + std::strerror(errno));
    v4l2_close(fd);
    return;
  }
  // The driver may have changed the request, so the sizes come from what it wrote back.
  const int w = static_cast<int>(fmt.fmt.pix.width);
  const int h = static_cast<int>(fmt.fmt.pix.height);
  // Rows may be padded: 1280 pixels need 3840 bytes, so a stride of 3904 leaves 64 unused at the
  // end of a row. Zero is taken as tightly packed.
  const size_t stride =
      fmt.fmt.pix.bytesperline ? fmt.fmt.pix.bytesperline : static_cast<size_t>(w) * 3;
  const size_t frameBytes = stride * static_cast<size_t>(h);
  // The copy below reads w * 3 bytes per row, so a shorter stride would read past the end of `rgb`
  // on the last row.
  if (w <= 0 || h <= 0 || stride < static_cast<size_t>(w) * 3) {
    Fail("the device offers no usable frame size");
    v4l2_close(fd);
    return;
  }
  std::vector<uint8_t> rgb(frameBytes);
  std::vector<uint8_t> spare;
  while (!stop_) {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(fd, &set);
    timeval timeout{0, 100000};  // wake up now and then to see whether to stop
    const int r = ::select(fd + 1, &set, nullptr, nullptr, &timeout);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      Fail(std::string("waiting for a frame failed: ") + std::strerror(errno));
      break;
    }
    if (r == 0) continue;
    const ssize_t n = v4l2_read(fd, rgb.data(), rgb.size());
    // The descriptor is non-blocking, so select can report it ready and the read still find
    // nothing.
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n < 0) {
      Fail(std::string("reading a frame failed: ") + std::strerror(errno));
      break;
    }
    if (static_cast<size_t>(n) < frameBytes) continue;  // a short frame: wait for a whole one
    spare.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
      const uint8_t* src = rgb.data() + stride * static_cast<size_t>(y);
      uint8_t* dst = spare.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 4;
      for (int x = 0; x < w; ++x, src += 3, dst += 4) {
        dst[0] = src[0];
        dst[1] = src[1];
        dst[2] = src[2];
        dst[3] = 255;
      }
    }
    // Locked only now, after the conversion, so TakeFrame is held up by no more than a swap. A
    // frame not yet taken is replaced, and its buffer becomes the spare.
    std::lock_guard<std::mutex> lock(mutex_);
    ready_.swap(spare);
    readyWidth_ = w;
    readyHeight_ = h;
    hasReady_ = true;
  }
  v4l2_close(fd);
}

}  // namespace brim
