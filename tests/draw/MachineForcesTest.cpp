#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "draw/CatchWheel.h"
#include "draw/DisplayHelpers.h"
#include "draw/Spring.h"
#include "draw/WindForce.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Services.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

// A small world of its own: no gravity, so every change of velocity is a kick.
class MachineForcesTest : public ::testing::Test {
 protected:
  void SetUp() override { world.SetGravity({0, 0, 0}); }
  void Load(std::function<void(Scene&)> build) {
    engine.RegisterScene("s", std::move(build));
    engine.LoadSceneNow("s");
    engine.SetPhysics(&world);
  }
  static Object& MakeBall(Scene& s, const std::string& name, Vec3 at, const char* tag = "Ball") {
    Object& o = s.CreateObject(name);
    o.tag = tag;
    o.transform().SetLocalPosition(at);
    Rigidbody& body = o.AddComponent<Rigidbody>();
    body.mass = 0.1f;
    body.angularDrag = 0;
    o.AddComponent<SphereCollider>().radius = 0.25f;
    o.AddComponent<Spring>();
    return o;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }
  Vec3 Velocity(const char* name) {
    return engine.Find(name)->GetComponent<Rigidbody>()->velocity();
  }

  Services services;
  PhysicsWorld world;
  Engine engine{services};
};

TEST_F(MachineForcesTest, TwoTouchingBallsAreBothKickedUpwardsWithinTheBounds) {
  Load([](Scene& s) {
    MakeBall(s, "a", {0, 0, 0});
    MakeBall(s, "b", {0.49f, 0, 0});
    Object& wall = s.CreateObject("wall");
    wall.transform().SetLocalPosition({-5, 0, 0});
    wall.AddComponent<BoxCollider>().size = {1, 4, 4};
    MakeBall(s, "byWall", {-4.26f, 0, 0});
  });
  for (int i = 0; i < 100; ++i) {
    engine.Find("a")->transform().SetPosition({0, 0, 0});
    engine.Find("b")->transform().SetPosition({0.49f, 0, 0});
    engine.Find("a")->GetComponent<Rigidbody>()->SetVelocity({});
    engine.Find("b")->GetComponent<Rigidbody>()->SetVelocity({});
    world.triggerExitSteps = 1;
    Frames(1);  // the contact begins: each ball adds its kick, acting during the next step
    for (const char* name : {"a", "b"})
      engine.Find(name)->GetComponent<Rigidbody>()->SetVelocity({});
    Frames(1);
    for (const char* name : {"a", "b"}) {
      SCOPED_TRACE(name);
      const Vec3 v = Velocity(name);
      // Δv = F·dt/m, F components 0.1 … 1 in size, plus whatever the contact did.
      const float perNewton = (1.0f / 60.0f) / 0.1f;
      EXPECT_GT(v.y, 0.1f * perNewton * 0.5f);
      EXPECT_LT(v.y, 1.0f * perNewton * 1.5f);
      EXPECT_GT(std::fabs(v.z), 0.1f * perNewton * 0.5f);
    }
    // Moving apart: the next touch is a new contact.
    engine.Find("a")->transform().SetPosition({0, 5, 0});
    engine.Find("b")->transform().SetPosition({0, -5, 0});
    Frames(2);
  }
  // A wall gives no kick (the contact alone only pushes it out along x).
  EXPECT_EQ(Velocity("byWall").y, 0.0f);
  EXPECT_EQ(Velocity("byWall").z, 0.0f);
}

TEST_F(MachineForcesTest, AFinalBallNeverKicks) {
  Load([](Scene& s) {
    MakeBall(s, "a", {0, 0, 0});
    MakeBall(s, "b", {0, 3, 0});
  });
  Frames(1);  // both start in play
  engine.Find("a")->GetComponent<Spring>()->BS = BallState::final;
  engine.Find("b")->GetComponent<Spring>()->BS = BallState::final;
  engine.Find("b")->transform().SetPosition({0.49f, 0, 0});
  Frames(3);
  EXPECT_EQ(Velocity("a").y, 0.0f);
  EXPECT_EQ(Velocity("b").y, 0.0f);
}

