#include "platform/render/CameraView.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/SceneWalk.h"
#include "platform/render/RenderComponents.h"

namespace brim {

std::optional<CameraView> CameraView::Active(Engine& engine) {
  const Camera* found = nullptr;
  auto visit = [&found](Object& o) {
    for (const auto& c : o.components())
      if (const auto* camera = dynamic_cast<const Camera*>(c.get()); camera && camera->enabled())
        found = camera;
  };
  WalkActive(engine.persistentScene(), visit);
  if (const Scene* scene = engine.activeScene()) WalkActive(*scene, visit);
  if (!found) return std::nullopt;
  return From(*found, engine.canvasHeight());
}

CameraView CameraView::From(const Camera& camera, float canvasHeight) {
  CameraView v;
  v.canvasHeight = canvasHeight > 1.0f ? canvasHeight : kCanvasHeight;
  const float aspect = kCanvasWidth / v.canvasHeight;
  v.camera = &camera;
  const Transform& t = camera.transform();
  v.eye = t.position();
  v.rotation = t.rotation();
  v.view = Mat4::LookFrom(v.eye, v.rotation);
  const float nearClip = camera.nearClip > 1e-4f ? camera.nearClip : 1e-4f;
  const float farClip = camera.farClip > nearClip ? camera.farClip : nearClip + 1.0f;
  float fov = camera.fieldOfView;
  if (!(fov > 1.0f && fov < 179.0f)) fov = 60.0f;
  // The same half-width at a taller canvas: tan(fov'/2) = tan(fov/2) * height / 1280.
  constexpr float kDegrees = 3.14159265358979f / 180.0f;
  if (v.canvasHeight != kCanvasHeight)
    fov = 2.0f * std::atan(std::tan(fov * 0.5f * kDegrees) * v.canvasHeight / kCanvasHeight) /
          kDegrees;
  v.projection = Mat4::Perspective(fov, aspect, nearClip, farClip);
  if (camera.keepTop && v.canvasHeight > kCanvasHeight) {
    // The 9:16 view fills the middle kCanvasHeight / height of the taller one: moved up by
    // the rest (clip y += shift * w), its top is the canvas's top again.
    const float shift = 1.0f - kCanvasHeight / v.canvasHeight;
    for (int c = 0; c < 4; ++c) v.projection.at(1, c) += shift * v.projection.at(3, c);
  }
  v.viewProjection = v.projection * v.view;
  return v;
}

bool CameraView::ToCanvas(Vec3 world, float& x, float& y) const {
  const Vec4 clip = viewProjection * Vec4{world.x, world.y, world.z, 1};
  if (clip.w <= 1e-6f || Depth(world) < (camera ? camera->nearClip : 0.0f)) return false;
  const float ndcX = clip.x / clip.w;
  const float ndcY = clip.y / clip.w;
  x = (ndcX * 0.5f + 0.5f) * kCanvasWidth;
  y = (0.5f - ndcY * 0.5f) * canvasHeight;
  return true;
}

float CameraView::PixelsPerUnit(float depth) const {
  if (depth <= 1e-6f) return 0.0f;
  // projection(1,1) is 1 / tan(fov / 2): half the canvas height covers depth / that.
  return projection.at(1, 1) * 0.5f * canvasHeight / depth;
}

}  // namespace brim
