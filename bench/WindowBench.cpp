// Frame time of the windowed game, split into simulation and rendering, with a full
// machine (45 balls) in a running draw at time scale 3, against a bare frame that draws
// the same meshes, world texts and widgets from a scene with no game in it. Needs a
// display: run under `xvfb-run -s "-screen 0 1024x1400x24"` for the software-GL figure.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/WindowRun.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/SceneWalk.h"
#include "platform/Services.h"
#include "platform/ads/AdNetwork.h"
#include "platform/audio/AudioOutput.h"
#include "platform/desktop/HostDevice.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderComponents.h"
#include "platform/store/SqliteStore.h"
#include "platform/ui/TouchInput.h"
#include "platform/ui/Widgets.h"
#include "scenes/Scenes.h"
#include "state/DrawHistory.h"

namespace brim {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFullMachine = 45;

// A component that is missing or disabled on the source is not added, so the bare scene does not
// get parts the game has switched off.
template <class T>
void CopyComponent(const Object& from, Object& to) {
  if (const T* c = from.GetComponent<T>(); c && c->enabled()) to.AddComponent<T>(*c);
}

// Both benchmarks share one Rig. The services struct holds plain pointers to the store, device,
// resources, ads and audio declared beside it, so those members have to outlive the engine that
// uses them.
struct Rig {
  std::string dir;
  std::unique_ptr<SqliteStore> store;
  std::unique_ptr<HostDevice> device;
  std::unique_ptr<Resources> resources;
  AdNetwork ads{"bench network"};
  RecordingAudio audio;
  Services services;
  std::unique_ptr<PhysicsWorld> physics;
  std::unique_ptr<Engine> game;
  Services bareServices;
  std::unique_ptr<Engine> bare;
  std::unique_ptr<WindowRun> window;
  std::string error;

  // Each early return sets error and leaves bare null, so a caller has to test error before it
  // touches either engine.
  Rig() {
    Options options;
    options.windowScale = 1.0f;  // the default size, 720 x 1280
    // The window comes first, so that a missing display ends the setup before a folder or a store
    // has been made; dir is then still empty and the destructor deletes nothing.
    window = WindowRun::Open(options);
    if (!window) {
      error = "no window (run under xvfb-run)";
      return;
    }
    // mkdtemp writes the final name over the X characters, so this has to be a writable array. If
    // it fails, dir becomes /tmp itself, which the destructor takes care not to delete.
    char pattern[] = "/tmp/brimvale-bench-XXXXXX";
    dir = mkdtemp(pattern) ? pattern : "/tmp";
    store = SqliteStore::Open(dir + "/prefs.sqlite3");
    // The callback returns the same value at every call, so nothing read through it changes
    // between runs.
    device = std::make_unique<HostDevice>([] { return int64_t{1767225600LL * 1000000}; }, "en");
    std::error_code ec;
    resources = std::make_unique<Resources>(
        Resources::DefaultRoots(std::filesystem::read_symlink("/proc/self/exe", ec).string()));
    audio.SetResources(resources.get());
    services.device = device.get();
    services.store = store.get();
    services.resources = resources.get();
    services.ads = &ads;
    services.audio = &audio;
    // A fixed seed starts this generator in the same state on every run.
    services.random.InitState(7);
    physics = std::make_unique<PhysicsWorld>();
    game = std::make_unique<Engine>(services);
    game->SetPhysics(physics.get());
    // The ads are ticked with unscaled time, so the game's time scale does not speed them up. The
    // hook keeps this Rig's address, so the Rig must not be moved.
    game->AddFrameStartHook([this] { ads.Tick(game->time().unscaledTime); });
    LoadDrawHistory(*resources, services.dataDir, DrawHistory::Shared());  // as the game's run
    RegisterScenes(*game);
    game->LoadSceneNow("main2");
    // As a player: past the logo, into the menu, start; then until all 45 balls are in.
    auto until = [this](const std::function<bool()>& done, int frames) {
      // The condition is tested before each frame and once more after the last, so one met by the
      // final frame still counts. At 60 frames a second, a limit of 60 * 10 is ten seconds of
      // frame time.
      for (int i = 0; i < frames && !done(); ++i) game->RunFrame(kFrame);
      return done();
    };
    // The results of this wait and the next are not checked; only the wait for the balls below
    // reports a failure.
    until([this] { return game->Find("IntroEnterButton") && !game->Find("StartUpUI"); }, 60 * 10);
    TouchInput::Press(*game, "IntroEnterButton");
    until([this] { return game->Find("StartButton") != nullptr; }, 60 * 5);
    TouchInput::Press(*game, "StartButton");
    if (!until(
            [this] {
              return static_cast<int>(game->FindAllWithTag("Ball").size()) >= kFullMachine;
            },
            60 * 60)) {
      error = "the machine never filled";
      return;
    }
    // This has to wait until the machine is full, because the bare scene is a copy of what the
    // game holds at this moment.
    BuildBare();
  }