TEST_F(MachineForcesTest, WindMovesEveryColliderInsideTheSameWayAtItsSpeed) {
  Load([](Scene& s) {
    Object& wind = s.CreateObject("wind");
    wind.transform().SetLocalPosition({0, 0, 0});
    BoxCollider& box = wind.AddComponent<BoxCollider>();
    box.size = {20, 20, 20};
    box.isTrigger = true;
    Object& target = s.CreateObject("target");
    target.transform().SetLocalPosition({3, 4, 0});  // a unit direction of (0.6, 0.8)
    wind.AddComponent<WindForce>().blackHole = &target;
    MakeBall(s, "near", {-2, -3, 0});
    MakeBall(s, "far", {5, -6, 2}, "Untagged");
  });
  Frames(2);  // the enter step gives no push; stays follow every step
  const Vec3 nearStart = engine.Find("near")->transform().position();
  const Vec3 farStart = engine.Find("far")->transform().position();
  Frames(30);
  const Vec3 dn = engine.Find("near")->transform().position() - nearStart;
  const Vec3 df = engine.Find("far")->transform().position() - farStart;
  EXPECT_NEAR(dn.x, 3.0f, 0.05f);  // 10 units/s for half a second, along (0.6, 0.8)
  EXPECT_NEAR(dn.y, 4.0f, 0.05f);
  EXPECT_NEAR(df.x, dn.x, 1e-3f);
  EXPECT_NEAR(df.y, dn.y, 1e-3f);
}

// The unsteady air: the aim swings along x and the speed rises and falls, each on its own
// period, the same push for every ball at one moment; without variation, the steady push.
TEST(WindPushTest, SwingsAndGustsOnTheirPeriodsAndIsSteadyWithoutThem) {
  const Vec3 origin{0, 0, 0}, aim{0, 4, 0};
  const WindVariation steady{};
  const WindVariation varied{3.0f, 8.0f, 0.5f, 2.0f};
  const struct {
    const WindVariation* v;
    double time;
    Vec3 push;  // a push of 1 s
  } cases[] = {
      {&steady, 0.0, {0, 10, 0}},       {&steady, 1.7, {0, 10, 0}},
      {&varied, 0.0, {0, 10, 0}},        // no sway, no gust at the start
      {&varied, 2.0, {6.0f, 8.0f, 0}},   // aim 3 to the right, gust back at 0
      {&varied, 6.0, {-6.0f, 8.0f, 0}},  // aim 3 to the left
      {&varied, 10.0, {6.0f, 8.0f, 0}},  // one period later, as at 2 s
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("time " + std::to_string(c.time));
    const Vec3 p = WindPush(origin, aim, 10.0f, *c.v, c.time, 1.0f);
    EXPECT_NEAR(p.x, c.push.x, 1e-3f);
    EXPECT_NEAR(p.y, c.push.y, 1e-3f);
    EXPECT_NEAR(p.z, 0.0f, 1e-6f);
  }
  // At 0.5 s the gust is at its top (x1.5) and the aim a sixteenth of a swing to the right.
  const Vec3 p = WindPush(origin, aim, 10.0f, varied, 0.5, 1.0f);
  const float x = 3.0f * std::sin(3.14159265f / 8.0f);
  const float len = std::sqrt(x * x + 16.0f);
  EXPECT_NEAR(p.x, 15.0f * x / len, 1e-3f);
  EXPECT_NEAR(p.y, 15.0f * 4.0f / len, 1e-3f);
  // A tenth of a second's push is a tenth of the push.
  EXPECT_NEAR(WindPush(origin, aim, 10.0f, varied, 2.0, 0.1f).x, 0.6f, 1e-4f);
}

TEST(RotateControlTest, AQuarterTurnIsNineStepsAndTurnsAskedForDuringOneFollowAfterARest) {
  test::GameHarness h;
  h.Boot();
  h.Step();
  Object& part = *h.Find("CatchPart");
  RotateControl& rc = *part.GetComponent<RotateControl>();
  auto Angle = [&] { return part.transform().localEulerAngles().z; };
  EXPECT_FALSE(h.Find("blackHole")->activeSelf());  // off until the first turn ends
  rc.rotateObject();
  h.Advance(0.15);
  EXPECT_GT(Angle(), 271.0f);
  h.Advance(0.2);
  EXPECT_NEAR(Angle(), 270.0f, 1e-3f);  // -90 read back
  EXPECT_TRUE(h.Find("blackHole")->activeSelf());
  rc.rotateObject();
  h.Advance(0.5);
  EXPECT_NEAR(Angle(), 180.0f, 1e-3f);

  rc.InitializingRotation();
  EXPECT_NEAR(Angle(), 0.0f, 1e-3f);
  rc.rotateObject();
  h.Advance(0.1);     // three steps in: -30
  rc.rotateObject();  // two more turns asked for: each waits on a quarter first
  rc.rotateObject();
  h.Advance(0.3);
  EXPECT_NEAR(Angle(), 270.0f, 1e-3f);  // the first ends on its quarter
  EXPECT_TRUE(h.Find("blackHole")->activeSelf());
  h.Advance(0.3);
  EXPECT_NEAR(Angle(), 270.0f, 1e-3f);  // and rests there
  h.Advance(0.5);
  EXPECT_NEAR(Angle(), 180.0f, 1e-3f);
  h.Advance(0.8);
  EXPECT_NEAR(Angle(), 90.0f, 1e-3f);
  h.Advance(1.0);
  EXPECT_NEAR(Angle(), 90.0f, 1e-3f);  // nothing more was asked for

  // A reset forgets the turns still waiting.
  rc.rotateObject();
  rc.rotateObject();
  h.Advance(0.1);
  rc.InitializingRotation();
  h.Advance(2.0);
  EXPECT_NEAR(Angle(), 0.0f, 1e-3f);  // the running turn ends at its own target, 90 - 90
}

}  // namespace
}  // namespace brim

