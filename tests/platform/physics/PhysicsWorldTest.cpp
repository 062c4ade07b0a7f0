// Motion through the real engine and the Bullet world: resting, continuous collision,
// forces, kinematic bodies, materials, time scale, structure changes and bad input.
#include <cmath>
#include <string>
#include <utility>

#include "platform/Log.h"
#include "platform/physics/PhysicsRig.h"

namespace brim::test {
namespace {

Quat RotationFromUp(Vec3 n) {
  const Vec3 up{0, 1, 0};
  const Vec3 axis = Vec3::Cross(up, n);
  if (axis.Length() < 1e-6f) return {};
  const float degrees = std::acos(std::clamp(Vec3::Dot(up, n), -1.0f, 1.0f)) * 180.0f / 3.14159265f;
  return Quat::AxisAngle(axis, degrees);
}

// Turns its object about its own y axis by `degreesPerSecond`, or lifts it, every step.
class Mover : public ComponentOf<Mover> {
 public:
  BRIM_COMPONENT(Mover)
  float degreesPerSecond = 0;
  float liftPerSecond = 0;
  void FixedUpdate() override {
    const float dt = engine().time().deltaTime;
    transform().Rotate({0, degreesPerSecond * dt, 0});
    if (liftPerSecond != 0)
      transform().SetPosition(transform().position() + Vec3{0, liftPerSecond * dt, 0});
  }
};

// Adds its force in the first physics step only.
class Kicker : public ComponentOf<Kicker> {
 public:
  BRIM_COMPONENT(Kicker)
  Vec3 force{};
  int steps = 0;
  void FixedUpdate() override {
    if (steps++ == 0) {
      // Two halves in the same step add up to the whole.
      GetRb().AddForce(force * 0.5f);
      GetRb().AddForce(force * 0.5f);
    }
  }
  Rigidbody& GetRb() { return *object().GetComponent<Rigidbody>(); }
};

class StepCounter : public ComponentOf<StepCounter> {
 public:
  BRIM_COMPONENT(StepCounter)
  int fixedUpdates = 0;
  void FixedUpdate() override { ++fixedUpdates; }
};

TEST(PhysicsWorld, BallFallsAndRestsOnAFloor) {
  for (bool meshFloor : {false, true}) {
    SCOPED_TRACE(meshFloor ? "triangle mesh floor" : "box floor");
    PhysicsRig rig([&](Scene& s) {
      if (meshFloor) {
        Object& floor = s.CreateObject("Floor");
        floor.AddComponent<MeshCollider>().SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}},
                                                   {0, 2, 1, 0, 3, 2});
      } else {
        AddFloor(s);
      }
      AddBall(s, "Ball", {0, 3, 0});
    });
    rig.Frames(20);
    const float falling = rig.Pos("Ball").y;
    EXPECT_LT(falling, 2.5f);
    EXPECT_GT(falling, 0.5f);
    rig.Frames(160);
    EXPECT_NEAR(rig.Pos("Ball").y, 0.25f, 0.01f);
    EXPECT_LT(rig.Get<Rigidbody>("Ball").velocity().Length(), 0.05f);
  }
}

TEST(PhysicsWorld, FastBallDoesNotPassAThinWallWithContinuousCollision) {
  // 30 units/s is half a unit per step; started 2.35 from the wall's middle, the ball's
  // discrete positions jump from 0.1 in front of a 0.1-thick wall to past it.
  const Vec3 directions[] = {{0, -1, 0}, {1, 0, 0}, Vec3{1, -1, 1}.Normalized()};
  for (Vec3 dir : directions) {
    for (bool continuous : {true, false}) {
      SCOPED_TRACE(testing::Message() << "direction " << dir.x << "," << dir.y << "," << dir.z
                                      << (continuous ? " with" : " without") << " sweep");
      const Vec3 normal = -dir;
      PhysicsRig rig([&](Scene& s) {
        AddBox(s, "Wall", {0, 0, 0}, {8, 0.1f, 8}, RotationFromUp(normal));
        Rigidbody& rb = *AddBall(s, "Ball", normal * 2.35f).GetComponent<Rigidbody>();
        rb.useGravity = false;
        rb.continuousCollision = continuous;
        rb.SetVelocity(dir * 30.0f);
      });
      rig.Frames(30);
      const float side = Vec3::Dot(rig.Pos("Ball"), normal);
      if (continuous) {
        EXPECT_GT(side, 0.25f);
        EXPECT_LT(side, 1.0f);  // it reached the wall and stopped there
      } else {
        EXPECT_LT(side, -1.0f);  // the same shot tunnels without the sweep
      }
    }
  }
}

