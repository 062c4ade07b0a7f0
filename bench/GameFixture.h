// The real game with its headless services, for the benchmarks and the baseline
// comparison: a fresh store in a temporary folder, recorded audio, a seeded generator,
// and nothing displayed, as in a headless run.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BareMachine.h"
#include "draw/Spring.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/ads/AdNetwork.h"
#include "platform/audio/AudioOutput.h"
#include "platform/desktop/HostDevice.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/store/SqliteStore.h"
#include "scenes/Scenes.h"
#include "state/DrawHistory.h"

namespace brim::bench {

struct Game {
  std::string dir;
  bool ownDir = false;
  std::unique_ptr<SqliteStore> store;
  HostDevice device{[] { return int64_t{1767225600} * 1000000; }, "en"};
  Resources resources;
  AdNetwork ads{"bench"};
  RecordingAudio audio;
  Services services;
  PhysicsWorld physics;
  std::unique_ptr<Engine> engine;

  // assetsDir, when given, is searched before the installed assets (as --assets).
  explicit Game(int32_t seed = 1, const std::string& assetsDir = "") : resources(Roots(assetsDir)) {
    // A fresh folder of its own, so runs side by side never share a store.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "brimvale-bench-XXXXXX").string();
    ownDir = mkdtemp(pattern.data()) != nullptr;
    dir = ownDir ? pattern : ".";
    store = SqliteStore::Open(dir + "/prefs.sqlite3");
    audio.SetResources(&resources);
    audio.SetClock([this] { return engine ? engine->time().time : 0.0; });
    services.device = &device;
    services.store = store.get();
    services.resources = &resources;
    services.ads = &ads;
    services.audio = &audio;
    services.random.InitState(seed);
    engine = std::make_unique<Engine>(services);
    engine->SetPhysics(&physics);
    engine->SetDisplayed(false);  // as a headless run: display-only components get no Update
    LoadDrawHistory(resources, services.dataDir, DrawHistory::Shared());  // as the game's run
    RegisterScenes(*engine);
    engine->LoadSceneNow("main2");
  }
  static std::vector<std::string> Roots(const std::string& assetsDir) {
    std::vector<std::string> roots;
    if (!assetsDir.empty()) roots.push_back(assetsDir);
    for (auto& r : Resources::DefaultRoots("")) roots.push_back(r);
    return roots;
  }
  ~Game() {
    engine.reset();
    store.reset();
    std::error_code ignored;
    if (ownDir) std::filesystem::remove_all(dir, ignored);
  }

  // The balls in play (not yet drawn), as BareMachine::Sample counts its own. The wind
  // and the balls are looked up again only after the tree changed (a ball came, went or
  // moved to another parent), so the sampling costs the game little beside its frame.
  void Sample(MachineSample& out) {
    ++out.frames;
    if (sampledEpoch_ != Object::TreeEpoch()) {
      sampledEpoch_ = Object::TreeEpoch();
      wind_ = engine->FindIncludingInactive("WindVolume");
      windBox_ = wind_ ? wind_->GetComponent<BoxCollider>() : nullptr;
      sampled_.clear();
      for (const Object* ball : engine->FindAllWithTag("Ball")) {
        const Spring* spring = ball->GetComponent<Spring>();
        const Rigidbody* body = ball->GetComponent<Rigidbody>();
        const SphereCollider* sphere = ball->GetComponent<SphereCollider>();
        if (spring && body)
          sampled_.push_back({spring, body, sphere ? sphere->radius.get() : 0.25f});
      }
    }
    BareVolume volume;
    if (windBox_) {
      volume.pose = btTransform(detail::ToBt(wind_->transform().rotation()),
                                detail::ToBt(wind_->transform().position()));
      volume.half = detail::ToBt(windBox_->size) * 0.5f;
    }
    for (const SampledBall& ball : sampled_) {
      if (ball.spring->BS != BallState::shake) continue;
      out.ccdThreshold = ball.body->ccdMotionThreshold;
      const Vec3 p = ball.body->position();
      out.Add(p.y, ball.body->velocity().Length(),
              windBox_ && volume.Overlaps(detail::ToBt(p), ball.radius), 1.0 / 60.0);
    }
  }

 private:
  struct SampledBall {
    const Spring* spring;
    const Rigidbody* body;
    float radius;
  };
  uint64_t sampledEpoch_ = 0;
  const Object* wind_ = nullptr;
  const BoxCollider* windBox_ = nullptr;
  std::vector<SampledBall> sampled_;
};

}  // namespace brim::bench