namespace brim {
namespace {

TEST(BallLabelTest, ANumberFacesTheCameraInUseFromTheViewersSideOfItsSpinningBall) {
  Services services;
  Engine engine{services};
  engine.RegisterScene("s", [](Scene& s) {
    Object& first = s.CreateObject("cam1st");
    first.transform().SetLocalPosition({0, 0, -10});
    Object& second = s.CreateObject("cam2nd");
    second.transform().SetLocalPosition({10, 0, 0});
    second.transform().SetLocalEulerAngles({0, -90, 0});  // looking along -x
    Object& ball = s.CreateObject("ball");
    ball.transform().SetLocalEulerAngles({0, 180, 0});  // its label starts behind it
    Object& label = s.CreateObject("label", &ball);
    label.transform().SetLocalPosition({0, 0, -0.26f});
    Billboard& face = label.AddComponent<Billboard>();
    face.cam1st = &first;
    face.cam2nd = &second;
    label.AddComponent<FrontOfParent>();
  });
  engine.LoadSceneNow("s");
  auto Near = [](Vec3 a, Vec3 b) { return (a - b).Length() < 1e-4f; };
  Object& label = *engine.Find("label");
  engine.RunFrame(1.0 / 60.0);
  EXPECT_TRUE(Near(label.transform().position(), {0, 0, -0.26f}));
  EXPECT_TRUE(Near(label.transform().rotation().Rotate({0, 0, 1}), {0, 0, 1}));

  engine.Find("cam1st")->SetActive(false);  // the second camera takes over
  engine.Find("ball")->transform().SetLocalEulerAngles({30, 70, 10});
  engine.RunFrame(1.0 / 60.0);
  EXPECT_TRUE(Near(label.transform().position(), {0.26f, 0, 0}));
  EXPECT_TRUE(Near(label.transform().rotation().Rotate({0, 0, 1}), {-1, 0, 0}));
}

// Headless nothing is drawn: the label's helpers get no Update, and no other component
// loses one.
class UpdateCounter : public ComponentOf<UpdateCounter> {
 public:
  BRIM_COMPONENT(UpdateCounter)
  int updates = 0;
  void Update() override { ++updates; }
};

TEST(BallLabelTest, ALabelIsLeftAloneWhileNothingIsDrawn) {
  Services services;
  Engine engine{services};
  engine.RegisterScene("s", [](Scene& s) {
    Object& camera = s.CreateObject("cam1st");
    camera.transform().SetLocalEulerAngles({0, 90, 0});
    Object& ball = s.CreateObject("ball");
    Object& label = s.CreateObject("label", &ball);
    label.AddComponent<Billboard>().cam1st = &camera;
    label.AddComponent<FrontOfParent>();
    label.AddComponent<UpdateCounter>();
  });
  engine.SetDisplayed(false);
  engine.LoadSceneNow("s");
  Object& label = *engine.Find("label");
  engine.RunFrame(1.0 / 60.0);
  engine.RunFrame(1.0 / 60.0);
  EXPECT_EQ(label.transform().localPosition(), Vec3{});
  EXPECT_EQ(label.GetComponent<UpdateCounter>()->updates, 2);
  engine.SetDisplayed(true);
  engine.RunFrame(1.0 / 60.0);
  EXPECT_NEAR(label.transform().localPosition().Length(), 0.26f, 1e-4f);
  EXPECT_EQ(label.GetComponent<UpdateCounter>()->updates, 3);
}

}  // namespace
}  // namespace brim