TEST(PhysicsWorld, AddForceChangesVelocityByForceTimesStepOverMassForOneStep) {
  for (float mass : {0.1f, 2.0f}) {
    SCOPED_TRACE(mass);
    PhysicsRig rig([&](Scene& s) {
      Object& ball = AddBall(s, "Ball", {0, 5, 0}, 0.25f, mass);
      ball.GetComponent<Rigidbody>()->useGravity = false;
      ball.AddComponent<Kicker>().force = {1, 0, -0.5f};
    });
    rig.Frames(1);
    const Vec3 expected = Vec3{1, 0, -0.5f} * (kStep / mass);
    const Vec3 v1 = rig.Get<Rigidbody>("Ball").velocity();
    EXPECT_NEAR(v1.x, expected.x, 1e-5f);
    EXPECT_NEAR(v1.z, expected.z, 1e-5f);
    rig.Frames(10);
    const Vec3 v2 = rig.Get<Rigidbody>("Ball").velocity();
    EXPECT_NEAR(v2.x, expected.x, 1e-5f);
    EXPECT_NEAR(v2.z, expected.z, 1e-5f);
    // A force added between frames acts in the next step, once.
    rig.Get<Rigidbody>("Ball").AddForce({-1, 0, 0.5f});
    rig.Frames(3);
    EXPECT_NEAR(rig.Get<Rigidbody>("Ball").velocity().x, 0.0f, 1e-5f);
  }
}

TEST(PhysicsWorld, KinematicPlatformCarriesTheBallLyingOnIt) {
  // A turning kinematic turntable drags the ball along by friction; the same turn made
  // by a static collider (a pose change only) does not.
  for (bool kinematic : {true, false}) {
    SCOPED_TRACE(kinematic ? "kinematic" : "static");
    PhysicsRig rig([&](Scene& s) {
      Object& table = AddBox(s, "Table", {0, -0.25f, 0}, {6, 0.5f, 6});
      if (kinematic) table.AddComponent<Rigidbody>().isKinematic = true;
      AddBall(s, "Ball", {2, 0.25f, 0});
    });
    rig.Frames(30);  // settle
    const Vec3 before = rig.Pos("Ball");
    rig.Get("Table").AddComponent<Mover>().degreesPerSecond = 90;
    rig.Frames(30);
    const Vec3 after = rig.Pos("Ball");
    // Turning about +y carries a point at +x towards -z.
    if (kinematic) {
      EXPECT_LT(after.z - before.z, -0.05f);
    } else {
      EXPECT_NEAR(after.z - before.z, 0.0f, 0.005f);
    }
    EXPECT_GT(after.y, 0.2f);
  }
  // A rising kinematic lift takes the ball up with it.
  PhysicsRig rig([&](Scene& s) {
    Object& lift = AddBox(s, "Lift", {0, -0.25f, 0}, {3, 0.5f, 3});
    lift.AddComponent<Rigidbody>().isKinematic = true;
    AddBall(s, "Ball", {0, 0.25f, 0});
  });
  rig.Frames(30);
  rig.Get("Lift").AddComponent<Mover>().liftPerSecond = 1;
  rig.Frames(60);
  const float top = rig.Pos("Lift").y + 0.25f;
  EXPECT_NEAR(top, 1.0f, 0.05f);
  EXPECT_NEAR(rig.Pos("Ball").y - top, 0.25f, 0.03f);
  EXPECT_NEAR(rig.Get<Rigidbody>("Lift").velocity().y, 1.0f, 0.01f);
}