  // The engines go first, while the services, physics world and window they were used with still
  // exist; the other members follow after this body.
  ~Rig() {
    bare.reset();
    game.reset();
    std::error_code ec;
    if (!dir.empty() && dir != "/tmp") std::filesystem::remove_all(dir, ec);
  }

  int Balls() const { return static_cast<int>(game->FindAllWithTag("Ball").size()); }

  // The same meshes, world texts and widgets as the game shows now, as flat objects
  // with no behaviour: what drawing alone costs.
  void BuildBare() {
    // The bare engine gets a Services of its own that is never filled in, so it shares no store,
    // audio or ads with the game.
    bare = std::make_unique<Engine>(bareServices);
    bare->RegisterScene("bare", [this](Scene& scene) {
      auto copy = [&scene](Object& from) {
        const bool world = from.GetComponent<MeshRenderer>() || from.GetComponent<TextMesh>() ||
                           from.GetComponent<Camera>();
        const bool widget = from.GetComponent<RectTransform>() != nullptr;
        if (!world && !widget) return;
        Object& to = scene.CreateObject(from.name);
        // The copies are created without a parent, so the source's world position, rotation and
        // accumulated scale are written straight onto them. A mesh of scale 2 under a parent of
        // scale 3 becomes a lone object of scale 6.
        to.transform().SetPosition(from.transform().position());
        to.transform().SetRotation(from.transform().rotation());
        to.transform().SetLocalScale(from.transform().lossyScale());
        CopyComponent<MeshRenderer>(from, to);
        CopyComponent<TextMesh>(from, to);
        CopyComponent<Camera>(from, to);
        CopyComponent<RectTransform>(from, to);
        CopyComponent<Image>(from, to);
        CopyComponent<Text>(from, to);
        CopyComponent<Button>(from, to);
      };
      WalkActive(game->persistentScene(), copy);
      WalkActive(*game->activeScene(), copy);
    });
    bare->LoadSceneNow("bare");
  }
};

// The Rig is built on the first call, by whichever benchmark runs first, and before that
// benchmark's timed loop begins.
Rig& TheRig() {
  static Rig rig;
  return rig;
}

// The window's times are running totals, so the difference of two readings is divided by the
// frames between them: 0.6 s more simulation over 300 frames gives 2 ms. With no frames, no
// counter is set and nothing is divided by zero.
void Report(benchmark::State& state, const WindowRun::FrameTimes& before,
            const WindowRun::FrameTimes& after) {
  const double frames = static_cast<double>(after.frames - before.frames);
  if (frames <= 0) return;
  state.counters["sim_ms"] = (after.simulationSeconds - before.simulationSeconds) * 1e3 / frames;
  state.counters["render_ms"] = (after.renderingSeconds - before.renderingSeconds) * 1e3 / frames;
}

void BM_GameFrame(benchmark::State& state) {
  Rig& rig = TheRig();
  if (!rig.error.empty()) {
    state.SkipWithError(rig.error.c_str());
    return;
  }
  const WindowRun::FrameTimes before = rig.window->times();
  double balls = 0, scale = 0, frames = 0;
  for (auto _ : state) {
    rig.window->Frame(*rig.game, kFrame);
    // Counting the balls and refilling the machine are kept out of the benchmark's own timer.
    state.PauseTiming();
    // A machine fault rebuilds the machine: refill it, unmeasured, before going on.
    for (int i = 0; i < 60 * 60 && rig.Balls() < kFullMachine; ++i) rig.game->RunFrame(kFrame);
    balls += static_cast<double>(rig.Balls());
    scale += rig.game->time().timeScale;
    ++frames;
    state.ResumeTiming();
  }
  Report(state, before, rig.window->times());
  if (frames > 0) {
    state.counters["balls"] = balls / frames;  // mean over the frames measured
    state.counters["time_scale"] = scale / frames;
  }
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

// Frames go through the same window with the same step as in BM_GameFrame, so the two sets of
// counters can be compared directly.
void BM_BareFrame(benchmark::State& state) {
  Rig& rig = TheRig();
  if (!rig.error.empty()) {
    state.SkipWithError(rig.error.c_str());
    return;
  }
  const WindowRun::FrameTimes before = rig.window->times();
  for (auto _ : state) rig.window->Frame(*rig.bare, kFrame);
  Report(state, before, rig.window->times());
}
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
}  // namespace brim
