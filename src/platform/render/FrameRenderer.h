// Draws a whole frame into the window's framebuffer: bars where the window is not of
// the canvas's shape, the backdrop over the canvas, the world from the active camera
// (SceneRenderer) in the canvas's viewport, then the UI over it (UiRenderer). Also
// reads the canvas area back (frame capture) before the frame is shown.
#pragma once

#include <memory>
#include <string>

#include "platform/render/FrameCapture.h"
#include "platform/window/CanvasMapping.h"

namespace brim {

class Engine;
class SceneRenderer;
class TouchInput;
class UiRenderer;

class FrameRenderer {
 public:
  FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;
  ~FrameRenderer();

  // Needs the GL context current; fonts as UiRenderer::Init takes them.
  bool Init(const std::string& regularFont, const std::string& boldFont, std::string* why);
  // `touch` (may be null) shows buttons held and hovered.
  void Draw(Engine& engine, const CanvasMapping& map, int drawableWidth, int drawableHeight,
            const TouchInput* touch, float deltaSeconds);
  // The canvas area of what was drawn last, as RGB.
  RgbImage CaptureCanvas(const CanvasMapping& map, int drawableHeight) const;

  SceneRenderer& scene() { return *scene_; }
  UiRenderer& ui() { return *ui_; }

 private:
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UiRenderer> ui_;
};

}  // namespace brim