TEST(PhysicsWorld, BouncinessMakesABallReboundHigher) {
  struct Case {
    const char* name;
    std::optional<PhysicMaterial> material;
    bool removeBeforeDrop;
  };
  PhysicMaterial average{0.6f, 0.8f, PhysicMaterialCombine::Average,
                         PhysicMaterialCombine::Average};
  PhysicMaterial maximum = average;
  maximum.bounceCombine = PhysicMaterialCombine::Maximum;
  const Case cases[] = {{"default", std::nullopt, false},
                        {"0.8 averaged with the floor's 0", average, false},
                        {"0.8, the larger one wins", maximum, false},
                        {"set, then removed", maximum, true}};
  auto rebound = [](const Case& c) {
    PhysicsRig rig([&](Scene& s) {
      AddFloor(s);
      Object& ball = AddBall(s, "Ball", {0, 6, 0});
      ball.GetComponent<SphereCollider>()->material = c.material;
    });
    rig.Frames(1);
    if (c.removeBeforeDrop) rig.Get<SphereCollider>("Ball").material.reset();
    // Fast enough at impact (10.6 units/s) that the sweep's speculative contact catches it.
    bool rising = false;
    float peak = 0;
    for (int i = 0; i < 240; ++i) {
      rig.Frames(1);
      const float vy = rig.Get<Rigidbody>("Ball").velocity().y;
      if (!rising && vy > 0.05f && rig.Pos("Ball").y < 1.0f) rising = true;
      if (rising) {
        peak = std::max(peak, rig.Pos("Ball").y);
        if (vy < 0) break;
      }
    }
    return peak > 0 ? peak - 0.25f : 0.0f;
  };
  const float none = rebound(cases[0]);
  const float averaged = rebound(cases[1]);
  const float larger = rebound(cases[2]);
  const float removed = rebound(cases[3]);
  EXPECT_LT(none, 0.05f);
  EXPECT_GT(averaged, 0.5f);  // e = 0.4 of a 5.75 drop: about 0.9
  EXPECT_GT(larger, 2.5f);    // e = 0.8: about 3.7
  EXPECT_LT(removed, 0.05f);
}

