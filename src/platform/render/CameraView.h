// The view a frame is drawn from: the last active, enabled camera in tree order (the
// active scene after the objects that survive scene loads), with its view and
// projection for the canvas's shape. Also maps world points to canvas pixels, which
// is how tests and effects find where something appears on screen.
#pragma once

#include <optional>

#include "platform/Math.h"
#include "platform/render/Mat4.h"

namespace brim {

class Engine;
class Camera;

struct CameraView {
  const Camera* camera = nullptr;
  Vec3 eye;
  Quat rotation;
  Mat4 view;
  Mat4 projection;
  Mat4 viewProjection;
  float canvasHeight = kCanvasHeight;

  // Nothing when no active, enabled camera exists. On the engine's canvas.
  static std::optional<CameraView> Active(Engine& engine);
  // A camera's field of view is its height's on a 9:16 canvas; a taller canvas keeps
  // the width it shows and sees more above and below, so what the camera frames keeps
  // its size and the band it sits in grows (below it alone with Camera::keepTop).
  static CameraView From(const Camera& camera, float canvasHeight = kCanvasHeight);

  Vec3 forward() const { return rotation.Rotate({0, 0, 1}); }
  // Distance in front of the eye along its forward axis (negative: behind it).
  float Depth(Vec3 world) const { return Vec3::Dot(world - eye, forward()); }
  // Canvas position (logical pixels, origin top-left, y down) of a world point; false
  // when the point is not in front of the near plane.
  bool ToCanvas(Vec3 world, float& x, float& y) const;
  // Canvas pixels covered by one world unit at the given depth.
  float PixelsPerUnit(float depth) const;
};

}  // namespace brim
