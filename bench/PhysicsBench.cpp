// One physics step of the ball machine's load: 45 balls (radius 0.25, ball mass, the
// continuous collision settings of the balls) in a closed drum built of 18 boxes.
//  - PhysicsStepThroughLayer: PhysicsWorld::Step with every body a component of a
//    loaded scene (settings poll, transform sync, event computation included);
//  - PhysicsFrameThroughEngine: Engine::RunFrame(1/60), which runs that one step plus
//    the engine's own walks;
//  - PhysicsStepBareBullet: the same bodies in a bare Bullet world, no engine around.
// The drum's surface combines to the same friction in both worlds, so both simulate
// the same motion. Every run steps 120 times first, so the balls have settled into
// their moving pile before the timing starts.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "BareWorld.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace brim;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kBalls = 45;
constexpr float kBallRadius = 0.25f;
constexpr float kBallMass = 0.05f;
constexpr float kCcdThreshold = 0.125f;
constexpr float kCcdSweptRadius = 0.2f;
constexpr float kDrumRadius = 2.0f;  // inner radius of the drum wall
constexpr float kDrumLength = 2.0f;  // inner length along z
constexpr float kWall = 0.2f;        // wall thickness
constexpr int kSides = 16;
constexpr int kWarmupSteps = 120;
constexpr float kPi = 3.14159265358979f;

struct WallBox {
  Vec3 position;
  Vec3 size;
  float zDegrees;
};

std::vector<WallBox> Drum() {
  std::vector<WallBox> walls;
  const float width = 2.0f * (kDrumRadius + kWall) * std::tan(kPi / kSides) + 0.05f;
  for (int i = 0; i < kSides; ++i) {
    const float theta = 2.0f * kPi * static_cast<float>(i) / kSides;
    const float r = kDrumRadius + kWall * 0.5f;
    walls.push_back({{r * std::cos(theta), r * std::sin(theta), 0},
                     {width, kWall, kDrumLength + 2 * kWall},
                     theta * 180.0f / kPi - 90.0f});
  }
  const float cap = 2.0f * (kDrumRadius + kWall);
  for (float side : {-1.0f, 1.0f})
    walls.push_back({{0, 0, side * (kDrumLength + kWall) * 0.5f}, {cap, cap, kWall}, 0});
  return walls;
}

struct BallStart {
  Vec3 position;
  Vec3 velocity;
};

std::vector<BallStart> Balls() {
  std::vector<BallStart> balls;
  uint32_t seed = 12345;
  auto random = [&] {  // [-3, 3]
    seed = seed * 1664525u + 1013904223u;
    return (static_cast<float>(seed >> 8) / 16777216.0f) * 6.0f - 3.0f;
  };
  for (int ix = 0; ix < 5; ++ix)
    for (int iy = 0; iy < 3; ++iy)
      for (int iz = 0; iz < 3; ++iz) {
        const Vec3 p{0.55f * static_cast<float>(ix - 2), 0.55f * static_cast<float>(iy - 1),
                     0.55f * static_cast<float>(iz - 1)};
        const float vx = random(), vy = random(), vz = random();
        balls.push_back({p, {vx, vy, vz}});
      }
  return balls;
}

// The machine as scene objects with components.
struct LayerMachine {
  PhysicsWorld world;
  Services services;
  Engine engine{services};

  LayerMachine() {
    engine.RegisterScene("drum", [](Scene& s) {
      int n = 0;
      for (const WallBox& w : Drum()) {
        Object& o = s.CreateObject("Wall " + std::to_string(n++));
        o.transform().SetPosition(w.position);
        o.transform().SetLocalEulerAngles({0, 0, w.zDegrees});
        o.AddComponent<BoxCollider>().size = w.size;
      }
      n = 0;
      for (const BallStart& b : Balls()) {
        Object& o = s.CreateObject(std::to_string(++n));
        o.tag = "Ball";
        o.transform().SetPosition(b.position);
        o.AddComponent<SphereCollider>().radius = kBallRadius;
        Rigidbody& rb = o.AddComponent<Rigidbody>();
        rb.mass = kBallMass;
        rb.ccdMotionThreshold = kCcdThreshold;
        rb.ccdSweptSphereRadius = kCcdSweptRadius;
        rb.SetVelocity(b.velocity);
      }
    });
    engine.LoadSceneNow("drum");
    engine.SetPhysics(&world);
    for (int i = 0; i < kWarmupSteps; ++i) engine.RunFrame(kDt);
  }
};

// The same bodies, bare.
struct BareMachine {
  bench::BareWorld bare;
  btDiscreteDynamicsWorld& world = bare.world;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;

  BareMachine() {
    world.setForceUpdateAllAabbs(false);
    // Bullet multiplies the two frictions: sqrt(0.6) on each side makes the 0.6 that
    // the layer's average of two 0.6 materials gives.
    const btScalar friction = std::sqrt(btScalar(0.6));
    for (const WallBox& w : Drum()) {
      shapes.push_back(std::make_unique<btBoxShape>(
          btVector3(w.size.x * 0.5f, w.size.y * 0.5f, w.size.z * 0.5f)));
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(shapes.back().get());
      btTransform t;
      t.setIdentity();
      t.setOrigin(btVector3(w.position.x, w.position.y, w.position.z));
      t.setRotation(btQuaternion(btVector3(0, 0, 1), w.zDegrees * kPi / 180.0f));
      o->setWorldTransform(t);
      o->setFriction(friction);
      world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
      o->forceActivationState(ISLAND_SLEEPING);
      objects.push_back(std::move(o));
    }
    shapes.push_back(std::make_unique<btSphereShape>(kBallRadius));
    btCollisionShape* sphere = shapes.back().get();
    btVector3 inertia(0, 0, 0);
    sphere->calculateLocalInertia(kBallMass, inertia);
    for (const BallStart& b : Balls()) {
      btRigidBody::btRigidBodyConstructionInfo info(kBallMass, nullptr, sphere, inertia);
      auto body = std::make_unique<btRigidBody>(info);
      btTransform t;
      t.setIdentity();
      t.setOrigin(btVector3(b.position.x, b.position.y, b.position.z));
      body->setWorldTransform(t);
      body->setInterpolationWorldTransform(t);
      body->setLinearVelocity(btVector3(b.velocity.x, b.velocity.y, b.velocity.z));
      body->setFriction(friction);
      body->setDamping(0, 1 - std::exp(-0.05f));
      body->setCcdMotionThreshold(kCcdThreshold);
      body->setCcdSweptSphereRadius(kCcdSweptRadius);
      body->forceActivationState(DISABLE_DEACTIVATION);
      world.addRigidBody(body.get());
      objects.push_back(std::move(body));
    }
    for (int i = 0; i < kWarmupSteps; ++i) world.stepSimulation(kDt, 0, kDt);
  }

  ~BareMachine() {
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }
};

void PhysicsStepThroughLayer(benchmark::State& state) {
  LayerMachine m;
  for (auto _ : state) m.world.Step(kDt);
  state.counters["steps/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void PhysicsFrameThroughEngine(benchmark::State& state) {
  LayerMachine m;
  for (auto _ : state) m.engine.RunFrame(kDt);
  state.counters["steps/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void PhysicsStepBareBullet(benchmark::State& state) {
  BareMachine m;
  for (auto _ : state) m.world.stepSimulation(kDt, 0, kDt);
  state.counters["steps/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(PhysicsStepThroughLayer)->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicsFrameThroughEngine)->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicsStepBareBullet)->Unit(benchmark::kMicrosecond);

}  // namespace