TEST(PhysicsWorld, ABodyScaledByAScriptGrowsAtTheNextStep) {
  // A ball of radius 0.25 rests on the floor; once it (or what it hangs under) is scaled
  // to twice its size, it rests with its centre at 0.5. The scale reaches the body
  // however it was set, also after steps in which nothing was scaled.
  struct Case {
    const char* name;
    std::function<void(PhysicsRig&)> grow;
  };
  const Case cases[] = {
      {"its own scale",
       [](PhysicsRig& r) {
         r.Get("Ball").transform().SetLocalScale({2, 2, 2});
       }},
      {"its parent's scale",
       [](PhysicsRig& r) {
         r.Get("Holder").transform().SetLocalScale({2, 2, 2});
       }},
      {"moved under a scaled parent",
       [](PhysicsRig& r) { r.Get("Ball").transform().SetParent(&r.Get("Big")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsRig rig([](Scene& s) {
      AddFloor(s);
      Object& holder = s.CreateObject("Holder");
      Object& ball = AddBall(s, "Ball", {0, 0.3f, 0});
      ball.transform().SetParent(&holder);
      s.CreateObject("Big").transform().SetLocalScale({2, 2, 2});
    });
    rig.Frames(60);
    EXPECT_NEAR(rig.Pos("Ball").y, 0.25f, 0.02f);
    c.grow(rig);
    rig.Frames(90);
    EXPECT_NEAR(rig.Pos("Ball").y, 0.5f, 0.03f);
  }
}

TEST(PhysicsWorld, TimeScaleThreeRunsThreePhysicsStepsPerFrame) {
  auto build = [](Scene& s) {
    AddFloor(s);
    AddBall(s, "Ball", {0, 8, 0}).AddComponent<StepCounter>();
  };
  PhysicsRig fast(build);
  fast.engine.time().timeScale = 3;
  for (int frame = 1; frame <= 100; ++frame) {
    fast.Frames(1);
    ASSERT_EQ(fast.world.stepCount(), 3 * frame);
  }
  EXPECT_EQ(fast.Get<StepCounter>("Ball").fixedUpdates, 300);
  // Twenty frames at scale 3 are the sixty steps of sixty frames at scale 1.
  PhysicsRig a(build), b(build);
  a.engine.time().timeScale = 3;
  a.Frames(20);
  b.Frames(60);
  EXPECT_EQ(a.world.stepCount(), b.world.stepCount());
  EXPECT_FLOAT_EQ(a.Pos("Ball").y, b.Pos("Ball").y);
  EXPECT_LT(a.Pos("Ball").y, 4.0f);
}

TEST(PhysicsWorld, DeactivatedOrDestroyedObjectsLeaveTheWorld) {
  PhysicsRig rig([](Scene& s) {
    AddFloor(s);
    AddBall(s, "Ball", {0, 0.3f, 0});
    AddBall(s, "Other", {3, 0.3f, 0});
  });
  rig.Frames(30);
  EXPECT_EQ(rig.world.collisionObjectCount(), 3);
  EXPECT_NEAR(rig.Pos("Ball").y, 0.25f, 0.01f);
  rig.Get("Floor").SetActive(false);
  EXPECT_EQ(rig.world.collisionObjectCount(), 2);
  rig.Frames(30);
  EXPECT_LT(rig.Pos("Ball").y, -0.5f);
  rig.engine.Destroy(rig.Get("Other"));
  EXPECT_EQ(rig.world.collisionObjectCount(), 1);
  rig.Frames(1);
  // Back on, the floor is there again for a ball put above it.
  rig.Get("Floor").SetActive(true);
  rig.Get<Rigidbody>("Ball").SetVelocity({});
  rig.Get<Rigidbody>("Ball").SetPosition({0, 1, 0});
  rig.Frames(90);
  EXPECT_EQ(rig.world.collisionObjectCount(), 2);
  EXPECT_NEAR(rig.Pos("Ball").y, 0.25f, 0.01f);
}

TEST(PhysicsWorld, ASceneLoadReplacesEveryBody) {
  PhysicsRig rig([](Scene& s) {
    AddFloor(s);
    AddBall(s, "Ball", {0, 2, 0});
  });
  rig.Frames(120);
  EXPECT_NEAR(rig.Pos("Ball").y, 0.25f, 0.01f);
  rig.engine.LoadScene("t");
  rig.Frames(1);  // loaded at the end of this frame, built at the next step
  EXPECT_EQ(rig.world.collisionObjectCount(), 0);
  rig.Frames(1);
  EXPECT_EQ(rig.world.collisionObjectCount(), 2);
  EXPECT_GT(rig.Pos("Ball").y, 1.9f);  // the new scene's ball, falling from the start
  rig.Frames(120);
  EXPECT_NEAR(rig.Pos("Ball").y, 0.25f, 0.01f);
}

TEST(PhysicsWorld, CopiesOfALiveBallAreBodiesOfTheirOwn) {
  PhysicsRig rig([](Scene& s) {
    AddFloor(s);
    AddBall(s, "Ball", {0, 2, 0});
  });
  rig.Frames(5);
  Scene& scene = *rig.engine.activeScene();
  Object& copy = scene.Instantiate(rig.Get("Ball"), Vec3{2, 4, 0}, Quat{});
  copy.name = "Copy";
  rig.Frames(150);
  EXPECT_EQ(rig.world.collisionObjectCount(), 3);
  EXPECT_NEAR(rig.Pos("Ball").y, 0.25f, 0.01f);
  EXPECT_NEAR(rig.Pos("Copy").y, 0.25f, 0.01f);
  EXPECT_NEAR(rig.Pos("Copy").x, 2.0f, 0.01f);
}

TEST(PhysicsWorld, ChildCollidersFormOneCompoundBody) {
  // A body whose sphere sits 0.6 above a child box rests on the box.
  PhysicsRig rig([](Scene& s) {
    AddFloor(s);
    Object& body = AddBall(s, "Body", {0, 2, 0});
    Object& foot = s.CreateObject("Foot", &body);
    foot.transform().SetLocalPosition({0, -0.5f, 0});
    foot.AddComponent<BoxCollider>().size = {0.6f, 0.2f, 0.6f};
  });
  rig.Frames(120);
  EXPECT_NEAR(rig.Pos("Body").y, 0.6f, 0.02f);
  EXPECT_EQ(rig.Get<BoxCollider>("Foot").attachedRigidbody(), &rig.Get<Rigidbody>("Body"));
  EXPECT_EQ(rig.Get<BoxCollider>("Floor").attachedRigidbody(), nullptr);
  // Taken out from under the body, the box becomes static scenery and the body falls on.
  rig.Get("Foot").transform().SetParent(nullptr);
  rig.Frames(60);
  EXPECT_EQ(rig.Get<BoxCollider>("Foot").attachedRigidbody(), nullptr);
  EXPECT_NEAR(rig.Pos("Foot").y, 0.1f, 0.02f);
  EXPECT_NEAR(rig.Pos("Body").y, 0.45f, 0.02f);  // now on the static box's top (0.2)
  // Put under another body, a static box moves with it.
  rig.Get("Foot").transform().SetParent(&rig.Get("Body"));
  rig.Get<Rigidbody>("Body").SetPosition({0, 3, 0});
  rig.Frames(120);
  EXPECT_EQ(rig.Get<BoxCollider>("Foot").attachedRigidbody(), &rig.Get<Rigidbody>("Body"));
  EXPECT_NEAR(rig.Pos("Foot").y, 0.1f, 0.03f);
}

TEST(PhysicsWorld, ABallPlacedUnderATurningPartTurnsWithIt) {
  PhysicsRig rig([](Scene& s) {
    s.CreateObject("Part").transform().SetPosition({1, 1, 0});
    Rigidbody& rb = *AddBall(s, "Ball", {5, 5, 0}).GetComponent<Rigidbody>();
    rb.useGravity = false;
  });
  rig.Frames(2);
  Object& ball = rig.Get("Ball");
  ball.transform().SetParent(nullptr);
  ball.transform().SetPosition({2, 1, 0});
  ball.transform().SetParent(&rig.Get("Part"));
  rig.Frames(1);
  EXPECT_NEAR(rig.Get<Rigidbody>("Ball").position().x, 2.0f, 1e-4f);
  // A quarter turn about z in nine steps, as the catch part makes it.
  for (int i = 0; i < 9; ++i) {
    rig.Get("Part").transform().SetLocalEulerAngles({0, 0, -10.0f * static_cast<float>(i + 1)});
    rig.Frames(1);
  }
  const Vec3 p = rig.Get<Rigidbody>("Ball").position();
  EXPECT_NEAR(p.x, 1.0f, 1e-3f);
  EXPECT_NEAR(p.y, 0.0f, 1e-3f);
  EXPECT_NEAR(rig.Pos("Ball").y, 0.0f, 1e-3f);
}

// Makes its rigidbody kinematic in its `at`-th physics step.
class FreezeAt : public ComponentOf<FreezeAt> {
 public:
  BRIM_COMPONENT(FreezeAt)
  int at = 1;
  int steps = 0;
  void FixedUpdate() override {
    if (++steps == at) object().GetComponent<Rigidbody>()->isKinematic = true;
  }
};

// The world reads the components' fields again only after one was assigned: a change
// after many quiet steps, or between two steps of one frame, still counts at once.
TEST(PhysicsWorld, AFieldAssignedAfterQuietStepsCountsFromTheNextStep) {
  PhysicsRig rig([](Scene& s) {
    AddFloor(s);
    AddBall(s, "Ball", {2, 0.25f, 0});
  });
  rig.Frames(60);
  EXPECT_NEAR(rig.Pos("Ball").y, 0.25f, 0.01f);
  rig.Get<BoxCollider>("Floor").size = Vec3{1, 1, 1};  // no longer under the ball
  rig.Frames(1);
  EXPECT_LT(rig.Get<Rigidbody>("Ball").velocity().y, -0.1f);

  rig.Frames(10);
  rig.Get("Ball").AddComponent<FreezeAt>().at = 2;
  rig.engine.time().timeScale = 3;  // three steps in the next frame: frozen before the second
  rig.Frames(1);
  const float frozenAt = rig.Pos("Ball").y;
  rig.Frames(10);
  EXPECT_LT(frozenAt, 0.2f);  // it was falling
  EXPECT_FLOAT_EQ(rig.Pos("Ball").y, frozenAt);
}

TEST(PhysicsWorld, UnusableInputIsRefusedWithALogLine) {
  LogCapture log;
  PhysicsRig rig([](Scene& s) {
    AddFloor(s);
    AddBall(s, "Ball", {0, 0.3f, 0});
    Object& mover = AddBall(s, "Dynamic mesh", {5, 1, 0});
    mover.AddComponent<MeshCollider>().SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
  });
  rig.Frames(30);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "not simulated"));
  EXPECT_FALSE(rig.Get<MeshCollider>("Dynamic mesh").simulated());
  EXPECT_TRUE(rig.Get<SphereCollider>("Dynamic mesh").simulated());

  // Bad fields keep what was built, with one line however long they stay bad.
  rig.Get<SphereCollider>("Ball").radius = -1;
  rig.Get<Rigidbody>("Ball").mass = 0;
  rig.Frames(30);
  EXPECT_EQ(log.Count("unusable size"), 1);
  EXPECT_EQ(log.Count("unusable mass"), 1);
  EXPECT_NEAR(rig.Pos("Ball").y, 0.25f, 0.01f);

  MeshCollider& mesh = rig.Get<MeshCollider>("Dynamic mesh");
  EXPECT_FALSE(mesh.SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}));
  EXPECT_FALSE(mesh.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1}));
  EXPECT_FALSE(mesh.SetMesh({{0, NAN, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}));
  EXPECT_EQ(log.Count("refused a mesh"), 3);
  EXPECT_EQ(mesh.triangleCount(), 1);

  const int64_t steps = rig.world.stepCount();
  rig.world.Step(0);
  rig.world.Step(NAN);
  EXPECT_EQ(rig.world.stepCount(), steps);
  EXPECT_EQ(log.Count("refused a step"), 2);

  Rigidbody& rb = rig.Get<Rigidbody>("Ball");
  rb.SetVelocity({NAN, 0, 0});
  rb.AddForce({0, INFINITY, 0});
  rig.Get("Ball").transform().SetPosition({NAN, 0, 0});
  rig.Frames(2);
  EXPECT_TRUE(log.Contains("refused a velocity"));
  EXPECT_TRUE(log.Contains("refused a force"));
  EXPECT_TRUE(log.Contains("not finite"));
  EXPECT_NEAR(rb.position().y, 0.25f, 0.01f);
  EXPECT_TRUE(std::isfinite(rig.Pos("Ball").x));  // the body put its pose back
}

