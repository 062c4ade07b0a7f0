// The window in the browser: the page's canvas (#canvas) with a WebGL 2 context. The
// page lays the canvas over the whole viewport; every frame the drawing buffer follows
// its CSS size times the device pixel ratio, so the picture is sharp on a phone and the
// canvas mapping letterboxes the portrait canvas inside it.
//
// Input: the first finger of a touch and the left mouse button become pointer events
// (a tap is a press and a release); touches are taken from the page (no scrolling, no
// zoom, no mouse events made up from them). The page going hidden (another tab, the
// phone's home button, the screen off) is Minimized, coming back is Restored. Present
// does nothing: the browser shows the frame when the frame callback returns.
#pragma once

#include <memory>
#include <string>

#include "platform/window/Window.h"

namespace brim {

class BrowserWindow : public Window {
 public:
  // Nothing, with the reason in `why`, when the browser gives no WebGL 2 context.
  static std::unique_ptr<BrowserWindow> Open(std::string* why);
  ~BrowserWindow() override;

  void PollEvents(std::vector<WindowEvent>& out) override;
  void Present() override {}
  void DrawableSize(int& width, int& height) const override;
  void WindowSize(int& width, int& height) const override;
  void Post(const WindowEvent& event) override;
  std::string Describe() const override;
  bool SetClipboardText(const std::string& text) override;

  // Sizes the drawing buffer to the canvas's CSS size times the pixel ratio; once per
  // frame, before drawing.
  void FollowPageSize();

  // Called by the browser's event callbacks.
  void Queue(const WindowEvent& event) { queued_.push_back(event); }
  long activeTouch = -1;  // the identifier of the finger that is the pointer; -1: none

 private:
  BrowserWindow() = default;
  static void Listen(void* self, bool on);

  int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
  int cssWidth_ = 1, cssHeight_ = 1;
  int width_ = 1, height_ = 1;
  std::vector<WindowEvent> queued_;
};

}  // namespace brim
