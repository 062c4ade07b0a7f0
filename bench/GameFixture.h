// The real game with its headless services, for the benchmarks and the baseline
// comparison: a fresh store in a temporary folder, recorded audio, a seeded generator.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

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

namespace brim::bench {

struct Game {
  std::string dir;
  bool ownDir = false;
  std::unique_ptr<SqliteStore> store;
  HostDevice device{[] { return int64_t{1767225600} * 1000000; }, "en"};
  Resources resources{Resources::DefaultRoots("")};
  AdNetwork ads{"bench"};
  RecordingAudio audio;
  Services services;
  PhysicsWorld physics;
  std::unique_ptr<Engine> engine;

  explicit Game(int32_t seed = 1) {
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
    RegisterScenes(*engine);
    engine->LoadSceneNow("main2");
  }
  ~Game() {
    engine.reset();
    store.reset();
    std::error_code ignored;
    if (ownDir) std::filesystem::remove_all(dir, ignored);
  }

  // The balls in play (not yet drawn), as BareMachine::Sample counts its own.
  void Sample(MachineSample& out) const {
    ++out.frames;
    const Object* wind = engine->FindIncludingInactive("WindVolume");
    const BoxCollider* box = wind ? wind->GetComponent<BoxCollider>() : nullptr;
    BareVolume volume;
    if (box) {
      volume.pose = btTransform(detail::ToBt(wind->transform().rotation()),
                                detail::ToBt(wind->transform().position()));
      volume.half = detail::ToBt(box->size) * 0.5f;
    }
    for (const Object* ball : engine->FindAllWithTag("Ball")) {
      const Spring* spring = ball->GetComponent<Spring>();
      const Rigidbody* body = ball->GetComponent<Rigidbody>();
      if (!spring || !body || spring->BS != BallState::shake) continue;
      out.ccdThreshold = body->ccdMotionThreshold;
      const Vec3 p = body->position();
      const SphereCollider* sphere = ball->GetComponent<SphereCollider>();
      const float radius = sphere ? sphere->radius.get() : 0.25f;
      out.Add(p.y, body->velocity().Length(), box && volume.Overlaps(detail::ToBt(p), radius),
              1.0 / 60.0);
    }
  }
};

}  // namespace brim::bench