// Sweep and prune on given bounds finds the same contacts as the default tree: a ball
// comes to rest on a floor, a fast one is swept against a thin wall (the swept test
// asks the broadphase for the bodies near its path), also beyond the bounds and with
// bounds given after the bodies were built.
TEST(PhysicsWorld, SweepAndPruneOnTheWorldsBoundsFindsWhatTheTreeFinds) {
  enum class Bounds { None, BeforeBodies, AfterBodies };
  for (Bounds bounds : {Bounds::None, Bounds::BeforeBodies, Bounds::AfterBodies}) {
    for (float x : {0.0f, 40.0f}) {  // the second pair lies outside the bounds
      SCOPED_TRACE(testing::Message() << "bounds " << static_cast<int>(bounds) << ", x " << x);
      PhysicsRig rig([&](Scene& s) {
        AddBox(s, "Floor", {x, -0.5f, 0}, {4, 1, 4});
        AddBall(s, "Resting", {x, 1, 0});
        AddBox(s, "Wall", {x, 3, 0}, {8, 0.1f, 8});
        Rigidbody& shot = *AddBall(s, "Shot", {x, 5.35f, 0}).GetComponent<Rigidbody>();
        shot.useGravity = false;
        shot.SetVelocity({0, -30, 0});
      });
      if (bounds == Bounds::BeforeBodies) rig.world.SetWorldBounds({-10, -10, -10}, {10, 10, 10});
      rig.Frames(1);
      if (bounds == Bounds::AfterBodies) rig.world.SetWorldBounds({-10, -10, -10}, {10, 10, 10});
      EXPECT_EQ(rig.world.sweepAndPrune(), bounds != Bounds::None);
      rig.Frames(29);
      EXPECT_GT(rig.Pos("Shot").y, 3.25f);  // it reached the wall's top and stopped there
      EXPECT_LT(rig.Pos("Shot").y, 4.0f);
      rig.Frames(90);
      EXPECT_NEAR(rig.Pos("Resting").y, 0.25f, 0.01f);
      EXPECT_EQ(rig.world.collisionObjectCount(), 4);
    }
  }
}

