/*
 * Runs the device camera through the browser's getUserMedia and hands its frames over as RGBA
 * pictures. The stream, the video element and the permission state live in one page-wide object,
 * which the constructor creates before anything else reads it. Permission is asked first and
 * answered asynchronously, so callers poll PermissionRequestDone and HasPermission. Once a texture
 * plays, each TakeFrame draws the current video frame to a canvas and copies its pixels into the
 * picture.
 */
#include "platform/browser/BrowserCamera.h"

#include <emscripten.h>

#include "platform/Log.h"

namespace brim {

namespace {

// Module.brimCamera: state 0 not asked, 1 asking, 2 granted (with the stream), 3 refused.
// clang-format off
EM_JS(void, BrowserCameraInit, (), {
  if (!Module.brimCamera) Module.brimCamera = {state: 0, stream: null, video: null, canvas: null, lastTime: -1};
});
// clang-format on

// clang-format off
EM_JS(int, BrowserCameraAvailable, (), {
  return navigator.mediaDevices && navigator.mediaDevices.getUserMedia ? 1 : 0;
});
// clang-format on

// clang-format off
EM_JS(void, BrowserCameraRequest, (), {
  const c = Module.brimCamera;
  if (c.state === 1 || c.state === 2) return;
  if (!navigator.mediaDevices || !navigator.mediaDevices.getUserMedia) {
    // Without the API no prompt can appear, so this counts as a refusal at once and
    // PermissionRequestDone turns true instead of being polled forever.
    c.state = 3;
    return;
  }
  c.state = 1;
  navigator.mediaDevices.getUserMedia({audio: false, video: {facingMode: {ideal: 'environment'},
                                                             width: {ideal: 1280}, height: {ideal: 720}}})
      .then((stream) => {
        c.stream = stream;
        c.state = 2;
      }, (e) => {
        console.warn('camera: ' + e);
        c.state = 3;
      });
});
// clang-format on

// clang-format off
EM_JS(int, BrowserCameraState, (), { return Module.brimCamera.state; });
// clang-format on

// clang-format off
EM_JS(void, BrowserCameraPlay, (int play), {
  const c = Module.brimCamera;
  if (!c.stream) return;
  if (!c.video) {
    // The element is created once and kept across stops. Muted and inline playback is what mobile
    // browsers require to start a video without a tap and without going full screen.
    c.video = document.createElement('video');
    c.video.muted = true;
    c.video.playsInline = true;
    c.video.setAttribute('playsinline', "");
  }
  if (play) {
    for (const t of c.stream.getVideoTracks()) t.enabled = true;
    c.video.srcObject = c.stream;
    c.video.play().catch((e) => console.warn('camera: ' + e));
  } else {
    // Stopping the tracks releases the camera itself, which pausing alone would not do. A stopped
    // track cannot be restarted, so the stream is dropped and a new request is needed before the
    // next play.
    c.video.pause();
    c.video.srcObject = null;
    for (const t of c.stream.getTracks()) t.stop();
    c.stream = null;
    c.state = 0;  // the next visit asks again (the browser remembers the answer)
  }
  c.lastTime = -1;
});
// clang-format on

// Draws the newest video frame into the canvas; its size as width * 65536 + height, 0
// when no new frame has come.
// clang-format off
EM_JS(int, BrowserCameraGrab, (int longest), {
  const c = Module.brimCamera;
  const v = c.video;
  if (!v || v.readyState < 2 || !v.videoWidth || v.currentTime === c.lastTime) return 0;
  c.lastTime = v.currentTime;
  const scale = Math.min(1, longest / Math.max(v.videoWidth, v.videoHeight));
  const w = Math.max(1, Math.round(v.videoWidth * scale));
  const h = Math.max(1, Math.round(v.videoHeight * scale));
  if (!c.canvas) c.canvas = document.createElement('canvas');
  if (c.canvas.width !== w || c.canvas.height !== h) {
    // Assigning a canvas size clears it and resets its context, so this is done only when the
    // frame size changes, for instance when the phone is turned.
    c.canvas.width = w;
    c.canvas.height = h;
    c.ctx = c.canvas.getContext('2d', {willReadFrequently: true});
  }
  c.ctx.drawImage(v, 0, 0, w, h);
  c.pixels = c.ctx.getImageData(0, 0, w, h).data;
  return w * 65536 + h;
});
// clang-format on

// clang-format off
EM_JS(void, BrowserCameraCopy, (uint8_t* out), { HEAPU8.set(Module.brimCamera.pixels, out); });
// clang-format on

class BrowserCameraTexture : public CameraTexture {
 public:
  explicit BrowserCameraTexture(DeviceCamera& camera) : CameraTexture(camera) {}
  // Destroying a playing texture also releases the camera.
  ~BrowserCameraTexture() override { Stop(); }

  void Play() override {
    // Repeated calls do nothing, so the video is not restarted under a running texture.
    if (playing_) return;
    BrowserCameraPlay(1);
    playing_ = true;
  }
  void Stop() override {
    if (!playing_) return;
    BrowserCameraPlay(0);
    playing_ = false;
  }
  bool isPlaying() const override { return playing_; }

 protected:
  bool TakeFrame(double, Picture& picture) override {
    if (!playing_) return false;
    // Both sides come packed in one int: 1280 by 720 arrives as 83886800, which divides back into
    // 1280 with remainder 720. Zero means no new frame, and the picture is left as it was.
    const int size = BrowserCameraGrab(BrowserCamera::kLongestSide);
    if (size <= 0) return false;
    picture.width = size / 65536;
    picture.height = size % 65536;
    // Must come before the copy, which writes four bytes per pixel straight into this buffer and
    // is given no length to check.
    picture.rgba.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) *
                        4);
    BrowserCameraCopy(picture.rgba.data());
    // Raised only after the new pixels are in place, so a changed version means a changed picture.
    ++picture.version;
    return true;
  }

 private:
  bool playing_ = false;
};

}  // namespace

BrowserCamera::BrowserCamera() { BrowserCameraInit(); }

std::vector<std::string> BrowserCamera::Devices() const {
  if (!BrowserCameraAvailable()) return {};
  return {"camera"};
}

void BrowserCamera::RequestPermission() { BrowserCameraRequest(); }

// True for either answer; false before asking, while the prompt is open, and again after a stop
// has reset the state.
bool BrowserCamera::PermissionRequestDone() const {
  const int state = BrowserCameraState();
  return state == 2 || state == 3;
}

bool BrowserCamera::HasPermission() const { return BrowserCameraState() == 2; }

// The device name is ignored, as Devices lists a single entry at most. Null means the browser has
// no camera API; permission is not checked here.
std::unique_ptr<CameraTexture> BrowserCamera::Open(const std::string&) {
  if (!BrowserCameraAvailable()) {
    Log::Warning("camera: this browser has no getUserMedia (an https page or localhost is needed)");
    return nullptr;
  }
  return std::make_unique<BrowserCameraTexture>(*this);
}

}  // namespace brim
