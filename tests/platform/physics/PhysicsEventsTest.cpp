// Trigger and collision events of the real physics world, delivered through the engine.
#include "platform/Log.h"
#include "platform/physics/PhysicsRig.h"

namespace brim::test {
namespace {

Object& AddTrigger(Scene& s, const std::string& name, Vec3 position, Vec3 size,
                   Quat rotation = {}) {
  Object& o = AddBox(s, name, position, size, rotation);
  o.GetComponent<BoxCollider>()->isTrigger = true;
  o.AddComponent<PhysicsRecorder>();
  return o;
}

// A ball that floats where it is put.
Object& AddFloatingBall(Scene& s, const std::string& name, Vec3 position) {
  Object& o = AddBall(s, name, position);
  o.GetComponent<Rigidbody>()->useGravity = false;
  o.AddComponent<PhysicsRecorder>();
  return o;
}

TEST(PhysicsEvents, TriggerEnterFiresOnceAndStayEveryLaterStep) {
  PhysicsRig rig([](Scene& s) {
    AddFloor(s).AddComponent<PhysicsRecorder>();
    AddTrigger(s, "Volume", {0, 1, 0}, {2, 2, 2});
    AddBall(s, "Ball", {0, 4, 0}).AddComponent<PhysicsRecorder>();
  });
  rig.Frames(120);  // falls in, comes to rest on the floor inside the volume
  for (const char* name : {"Volume", "Ball"}) {
    SCOPED_TRACE(name);
    const auto& entries = rig.Get<PhysicsRecorder>(name).entries;
    std::vector<PhysicsRecorder::Entry> trigger;
    for (const auto& e : entries)
      if (e.kind != "collision") trigger.push_back(e);
    ASSERT_FALSE(trigger.empty());
    EXPECT_EQ(trigger[0].kind, "enter");
    const int64_t enterStep = trigger[0].step;
    EXPECT_GT(enterStep, 1);
    // Then one stay in every step up to now.
    ASSERT_EQ(static_cast<int64_t>(trigger.size()), rig.world.stepCount() - enterStep + 1);
    for (size_t i = 1; i < trigger.size(); ++i) {
      EXPECT_EQ(trigger[i].kind, "stay");
      EXPECT_EQ(trigger[i].step, enterStep + static_cast<int64_t>(i));
    }
  }
  EXPECT_EQ(rig.Get<PhysicsRecorder>("Volume").entries[0].other, "Ball");
  EXPECT_EQ(rig.Get<PhysicsRecorder>("Volume").entries[0].collider,
            &rig.Get<SphereCollider>("Ball"));
  EXPECT_EQ(rig.Get<PhysicsRecorder>("Ball").entries[0].collider, &rig.Get<BoxCollider>("Volume"));
  // The static volume never reports the static floor it stands on.
  for (const auto& e : rig.Get<PhysicsRecorder>("Floor").entries) EXPECT_EQ(e.kind, "collision");
}

TEST(PhysicsEvents, TriggerOverlapIsTheExactShapeNotItsBounds) {
  struct Case {
    const char* name;
    bool sphereVolume;
    bool boxBall;
    Vec3 ballAt;
    bool overlaps;
  };
  // The box volume is turned 45 degrees about z: its bounds reach 1.41 along x and y,
  // its faces only 1 from the centre along the diagonals.
  const Case cases[] = {
      {"sphere in the turned box's bounds corner", false, false, {1.0f, 1.0f, 0}, false},
      {"sphere inside the turned box", false, false, {0.8f, 0, 0}, true},
      {"sphere in the sphere volume's bounds corner", true, false, {0.9f, 0.9f, 0}, false},
      {"sphere inside the sphere volume", true, false, {0.8f, 0.8f, 0}, true},
      {"box in the turned box's bounds corner", false, true, {1.05f, 1.05f, 0}, false},
      {"box overlapping the turned box", false, true, {0.7f, 0.7f, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsRig rig([&](Scene& s) {
      if (c.sphereVolume) {
        Object& v = s.CreateObject("Volume");
        SphereCollider& sc = v.AddComponent<SphereCollider>();
        sc.radius = 1;
        sc.isTrigger = true;
        v.AddComponent<PhysicsRecorder>();
      } else {
        AddTrigger(s, "Volume", {}, {2, 2, 2}, Quat::AxisAngle({0, 0, 1}, 45));
      }
      Object& ball = s.CreateObject("Ball");
      ball.transform().SetPosition(c.ballAt);
      if (c.boxBall)
        ball.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
      else
        ball.AddComponent<SphereCollider>().radius = 0.25f;
      ball.AddComponent<Rigidbody>().useGravity = false;
    });
    rig.Frames(3);
    EXPECT_EQ(rig.Get<PhysicsRecorder>("Volume").Count("enter"), c.overlaps ? 1 : 0);
  }
}

TEST(PhysicsEvents, AVolumeMeetsWhatReachesItFromFarAlongXInRegistrationOrder) {
  // The volume looks only at the bodies near it along x: a long rod whose bounds begin
  // far before it still reaches it, and the events keep the bodies' registration order
  // whatever their order along x.
  PhysicsRig rig([](Scene& s) {
    AddTrigger(s, "Volume", {5, 1, 0}, {1, 1, 1});
    AddFloatingBall(s, "Inside", {5.2f, 1.2f, 0});
    AddFloatingBall(s, "Beside", {5.7f, 1.7f, 0});  // its bounds meet the volume's, not it
    AddFloatingBall(s, "Far", {-5, 3, 0});
    Object& rod = AddBox(s, "Rod", {-0.6f, 0.6f, 0}, {12, 0.2f, 0.2f});  // x from -6.6 to 5.4
    rod.AddComponent<Rigidbody>().useGravity = false;
    AddFloatingBall(s, "Edge", {4.4f, 1.2f, 0});
  });
  rig.Frames(3);
  std::vector<std::string> entered;
  for (const auto& e : rig.Get<PhysicsRecorder>("Volume").entries)
    if (e.kind == "enter") entered.push_back(e.other);
  EXPECT_EQ(entered, (std::vector<std::string>{"Inside", "Rod", "Edge"}));
}

TEST(PhysicsEvents, ABallFlickeringAtAVolumeEdgeDoesNotEnterAgain) {
  PhysicsRig rig([](Scene& s) {
    AddTrigger(s, "Volume", {}, {2, 2, 2});
    AddFloatingBall(s, "Ball", {0, 0, 0});
  });
  const Vec3 in{0, 0, 0}, out{0, 3, 0};
  // Per step: where the ball is, and what the volume hears in that step.
  const struct {
    Vec3 at;
    const char* heard;
  } script[] = {
      {in, "enter"}, {in, "stay"}, {out, ""}, {out, ""},  // out for two steps
      {in, "stay"},                                       // still the same visit
      {out, ""},     {out, ""},    {out, ""},             // out for three: it left
      {in, "enter"}, {in, "stay"},
  };
  auto& volume = rig.Get<PhysicsRecorder>("Volume");
  for (size_t i = 0; i < std::size(script); ++i) {
    SCOPED_TRACE(i);
    rig.Get("Ball").transform().SetPosition(script[i].at);
    volume.entries.clear();
    rig.Frames(1);
    if (*script[i].heard == '\0') {
      EXPECT_TRUE(volume.entries.empty());
    } else {
      ASSERT_EQ(volume.entries.size(), 1u);
      EXPECT_EQ(volume.entries[0].kind, script[i].heard);
    }
  }
}

TEST(PhysicsEvents, CollisionEnterTellsEachSideTheOther) {
  PhysicsRig rig([](Scene& s) {
    Object& a = AddFloatingBall(s, "7", {-1, 0, 0});
    Object& b = AddFloatingBall(s, "12", {1, 0, 0});
    a.GetComponent<Rigidbody>()->SetVelocity({2, 0, 0});
    b.GetComponent<Rigidbody>()->SetVelocity({-2, 0, 0});
    Object& wall = AddBox(s, "Wall", {0, -3, 0}, {4, 1, 4});
    wall.tag = "Wall";
    wall.AddComponent<PhysicsRecorder>();
  });
  rig.Frames(60);
  const auto& seven = rig.Get<PhysicsRecorder>("7").entries;
  const auto& twelve = rig.Get<PhysicsRecorder>("12").entries;
  ASSERT_EQ(seven.size(), 1u);
  ASSERT_EQ(twelve.size(), 1u);
  EXPECT_EQ(seven[0].kind, "collision");
  EXPECT_EQ(seven[0].other, "12");
  EXPECT_EQ(seven[0].otherTag, "Ball");
  EXPECT_EQ(seven[0].body, "12");
  EXPECT_EQ(seven[0].collider, &rig.Get<SphereCollider>("12"));
  EXPECT_EQ(twelve[0].other, "7");
  EXPECT_EQ(twelve[0].collider, &rig.Get<SphereCollider>("7"));
  EXPECT_EQ(seven[0].step, twelve[0].step);
  EXPECT_TRUE(rig.Get<PhysicsRecorder>("Wall").entries.empty());

  // Dropped on the wall, a ball tells it once, however long it lies there.
  rig.Get<Rigidbody>("7").useGravity = true;
  rig.Frames(120);
  ASSERT_EQ(rig.Get<PhysicsRecorder>("Wall").entries.size(), 1u);
  EXPECT_EQ(rig.Get<PhysicsRecorder>("Wall").entries[0].other, "7");
  EXPECT_EQ(rig.Get<PhysicsRecorder>("Wall").entries[0].otherTag, "Ball");
  ASSERT_EQ(rig.Get<PhysicsRecorder>("7").entries.size(), 2u);
  EXPECT_EQ(rig.Get<PhysicsRecorder>("7").entries[1].other, "Wall");
  EXPECT_EQ(rig.Get<PhysicsRecorder>("7").entries[1].body, "Wall");
}

// Many pairs touching at once: each is told when it begins, in registration order within
// a step, and again only after it came apart; the others, still touching, are not told.
TEST(PhysicsEvents, ManyTouchingPairsAreToldOnceEachAndAgainAfterParting) {
  PhysicsRig rig([](Scene& s) {
    AddFloor(s).AddComponent<PhysicsRecorder>();
    for (int i = 1; i <= 6; ++i) AddBall(s, "b" + std::to_string(i), {float(i) - 3.5f, 0.25f, 0});
  });
  rig.Frames(30);
  const auto& floor = rig.Get<PhysicsRecorder>("Floor").entries;
  ASSERT_EQ(floor.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(floor[i].other, "b" + std::to_string(i + 1));
    EXPECT_EQ(floor[i].step, floor[0].step);
  }
  // Two of them lifted clear and dropped: told again, in order; the four resting are not.
  rig.Get<Rigidbody>("b5").SetPosition({1.5f, 1.5f, 0});
  rig.Get<Rigidbody>("b2").SetPosition({-1.5f, 1.5f, 0});
  rig.Frames(90);
  ASSERT_EQ(floor.size(), 8u);
  EXPECT_EQ(floor[6].other, "b2");
  EXPECT_EQ(floor[7].other, "b5");
  EXPECT_EQ(floor[6].step, floor[7].step);
  EXPECT_GT(floor[6].step, floor[0].step + 1);
}

// A collider that reports no collisions is still solid, but neither side hears of its
// contacts; turned on while touching, the contact is told as a new one at the next step.
TEST(PhysicsEvents, AColliderThatReportsNoCollisionsIsSolidAndSilent) {
  PhysicsRig rig([](Scene& s) {
    Object& wall = AddBox(s, "Wall", {0, -0.5f, 0}, {4, 1, 4});
    wall.AddComponent<PhysicsRecorder>();
    wall.GetComponent<BoxCollider>()->reportsCollisions = false;
    AddFloatingBall(s, "7", {0, 0.25f, 0}).GetComponent<Rigidbody>()->useGravity = true;
    Rigidbody& rolling = *AddFloatingBall(s, "12", {0, 0.25f, 1.2f}).GetComponent<Rigidbody>();
    rolling.useGravity = true;
    rolling.SetVelocity({0, 0, -2});
  });
  rig.Frames(60);
  const auto& seven = rig.Get<PhysicsRecorder>("7").entries;
  ASSERT_EQ(seven.size(), 1u);  // the other ball only
  EXPECT_EQ(seven[0].other, "12");
  EXPECT_TRUE(rig.Get<PhysicsRecorder>("Wall").entries.empty());
  EXPECT_NEAR(rig.Pos("7").y, 0.25f, 0.01f);  // lying on the wall

  rig.Get<BoxCollider>("Wall").reportsCollisions = true;
  rig.Frames(2);
  EXPECT_EQ(rig.Get<PhysicsRecorder>("Wall").Count("collision"), 2);  // both balls, once each
  EXPECT_EQ(rig.Get<PhysicsRecorder>("7").Count("collision"), 2);
}

TEST(PhysicsEvents, AChildCollidersContactIsToldToTheChildAndItsBody) {
  PhysicsRig rig([](Scene& s) {
    AddFloor(s).AddComponent<PhysicsRecorder>();
    Object& body = AddBall(s, "Body", {0, 1.5f, 0});
    body.AddComponent<PhysicsRecorder>();
    Object& foot = s.CreateObject("Foot", &body);
    foot.transform().SetLocalPosition({0, -0.5f, 0});
    foot.AddComponent<BoxCollider>().size = {0.6f, 0.2f, 0.6f};
    foot.AddComponent<PhysicsRecorder>();
  });
  rig.Frames(90);
  for (const char* name : {"Body", "Foot"}) {
    SCOPED_TRACE(name);
    const auto& e = rig.Get<PhysicsRecorder>(name).entries;
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].other, "Floor");
    EXPECT_EQ(e[0].collider, &rig.Get<BoxCollider>("Floor"));
  }
  const auto& floor = rig.Get<PhysicsRecorder>("Floor").entries;
  ASSERT_EQ(floor.size(), 1u);
  EXPECT_EQ(floor[0].collider, &rig.Get<BoxCollider>("Foot"));  // the collider that touched
  EXPECT_EQ(floor[0].body, "Body");                             // and the body it moves with
}

TEST(PhysicsEvents, HandlersMayDestroyOrDeactivateWhatTheyAreToldAbout) {
  struct Case {
    const char* name;
    bool actorIsVolume;  // else the ball's first listener acts on its own ball
    bool destroy;        // else deactivate
  };
  const Case cases[] = {{"volume destroys the ball", true, true},
                        {"volume deactivates the ball", true, false},
                        {"ball destroys itself", false, true},
                        {"ball deactivates itself", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsRig rig([&](Scene& s) {
      AddFloor(s);
      AddTrigger(s, "Volume", {0, 0, 0}, {2, 2, 2}).AddComponent<PhysicsRecorder>();
      Object& ball = AddBall(s, "Ball", {0, 3, 0});
      ball.AddComponent<PhysicsRecorder>();
      ball.AddComponent<PhysicsRecorder>();
      AddBall(s, "Witness", {0.6f, 3, 0});  // comes to rest inside the volume
    });
    // Listeners in delivery order: the volume's two, then the ball's two.
    std::vector<PhysicsRecorder*> listeners;
    for (const char* name : {"Volume", "Ball"})
      for (const auto& comp : rig.Get(name).components())
        if (auto* r = dynamic_cast<PhysicsRecorder*>(comp.get())) listeners.push_back(r);
    ASSERT_EQ(listeners.size(), 4u);
    int heard[4] = {0, 0, 0, 0};
    const int actor = c.actorIsVolume ? 0 : 2;
    for (int i = 0; i < 4; ++i)
      listeners[static_cast<size_t>(i)]->onTriggerEnter = [&, i](PhysicsRecorder& self,
                                                                 Collider& other) {
        Object& ball = i < 2 ? other.object() : self.object();
        if (ball.name != "Ball") return;
        ++heard[i];
        if (i != actor) return;
        if (c.destroy)
          self.engine().Destroy(ball);
        else
          ball.SetActive(false);
      };
    rig.Frames(90);
    // Everyone before the actor heard the enter; nobody after it did, on either side.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(heard[i], i <= actor ? 1 : 0) << "listener " << i;
    EXPECT_EQ(rig.engine.FindIncludingInactive("Ball") == nullptr, c.destroy);
    int aboutBall = 0;
    for (const auto& e : listeners[0]->entries) aboutBall += e.other == "Ball";
    EXPECT_EQ(aboutBall, 1);  // no stays after it was gone
    // The other ball carried on: entered once and stays.
    EXPECT_EQ(listeners[1]->Count("enter"), actor == 0 ? 1 : 2);
    EXPECT_GT(listeners[1]->Count("stay"), 30);
    EXPECT_EQ(rig.world.collisionObjectCount(), 2);  // the floor and the witness
  }
}

TEST(PhysicsEvents, AForceAddedByAHandlerActsInTheNextStepOnly) {
  // The exit check's push: (0, 0, 60) on a ball of mass 0.1 as it enters the volume.
  PhysicsRig rig([](Scene& s) {
    AddTrigger(s, "Exit", {0, 0, 0}, {2, 2, 2});
    AddFloatingBall(s, "Ball", {0, 2, 0}).GetComponent<Rigidbody>()->SetVelocity({0, -3, 0});
  });
  int64_t pushedAt = -1;
  rig.Get<PhysicsRecorder>("Exit").onTriggerEnter = [&](PhysicsRecorder& self, Collider& other) {
    other.attachedRigidbody()->AddForce({0, 0, 60});
    pushedAt = PhysicsWorld::Of(self.engine())->stepCount();
  };
  while (pushedAt < 0 && rig.world.stepCount() < 60) rig.Frames(1);
  ASSERT_GE(pushedAt, 0);
  EXPECT_FLOAT_EQ(rig.Get<Rigidbody>("Ball").velocity().z, 0.0f);  // not yet
  rig.Frames(1);
  const float expected = 60 * kStep / 0.1f;
  EXPECT_NEAR(rig.Get<Rigidbody>("Ball").velocity().z, expected, 1e-4f);
  rig.Frames(3);
  EXPECT_NEAR(rig.Get<Rigidbody>("Ball").velocity().z, expected, 1e-4f);
}

TEST(PhysicsEvents, AHandlerMayMoveACaughtBallUnderATurningPart) {
  PhysicsRig rig([](Scene& s) {
    s.CreateObject("Part").transform().SetPosition({4, 0, 0});
    s.CreateObject("ToGo").transform().SetPosition({5, 0, 0});
    AddTrigger(s, "Catch", {0, 0, 0}, {2, 2, 2});
    AddBall(s, "Ball", {0, 3, 0}).GetComponent<Rigidbody>()->useGravity = true;
  });
  int catches = 0;
  rig.Get<PhysicsRecorder>("Catch").onTriggerEnter = [&](PhysicsRecorder& self, Collider& other) {
    Object& ball = other.object();
    ++catches;
    Engine& engine = self.engine();
    ball.transform().SetParent(nullptr);
    ball.transform().SetPosition(engine.Find("ToGo")->transform().position());
    ball.transform().SetParent(engine.Find("Part"));
    Rigidbody* rb = ball.GetComponent<Rigidbody>();
    rb->useGravity = false;
    rb->SetVelocity({});
  };
  rig.Frames(60);
  ASSERT_EQ(catches, 1);
  EXPECT_NEAR(rig.Pos("Ball").x, 5.0f, 1e-3f);
  // The part's quarter turn about z carries the ball from (5,0,0) to (4,-1,0).
  rig.Get("Part").transform().SetLocalEulerAngles({0, 0, -90});
  rig.Frames(2);
  EXPECT_NEAR(rig.Pos("Ball").x, 4.0f, 1e-3f);
  EXPECT_NEAR(rig.Pos("Ball").y, -1.0f, 1e-3f);
  EXPECT_EQ(rig.Get<PhysicsRecorder>("Catch").Count("enter"), 1);
}

// A volume carried by a kinematic body meets the statics it stands on, once it stops
// and while it stands still, until the static or the volume moves away.
TEST(PhysicsEvents, AVolumeOnAMovingBodyFollowsTheStaticsItMeets) {
  PhysicsRig rig([](Scene& s) {
    Object& carrier = s.CreateObject("Carrier");
    Rigidbody& body = carrier.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    Object& volume = AddTrigger(s, "Volume", {}, {1, 1, 1});
    volume.transform().SetParent(&carrier);
    AddBox(s, "WallA", {0.8f, 0, 0}, {1, 1, 1});
    AddBox(s, "WallB", {0, 5, 0}, {1, 1, 1});
  });
  auto stays = [&](const char* other) {
    int n = 0;
    for (const auto& e : rig.Get<PhysicsRecorder>("Volume").entries)
      n += e.kind == "stay" && e.other == other;
    return n;
  };
  rig.Frames(30);
  EXPECT_EQ(stays("WallA"), 29);  // entered in the first step, then every step
  rig.Get("WallA").transform().SetPosition({3, 0, 0});
  rig.Frames(10);
  EXPECT_EQ(stays("WallA"), 29);  // the wall's move counts from the next step
  rig.Get("Carrier").transform().SetPosition({0, 4.6f, 0});
  rig.Frames(10);
  int entersB = 0;
  for (const auto& e : rig.Get<PhysicsRecorder>("Volume").entries)
    entersB += e.kind == "enter" && e.other == "WallB";
  EXPECT_EQ(entersB, 1);
  EXPECT_GE(stays("WallB"), 8);
}

}  // namespace
}  // namespace brim::test
