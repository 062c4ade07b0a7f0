#include "app/Run.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/Autoplay.h"
#include "app/DataDir.h"
#include "app/FairnessReport.h"
#include "app/EventPrinter.h"
#include "app/Scenes.h"
#include "app/Script.h"
#include "app/WindowRun.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/ads/AdNetwork.h"
#include "platform/audio/AudioOutput.h"
#include "platform/device/HostDevice.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/SqliteStore.h"
#include "state/StoredInstant.h"

namespace brim {

namespace {
constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;
constexpr int64_t kDefaultHeadlessFrames = 600;  // 10 s when no draws are played and no --frames given

int64_t WallClockUtcMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}
}  // namespace

int RunGame(const Options& options, const char* executablePath, std::ostream& out, std::ostream& err) {
  const int logSink = Log::AddSink([&err](const LogLine& line) {
    err << "[" << ToString(line.level) << "] " << line.text << "\n";
  });
  struct SinkGuard {
    int id;
    ~SinkGuard() { Log::RemoveSink(id); }
  } sinkGuard{logSink};

  // A window when there is a display; otherwise (said in the log) the run is headless.
  const std::unique_ptr<WindowRun> window = options.headless ? nullptr : WindowRun::Open(options);
  const bool headless = !window;

  DataPaths paths;
  std::string error;
  if (!ResolveDataPaths(options.dataDir, paths, error)) {
    err << "brimvale: " << error << "\n";
    return 1;
  }
  std::unique_ptr<SqliteStore> store = SqliteStore::Open(paths.storeFile);
  if (!store) {
    err << "brimvale: cannot open the preference store in " << paths.dataDir << "\n";
    return 1;
  }

  std::vector<ScriptCommand> script;
  if (!options.script.empty()) {
    std::ifstream in(options.script);
    if (!in) {
      err << "brimvale: cannot read the script " << options.script << "\n";
      return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> problems;
    script = ParseScript(text.str(), problems);
    for (const auto& p : problems) err << "brimvale: " << p << "\n";
  }

  // The device clock: the real time at start (or --now), advanced by the run's own time.
  int64_t startUtc = WallClockUtcMicros();
  if (!options.now.empty()) {
    const auto local = ParseIsoLocal(options.now);
    if (!local) {
      err << "brimvale: --now needs a local time as YYYY-MM-DDTHH:MM:SS, not \"" << options.now << "\"\n";
      return 2;
    }
    const HostDevice zone([] { return int64_t{0}; }, "");
    startUtc = UtcMicrosFromLocal(zone, local->LocalUnixMicros());
  }
  Engine* enginePtr = nullptr;
  auto clock = [&enginePtr, startUtc]() {
    const double elapsed = enginePtr ? enginePtr->time().unscaledTime : 0.0;
    return startUtc + static_cast<int64_t>(elapsed * 1e6);
  };
  const std::string language = options.lang.empty() ? HostDevice::EnvironmentLanguage() : options.lang;
  HostDevice device(clock, language);

  std::vector<std::string> roots;
  if (!options.assetsDir.empty()) roots.push_back(options.assetsDir);
  for (auto& r : Resources::DefaultRoots(executablePath)) roots.push_back(r);
  Resources resources(roots);

  AdNetwork ads("first network");
  if (headless) ads.settings.autoCloseSeconds = 1.0;  // nobody is there to close a house ad

  // No sound card headless: the effects are recorded, not played.
  RecordingAudio audio;
  audio.SetResources(&resources);

  Services services;
  services.device = &device;
  services.store = store.get();
  services.resources = &resources;
  services.ads = &ads;
  services.audio = &audio;
  if (window) window->AttachAudio(services, resources);  // the sound card instead of the recorder
  services.devShortcuts = options.dev;
  services.random.InitState(options.seed ? *options.seed : static_cast<int32_t>(startUtc / 1000));

  PhysicsWorld physics;
  Engine engine(services);
  enginePtr = &engine;
  engine.SetPhysics(&physics);
  engine.SetDisplayed(!headless);  // headless nothing is drawn: display-only updates are skipped
  audio.SetClock([&engine] { return engine.time().time; });
  engine.AddFrameStartHook([&] { ads.Tick(engine.time().unscaledTime); });
  EventPrinter printer(engine, out);
  ScriptPlayer player(std::move(script));
  RegisterScenes(engine);
  if (!engine.LoadSceneNow("main2")) return 1;

  // Headless, a run plays one draw unless told otherwise; --draws 0 plays none.
  const int draws = options.draws ? *options.draws : 1;
  FairnessReport report;
  std::unique_ptr<Autoplay> autoplay;
  if (draws > 0) autoplay = std::make_unique<Autoplay>(engine, draws, out, report);
  const bool untilDone = autoplay && !options.frames;
  const int64_t frames = options.frames ? *options.frames : kDefaultHeadlessFrames;
  const auto wallStart = std::chrono::steady_clock::now();
  const double gameStart = engine.time().time;
  if (window) window->Loop(engine, player, out);  // ends with a quit: the loop below runs no frame
  for (int64_t frame = 1; (untilDone || frame <= frames) && !engine.quitRequested(); ++frame) {
    player.BeforeFrame(engine, frame, out);
    engine.RunFrame(kHeadlessFrameSeconds);
    player.AfterFrame(engine, frame, out);
    if (autoplay && autoplay->AfterFrame() && untilDone) break;
  }
  const double wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  engine.DeliverQuit();
  if (!options.report.empty()) {
    std::ofstream file(options.report);
    file << report.ToJson(wallSeconds, engine.time().time - gameStart);
    if (!file) {
      err << "brimvale: cannot write the report " << options.report << "\n";
      return 1;
    }
  }
  out.flush();
  return 0;
}

}  // namespace brim