TEST(PhysicsWorld, UnusableBoundsAndTooManyBodiesKeepTheTree) {
  LogCapture log;
  PhysicsRig rig([](Scene& s) {
    for (int i = 0; i < PhysicsWorld::kSweepBodies; ++i)
      AddBox(s, "Box" + std::to_string(i),
             {static_cast<float>(i % 64), -2.0f, static_cast<float>(i / 64)}, {0.5f, 0.5f, 0.5f});
    AddFloor(s);
    AddBall(s, "Ball", {0, 1, 0});
  });
  for (auto [min, max] : {std::pair<Vec3, Vec3>{{0, 0, 0}, {0, 1, 1}},
                          {{0, 0, 0}, {NAN, 1, 1}},
                          {{2, 0, 0}, {1, 1, 1}},
                          {{0, -INFINITY, 0}, {1, 1, 1}}})
    rig.world.SetWorldBounds(min, max);
  EXPECT_EQ(log.Count("refused world bounds"), 4);
  EXPECT_FALSE(rig.world.sweepAndPrune());

  rig.world.SetWorldBounds({-100, -100, -100}, {100, 100, 100});
  EXPECT_TRUE(rig.world.sweepAndPrune());
  rig.Frames(90);  // more bodies than the sweep takes: back to the tree, all of them simulated
  EXPECT_FALSE(rig.world.sweepAndPrune());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "back to the tree"));
  EXPECT_EQ(rig.world.collisionObjectCount(), PhysicsWorld::kSweepBodies + 2);
  EXPECT_NEAR(rig.Pos("Ball").y, 0.25f, 0.01f);
}

