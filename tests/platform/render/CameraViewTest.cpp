/*
 * Checks which camera a scene is drawn from and where that camera puts world points on the canvas.
 * Each test registers a small scene, loads it, and only then asks CameraView::Active for a view,
 * since the cameras are created by the load. Projection is tested with points whose place can be
 * worked out by hand from the camera's position, turn and field of view.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Engine.h"
#include "platform/Services.h"
#include "platform/render/CameraView.h"
#include "platform/render/RenderComponents.h"

namespace brim {
namespace {

class CameraViewTest : public ::testing::Test {
 protected:
  Object& AddCamera(Scene& scene, const char* name, Vec3 at) {
    Object& o = scene.CreateObject(name);
    o.transform().SetLocalPosition(at);
    o.AddComponent<Camera>();
    return o;
  }
  // Members are built in declaration order, so services has to stand before the engine that is
  // constructed with it.
  Services services;
  Engine engine{services};
};

TEST_F(CameraViewTest, DrawsFromTheLastActiveEnabledCameraInTreeOrder) {
  engine.RegisterScene("s", [this](Scene& s) {
    AddCamera(s, "first", {0, 0, -10});
    AddCamera(s, "second", {1, 0, -10});
    // Two ways to be out of the running: an inactive object here, a disabled component below. Both
    // come after "second", so a search that ignored either state would pick the wrong camera.
    AddCamera(s, "off", {2, 0, -10}).SetActive(false);
    Object& parent = s.CreateObject("rig");
    Object& child = s.CreateObject("disabled", &parent);
    child.AddComponent<Camera>().SetEnabled(false);
  });
  ASSERT_TRUE(engine.LoadSceneNow("s"));
  auto view = CameraView::Active(engine);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->camera->object().name, "second");

  engine.activeScene()->Find("second")->SetActive(false);
  view = CameraView::Active(engine);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->camera->object().name, "first");

  engine.activeScene()->Find("first")->SetActive(false);
  EXPECT_FALSE(CameraView::Active(engine));
}

TEST_F(CameraViewTest, ProjectsWorldPointsOntoTheCanvas) {
  engine.RegisterScene("s", [this](Scene& s) { AddCamera(s, "cam", {-1, 0.5f, -16}); });
  ASSERT_TRUE(engine.LoadSceneNow("s"));
  const auto view = CameraView::Active(engine);
  ASSERT_TRUE(view);
  float x = 0, y = 0;
  // Straight ahead is the canvas centre; x is right and y up in the world, down on the canvas.
  ASSERT_TRUE(view->ToCanvas({-1, 0.5f, 0}, x, y));
  EXPECT_NEAR(x, kCanvasWidth / 2, 0.01f);
  EXPECT_NEAR(y, kCanvasHeight / 2, 0.01f);
  // The camera stands at z = -16, so a point at z = 0 is 16 units away. The point below is one
  // unit right and one unit up from the camera's axis, and must move by exactly this many pixels
  // each way. The view is about 14.9 units high at that distance.
  const float perUnit = view->PixelsPerUnit(16.0f);
  ASSERT_TRUE(view->ToCanvas({0, 1.5f, 0}, x, y));
  EXPECT_NEAR(x, kCanvasWidth / 2 + perUnit, 0.05f);
  EXPECT_NEAR(y, kCanvasHeight / 2 - perUnit, 0.05f);
  // A 50 degree field of view shows 2 * 16 * tan(25 deg) units over the canvas height.
  EXPECT_NEAR(perUnit, kCanvasHeight / (2 * 16 * std::tan(25 * Quat::kDegToRad)), 0.01f);
  EXPECT_FALSE(view->ToCanvas({-1, 0.5f, -20}, x, y));  // behind the eye
}

TEST_F(CameraViewTest, ATurnedCameraLooksAlongItsOwnForward) {
  engine.RegisterScene("s", [this](Scene& s) {
    AddCamera(s, "cam", {0, 0, 0}).transform().SetLocalEulerAngles({0, 90, 0});  // now facing +x
  });
  ASSERT_TRUE(engine.LoadSceneNow("s"));
  const auto view = CameraView::Active(engine);
  ASSERT_TRUE(view);
  float x = 0, y = 0;
  ASSERT_TRUE(view->ToCanvas({5, 0, 0}, x, y));
  EXPECT_NEAR(x, kCanvasWidth / 2, 0.01f);
  // One unit to the camera's right at depth 5, so it lands right of the centre.
  ASSERT_TRUE(view->ToCanvas({5, 0, -1}, x, y));  // its right is the world's -z
  EXPECT_GT(x, kCanvasWidth / 2);
  // Its depth along the camera's forward, +x, is zero, which must be refused because projecting
  // divides by depth.
  EXPECT_FALSE(view->ToCanvas({0, 0, 5}, x, y));  // beside it, not in front
}

}  // namespace
}  // namespace brim
