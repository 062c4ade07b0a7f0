/*
 * Runs a position shake and a fade on a small scene, stepping a real engine at a fixed 60 frames a
 * second. The fixture loads the scene with its text and images fully transparent; each test starts
 * one tween, advances frames and reads the components back.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Services.h"
#include "platform/render/RenderComponents.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Widgets.h"

namespace brim {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.RegisterScene("s", [](Scene& s) {
      s.CreateObject("camera").transform().SetLocalPosition({1, 2, -10});
      Object& label = s.CreateObject("label");
      label.AddComponent<Text>("7").color.a = 0.0f;
      s.CreateObject("glyph", &label).AddComponent<Image>().color.a = 0.0f;
      s.CreateObject("number", &label).AddComponent<TextMesh>("7").color.a = 0.0f;
    });
    engine.LoadSceneNow("s");
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }
  Services services;
  Engine engine{services};
};

TEST_F(TweenTest, ShakeMovesWithinItsAmountAndComesBackToRest) {
  Object& cam = *engine.Find("camera");
  Tween::ShakePosition(cam, {{"x", 0.2f}, {"y", 0.2f}, {"time", 0.5f}});
  bool moved = false;
  // The shake lasts 0.5 s, or 30 frames. 29 are checked while it runs; two more carry it past its
  // end, when its component must be gone too.
  for (int i = 0; i < 29; ++i) {
    Frames(1);
    const Vec3 p = cam.transform().localPosition();
    EXPECT_LE(std::fabs(p.x - 1), 0.2f + 1e-6f);
    EXPECT_LE(std::fabs(p.y - 2), 0.2f + 1e-6f);
    EXPECT_EQ(p.z, -10);
    moved |= p.x != 1 || p.y != 2;
  }
  EXPECT_TRUE(moved);
  Frames(2);
  EXPECT_EQ(cam.transform().localPosition(), (Vec3{1, 2, -10}));
  EXPECT_EQ(cam.GetComponent<PositionShake>(), nullptr);
}

TEST_F(TweenTest, FadeWaitsItsDelayThenReachesTheTargetInGameTime) {
  Object& label = *engine.Find("label");
  engine.time().timeScale = 2.0f;
  Tween::FadeTo(label, {{"alpha", 1.0f}, {"time", 1.0f}, {"delay", 0.1f}});
  Frames(3);  // 0.1 s of game time: still waiting
  EXPECT_EQ(label.GetComponent<Text>()->color.a, 0.0f);
  // At timeScale 2 a frame is 1/30 s of game time, so 18 frames make 0.6 s; less the 0.1 s delay,
  // that is half of the 1 s fade.
  Frames(15);  // 0.6 s: halfway
  EXPECT_NEAR(label.GetComponent<Text>()->color.a, 0.5f, 0.05f);
  Frames(16);
  EXPECT_EQ(label.GetComponent<Text>()->color.a, 1.0f);
  EXPECT_EQ(engine.Find("glyph")->GetComponent<Image>()->color.a, 1.0f);      // children too
  EXPECT_EQ(engine.Find("number")->GetComponent<TextMesh>()->color.a, 1.0f);  // 3D text too
}

}  // namespace
}  // namespace brim