// The links to the world are walked only when needed: a second Rigidbody still takes
// over once the first is gone, and a world swapped in mid-run gets every body.
TEST(PhysicsWorld, ASecondRigidbodyTakesOverWhenTheFirstIsDestroyed) {
  PhysicsRig rig([](Scene& s) {
    AddFloor(s);
    Object& ball = AddBall(s, "Ball", {0, 2, 0});
    ball.GetComponent<Rigidbody>()->useGravity = false;
    ball.AddComponent<Rigidbody>();  // refused while the first lives
  });
  rig.Frames(30);
  EXPECT_NEAR(rig.Pos("Ball").y, 2.0f, 1e-4f);  // the first, without gravity, holds it
  Object& ball = rig.Get("Ball");
  rig.engine.Destroy(*ball.GetComponent<Rigidbody>());
  rig.Frames(120);
  EXPECT_NEAR(rig.Pos("Ball").y, 0.25f, 0.01f);  // the second, with gravity, dropped it
}

TEST(PhysicsWorld, AWorldInstalledMidRunAdoptsEveryBody) {
  PhysicsRig rig([](Scene& s) {
    AddFloor(s);
    AddBall(s, "Ball", {0, 2, 0});
  });
  rig.Frames(10);
  EXPECT_EQ(rig.world.collisionObjectCount(), 2);
  PhysicsWorld other;
  rig.engine.SetPhysics(&other);
  rig.Frames(1);
  EXPECT_EQ(rig.world.collisionObjectCount(), 0);
  EXPECT_EQ(other.collisionObjectCount(), 2);
  rig.Frames(120);
  EXPECT_NEAR(rig.Pos("Ball").y, 0.25f, 0.01f);
  rig.engine.SetPhysics(&rig.world);
  rig.Frames(1);
  EXPECT_EQ(other.collisionObjectCount(), 0);
  EXPECT_EQ(rig.world.collisionObjectCount(), 2);
}

}  // namespace
}  // namespace brim::test
