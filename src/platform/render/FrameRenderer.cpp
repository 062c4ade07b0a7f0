/*
 * Builds a frame in a fixed order: UI preparation, a clear of the whole drawable for the bars, a
 * scissored clear for the canvas, the 3D scene, then the UI on top. The scene also gets the UI
 * renderer as its glyph source. Init must succeed before Draw, and CaptureCanvas belongs between
 * Draw and the showing of the frame.
 */
#include "platform/render/FrameRenderer.h"

#include "platform/Engine.h"
#include "platform/render/CameraView.h"
#include "platform/render/Gl.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/UiRenderer.h"

namespace brim {

namespace {
constexpr Color kDefaultBackground{0.93f, 0.95f, 0.98f, 1};  // when no camera is active
constexpr Color kBars{0.06f, 0.07f, 0.10f, 1};
}  // namespace

FrameRenderer::FrameRenderer()
    : scene_(std::make_unique<SceneRenderer>()), ui_(std::make_unique<UiRenderer>()) {}

FrameRenderer::~FrameRenderer() = default;

bool FrameRenderer::Init(const std::string& regularFont, const std::string& boldFont,
                         std::string* why) {
  return scene_->Init(why) && ui_->Init(regularFont, boldFont, why);
}

void FrameRenderer::Draw(Engine& engine, const CanvasMapping& map, int dw, int dh,
                         const TouchInput* touch, float deltaSeconds) {
  ui_->Prepare(engine, map);
  const std::optional<CameraView> view = CameraView::Active(engine);
  const Color backdrop =
      UiRenderer::Backdrop(engine, view ? view->camera->background : kDefaultBackground);

  glViewport(0, 0, dw, dh);
  // glClear obeys the scissor box and the depth mask, so either one left over from earlier drawing
  // would keep old pixels or depths.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(kBars.r, kBars.g, kBars.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const int vx = map.viewportX(), vw = map.viewportWidth(), vh = map.viewportHeight();
  // With dh 1000, a canvas 100 rows from the top and 700 high starts at 1000 - 100 - 700 = 200.
  const int vy = dh - map.viewportY() - vh;  // GL counts rows from the bottom
  glEnable(GL_SCISSOR_TEST);
  // The scissor is what confines the second clear to the canvas; a viewport does not limit
  // glClear.
  glScissor(vx, vy, vw, vh);
  glClearColor(backdrop.r, backdrop.g, backdrop.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);

  glViewport(vx, vy, vw, vh);
  if (view) scene_->Draw(engine, *view, ui_.get());
  glViewport(0, 0, dw, dh);
  ui_->Draw(engine, map, touch, dw, dh, deltaSeconds);
}

RgbImage FrameRenderer::CaptureCanvas(const CanvasMapping& map, int drawableHeight) const {
  return CaptureFramebuffer(map.viewportX(), map.viewportY(), map.viewportWidth(),
                            map.viewportHeight(), drawableHeight);
}

}  // namespace brim
