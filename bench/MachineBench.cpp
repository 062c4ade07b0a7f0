// Sixty seconds of game time of the real main scene at time scale 3 (three physics
// steps a frame) with a full machine, against bare Bullet stepping the same bodies:
//  - MachineMinuteThroughGame: the whole game (every component, the wind, triggers,
//    collisions and kicks), 1200 frames of 1/60 s after the machine has filled;
//  - MachineMinuteBareBullet: the machine's boxes as static bodies and its 45 balls as
//    spheres, taken from the same scene, stepped 3600 times with nothing around them.
// Counters: game_s_per_cpu_s is simulated game seconds per second of CPU time.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "BareWorld.h"
#include "app/Scenes.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/ads/AdNetwork.h"
#include "platform/audio/AudioOutput.h"
#include "platform/device/HostDevice.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/store/SqliteStore.h"

namespace {

using namespace brim;

// The game with a full machine, ready to run.
struct Game {
  std::string dir = (std::filesystem::temp_directory_path() / "brimvale-bench").string();
  std::unique_ptr<SqliteStore> store;
  HostDevice device{[] { return int64_t{1767225600} * 1000000; }, "en"};
  Resources resources{Resources::DefaultRoots("")};
  AdNetwork ads{"bench"};
  RecordingAudio audio;
  Services services;
  PhysicsWorld physics;
  std::unique_ptr<Engine> engine;

  Game() {
    std::filesystem::create_directories(dir);
    std::filesystem::remove(dir + "/prefs.sqlite3");
    store = SqliteStore::Open(dir + "/prefs.sqlite3");
    audio.SetResources(&resources);
    services.device = &device;
    services.store = store.get();
    services.resources = &resources;
    services.ads = &ads;
    services.audio = &audio;
    services.random.InitState(1);
    engine = std::make_unique<Engine>(services);
    engine->SetPhysics(&physics);
    RegisterScenes(*engine);
    engine->LoadSceneNow("main2");
    for (int i = 0; i < 60 * 16; ++i) engine->RunFrame(1.0 / 60.0);  // fills the machine
    engine->time().timeScale = 3.0f;
  }
};

void MachineMinuteThroughGame(benchmark::State& state) {
  Game game;
  for (auto _ : state) {
    for (int i = 0; i < 1200; ++i) game.engine->RunFrame(1.0 / 60.0);
  }
  state.counters["game_s_per_cpu_s"] =
      benchmark::Counter(60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void MachineMinuteBareBullet(benchmark::State& state) {
  Game game;
  bench::BareWorld bare;
  btDiscreteDynamicsWorld& world = bare.world;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btDefaultMotionState>> motions;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<Object*> stack;
  for (const auto& root : game.engine->activeScene()->roots()) stack.push_back(root.get());
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    for (const auto& c : o->children()) stack.push_back(c.get());
    if (!o->activeInHierarchy()) continue;
    const Vec3 p = o->transform().position();
    const Quat q = o->transform().rotation();
    btTransform pose(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
    float mass = 0.0f;
    if (auto* box = o->GetComponent<BoxCollider>(); box && !box->isTrigger) {
      shapes.push_back(std::make_unique<btBoxShape>(btVector3(box->size.x, box->size.y, box->size.z) * 0.5f));
    } else if (auto* sphere = o->GetComponent<SphereCollider>()) {
      shapes.push_back(std::make_unique<btSphereShape>(sphere->radius));
      mass = o->GetComponent<Rigidbody>()->mass;
    } else {
      continue;
    }
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shapes.back()->calculateLocalInertia(mass, inertia);
    motions.push_back(std::make_unique<btDefaultMotionState>(pose));
    btRigidBody::btRigidBodyConstructionInfo info(mass, motions.back().get(), shapes.back().get(), inertia);
    bodies.push_back(std::make_unique<btRigidBody>(info));
    if (mass > 0) {
      bodies.back()->setActivationState(DISABLE_DEACTIVATION);
      bodies.back()->setCcdMotionThreshold(0.125f);
      bodies.back()->setCcdSweptSphereRadius(0.2f);
    }
    world.addRigidBody(bodies.back().get());
  }
  for (auto _ : state) {
    for (int i = 0; i < 3600; ++i) world.stepSimulation(1.0f / 60.0f, 0);
  }
  for (auto& b : bodies) world.removeRigidBody(b.get());
  state.counters["game_s_per_cpu_s"] =
      benchmark::Counter(60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(MachineMinuteThroughGame)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(MachineMinuteBareBullet)->Unit(benchmark::kMillisecond)->MinTime(3.0);
