#include "app/Run.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "app/Autoplay.h"
#include "app/DataDir.h"
#include "app/EventPrinter.h"
#include "app/FairnessReport.h"
#include "app/NotifyPrinter.h"
#include "app/Script.h"
#include "app/TicketPrinter.h"
#include "app/WindowRun.h"
#include "platform/AtomicFile.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/VideoAdNetwork.h"
#include "platform/audio/AudioOutput.h"
#include "platform/config/Config.h"
#include "platform/desktop/CurlHttp.h"
#include "platform/desktop/DesktopCamera.h"
#include "platform/desktop/DesktopNotifications.h"
#include "platform/desktop/HostDevice.h"
#include "platform/device/Programs.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/share/DesktopShareSheet.h"
#include "platform/store/SqliteStore.h"
#include "scenes/Scenes.h"
#include "services/ResultsUpdater.h"
#include "state/DrawHistory.h"
#include "state/StoredInstant.h"
#include "stats/DrawStatistics.h"
#include "ticket/PrizeTeller.h"

namespace brim {

namespace {
constexpr const char* kPendingNotificationsFile = "notifications.tsv";
constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;
// A headless run that ends while the results feed is still being fetched waits this long.
constexpr double kResultsWaitSeconds = 15.0;

// SIGINT or SIGTERM ends a headless run as a player's quit does (the window gets the
// same from SDL as its quit event).
volatile std::sig_atomic_t quitSignalled = 0;
extern "C" void OnQuitSignal(int) { quitSignalled = 1; }

// Catches the quit signals for the life of a headless loop, then gives them back.
class QuitSignals {
 public:
  QuitSignals()
      : int_(std::signal(SIGINT, OnQuitSignal)), term_(std::signal(SIGTERM, OnQuitSignal)) {
    quitSignalled = 0;
  }
  ~QuitSignals() {
    std::signal(SIGINT, int_);
    std::signal(SIGTERM, term_);
  }
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

 private:
  void (*int_)(int);
  void (*term_)(int);
};
constexpr int64_t kDefaultHeadlessFrames =
    600;  // 10 s when no draws are played and no --frames given

int64_t WallClockUtcMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Resources searched in order: --assets first, then the installed and the source assets.
std::vector<std::string> ResourceRoots(const Options& options, const char* executablePath) {
  std::vector<std::string> roots;
  if (!options.assetsDir.empty()) roots.push_back(options.assetsDir);
  for (auto& r : Resources::DefaultRoots(executablePath)) roots.push_back(r);
  return roots;
}

// --stats: the figures of the past draws, printed; the game does not start.
int PrintStatistics(const Options& options, const char* executablePath, const DataPaths& paths,
                    std::ostream& out, std::ostream& err) {
  DrawHistory history;
  if (!LoadDrawHistory(Resources(ResourceRoots(options, executablePath)), paths.dataDir, history)) {
    err << "brimvale: no table of past draws to count\n";
    return 1;
  }
  out << StatisticsText(ComputeStatistics(history.draws(), options.statsLast.value_or(0)));
  return 0;
}

// Reads and parses --script into `script`; false (said on `err`) when the run must stop.
bool LoadScript(const Options& options, std::ostream& err, std::vector<ScriptCommand>& script) {
  if (options.script.empty()) return true;
  std::ifstream in(options.script, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) {
    err << "brimvale: cannot read the script " << options.script << "\n";
    return false;
  }
  ParsedScript parsed = ParseScript(text.str());
  for (const auto& p : parsed.errors) err << "brimvale: " << p << "\n";
  if (parsed.commands.empty() && !parsed.errors.empty()) {
    err << "brimvale: no line of the script " << options.script << " was understood\n";
    return false;
  }
  script = std::move(parsed.commands);
  return true;
}

// The device clock's start: the wall clock, or --now as local time. False (said on `err`)
// for a --now that is not a local time.
bool DeviceClockStart(const Options& options, std::ostream& err, int64_t& startUtc) {
  startUtc = WallClockUtcMicros();
  if (options.now.empty()) return true;
  const auto local = ParseIsoLocal(options.now);
  if (!local) {
    err << "brimvale: --now needs a local time as YYYY-MM-DDTHH:MM:SS, not \"" << options.now
        << "\"\n";
    return false;
  }
  const HostDevice zone([] { return int64_t{0}; }, "");
  startUtc = UtcMicrosFromLocal(zone, local->LocalUnixMicros());
  return true;
}

// Headless, a run plays one draw unless told otherwise; --draws 0 plays none. A run
// with a script is played by the script alone, and one given a camera is there to
// check tickets: neither plays a draw unless --draws asks for draws too.
int DrawsToPlay(const Options& options) {
  return options.draws ? *options.draws : options.script.empty() && options.camera.empty() ? 1 : 0;
}

// After the last frame: the fairness report (--report) and the stall's complaint.
int Finish(const Options& options, AtomicFile* reportFile, const FairnessReport& report,
           const Autoplay* autoplay, double wallSeconds, double gameSeconds, std::ostream& out,
           std::ostream& err) {
  if (reportFile) {
    ReportRun run;
    run.wallSeconds = wallSeconds;
    run.gameSeconds = gameSeconds;
    if (const auto& s = options.shard)
      run.shard = AuditShard{s->index, s->count, s->auditSeed, s->auditDraws};
    report.WriteJson(reportFile->Out(), run);
    std::string why;
    if (!reportFile->Commit(&why)) {
      err << "brimvale: cannot write the report " << options.report << ": " << why << "\n";
      return 1;
    }
  }
  out.flush();
  if (autoplay && autoplay->stalled()) {
    err << "brimvale: the machine gave no result " << Autoplay::kMaxStallsInARow
        << " draws in a row (" << static_cast<int>(autoplay->stallSeconds())
        << " s of game time each); stopped after " << autoplay->played() << " of "
        << autoplay->draws() << " draws\n";
    return 1;
  }
  return 0;
}
// The game's log lines, each on `err` with its level, for the life of the object.
class LogToStream {
 public:
  explicit LogToStream(std::ostream& err)
      : id_(Log::AddSink([&err](const LogLine& line) {
          err << "[" << ToString(line.level) << "] " << line.text << "\n";
        })) {}
  ~LogToStream() { Log::RemoveSink(id_); }
  LogToStream(const LogToStream&) = delete;
  LogToStream& operator=(const LogToStream&) = delete;

 private:
  int id_;
};

// The device's clock: the wall time at `startUtc` (microseconds), moving on with the
// steady clock from now.
std::function<int64_t()> DeviceClock(int64_t startUtc) {
  const auto clockStart = std::chrono::steady_clock::now();
  return [startUtc, clockStart]() {
    return startUtc + std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::steady_clock::now() - clockStart)
                          .count();
  };
}

// The run's random generator, and the ad networks' own from the same seed, so that ads
// leave the draws' sequence alone.
void Seed(int32_t seed, Services& services, AdNetwork& ads, VideoAdNetwork& videoAds) {
  services.random.InitState(seed);
  ads.Seed(seed ^ 0x5a5a5a);
  videoAds.Seed(seed ^ 0x3c3c3c);
}

// What a run refuses before anything opens; 0, or the exit code.
int RefuseOptions(const Options& options, std::ostream& err) {
  std::string pathError;
  if (!CheckOptionPaths(options, pathError)) {
    err << "brimvale: " << pathError << "\n";
    return 2;
  }
  if (options.headless && !options.screenshot.empty()) {
    err << "brimvale: --screenshot needs a window; a headless run has no picture to save\n";
    return 2;
  }
  return 0;
}

// The report is opened before anything is played, so a path that cannot be written
// fails now and not after an hour of draws; it is committed (replacing the old file
// whole) only at the end. False (said on `err`) when the run must stop.
bool OpenReport(const Options& options, const DataPaths& paths, std::ostream& err,
                std::unique_ptr<AtomicFile>& reportFile) {
  if (options.report.empty()) return true;
  if (const std::string own = OwnFileNamed(options.report, paths); !own.empty()) {
    err << "brimvale: --report " << options.report << " names " << own << "; choose another file\n";
    return false;
  }
  reportFile = std::make_unique<AtomicFile>(options.report);
  std::string why;
  if (!reportFile->Open(&why)) {
    err << "brimvale: cannot write the report " << options.report << ": " << why << "\n";
    return false;
  }
  return true;
}

// A damaged store is kept beside a fresh one (the player is told at the first start of
// the main scene; `keptDamaged` names the kept file); a store that cannot be had at all
// ends the run with what to do (said on `err`, null returned).
std::unique_ptr<SqliteStore> OpenStore(const DataPaths& paths, const HostDevice& device,
                                       std::ostream& err, std::string& keptDamaged) {
  const CivilDateTime at = CurrentLocalDateTime(device).Civil();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", at.year, at.month, at.day,
                at.hour, at.minute, at.second);
  StoreOpening opening = SqliteStore::OpenOrRecover(paths.storeFile, stamp);
  if (!opening.store) {
    err << "brimvale: cannot open the preference store in " << paths.dataDir << ": "
        << opening.error << "\n"
        << "brimvale: make " << paths.dataDir
        << " writable and free some disk space, or choose another folder with --data-dir DIR\n";
    return nullptr;
  }
  if (!opening.keptDamaged.empty()) {
    keptDamaged = opening.keptDamaged;
    Log::Error("the preference store " + paths.storeFile + " was damaged (" + opening.damage +
               "); it is kept as " + keptDamaged + " and a fresh store is used");
  }
  return std::move(opening.store);
}

// The two ad networks' settings from the main scene's settings; returns the results
// feed's address (--results-url over the settings').
std::string ReadNetworkSettings(const Resources& resources, const Options& options, bool headless,
                                AdNetwork& ads, VideoAdNetwork& videoAds) {
  const Config scene = Config::Load(resources, "main2");
  ReadAdSettings(scene, "AdNetwork.first", ads.settings, true);
  ReadAdSettings(scene, "AdNetwork.second", videoAds.settings, false);
  if (headless) {  // nobody is there to close a house ad
    ads.settings.autoCloseSeconds = 1.0;
    videoAds.settings.autoCloseSeconds = 1.0;
  }
  return options.resultsUrl ? *options.resultsUrl : scene.GetString("Results.url", "none");
}

struct PlayedTime {
  double wallSeconds = 0.0;  // the frames' wall time
  double gameStart = 0.0;    // the game time before the first frame
};

// The headless frames, in a function of their own so that a profiler can count them
// alone, as it counts the bare-Bullet baseline's draws (bench/compare-cost.sh:
// valgrind --tool=callgrind --toggle-collect='*PlayHeadlessFrames*').
__attribute__((noinline)) void PlayHeadlessFrames(Engine& engine, ScriptPlayer& player,
                                                  Autoplay* autoplay, bool untilDone,
                                                  int64_t frames, std::ostream& out) {
  for (int64_t frame = 1;
       (untilDone || frame <= frames) && !engine.quitRequested() && !quitSignalled; ++frame) {
    player.BeforeFrame(engine, frame, out);
    engine.RunFrame(kHeadlessFrameSeconds);
    player.AfterFrame(engine, frame, out);
    if (autoplay && autoplay->AfterFrame() && untilDone) break;
  }
}

// The run's frames: the window's loop until the player quits, or headless frames until
// --frames, the draws to play, a quit or a quit signal.
PlayedTime PlayFrames(const Options& options, Engine& engine, WindowRun* window,
                      ScriptPlayer& player, Autoplay* autoplay, std::ostream& out) {
  const bool untilDone = autoplay && !options.frames;
  const int64_t frames = options.frames ? *options.frames : kDefaultHeadlessFrames;
  // A window runs until the player quits unless --frames ends it.
  const bool endKnown = window ? options.frames.has_value() : !untilDone;
  if (endKnown) {
    if (const size_t late = player.CountAfter(frames); late > 0)
      Log::Warning("script: " + std::to_string(late) + " command" + (late == 1 ? " is" : "s are") +
                   " for frames after the run's last frame " + std::to_string(frames) +
                   " and will not run");
  }
  const auto wallStart = std::chrono::steady_clock::now();
  const double gameStart = engine.time().time;
  if (window) window->Loop(engine, player, out);  // ends with a quit: the loop below runs no frame
  const QuitSignals signals;
  PlayHeadlessFrames(engine, player, autoplay, untilDone, frames, out);
  PlayedTime played;
  played.wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  played.gameStart = gameStart;
  return played;
}
}  // namespace

int RunGame(const Options& options, const char* executablePath, std::ostream& out,
            std::ostream& err, ProgramRunner* programs) {
  const LogToStream logToErr(err);

  if (const int refused = RefuseOptions(options, err)) return refused;
  // A window when there is a display; otherwise (said in the log) the run is headless.
  const std::unique_ptr<WindowRun> window =
      options.headless || options.listNotifications || options.stats ? nullptr
                                                                     : WindowRun::Open(options);
  const bool headless = !window;
  if (headless && !options.screenshot.empty()) {
    err << "brimvale: --screenshot needs a window, and none could be opened; nothing run\n";
    return 2;
  }

  DataPaths paths;
  std::string error;
  if (!ResolveDataPaths(options.dataDir, paths, error)) {
    err << "brimvale: " << error << "\n";
    return 1;
  }
  if (options.stats) return PrintStatistics(options, executablePath, paths, out, err);

  std::unique_ptr<AtomicFile> reportFile;
  if (!OpenReport(options, paths, err, reportFile)) return 2;

  std::vector<ScriptCommand> script;
  if (!LoadScript(options, err, script)) return 2;

  // The device clock is the wall clock, started at --now where given: game time, which
  // a headless run fast-forwards, never moves it (or a long run would store a "Time"
  // hours ahead and withhold the next real start's daily reward).
  int64_t startUtc = 0;
  if (!DeviceClockStart(options, err, startUtc)) return 2;
  HostDevice device(DeviceClock(startUtc),
                    options.lang.empty() ? HostDevice::EnvironmentLanguage() : options.lang);

  HostPrograms hostPrograms;
  ProgramRunner& runner = programs ? *programs : hostPrograms;
  const std::string pendingFile = paths.dataDir + "/" + kPendingNotificationsFile;
  if (options.listNotifications) {
    out << PendingNotificationLines(
        DesktopNotifications::ReadPending(pendingFile, device.NowUtcMicros()), device);
    return 0;
  }
  std::string keptDamaged;
  const std::unique_ptr<SqliteStore> store = OpenStore(paths, device, err, keptDamaged);
  if (!store) return 1;

  // Headless runs (a server's audit, tests) print and keep the reminders but schedule
  // nothing on the desktop: only a player leaving the window is reminded.
  DesktopNotifications desktopNotifications(
      runner, pendingFile, [&device] { return device.NowUtcMicros(); }, !options.headless);
  NotifyPrinter notifications(out, &desktopNotifications);
  Window* const windowForClipboard = window ? &window->window() : nullptr;
  DesktopShareSheet shareSheet(
      runner, device,
      [windowForClipboard](const std::string& text) {
        return windowForClipboard && windowForClipboard->SetClipboardText(text);
      },
      XdgPicturesDir());

  Resources resources(ResourceRoots(options, executablePath));

  AdNetwork ads("first network");
  VideoAdNetwork videoAds("second network");
  const std::string resultsUrl = ReadNetworkSettings(resources, options, headless, ads, videoAds);

  // No sound card headless: the effects are recorded, not played.
  RecordingAudio audio;
  audio.SetResources(&resources);

  const std::unique_ptr<DeviceCamera> camera =
      MakeDesktopCamera(CameraChoice{options.camera, options.cameraPermissionGranted});

  Services services;
  services.camera = camera.get();
  services.decodeBesideFrame = !headless;  // the window keeps its frame rate while a code decodes
  services.device = &device;
  services.store = store.get();
  services.resources = &resources;
  services.ads = &ads;
  services.videoAds = &videoAds;
  services.audio = &audio;
  if (window) window->AttachAudio(services, resources);  // the sound card instead of the recorder
  services.notifications = &notifications;
  services.cacheDir = paths.cacheDir;
  services.dataDir = paths.dataDir;
  CurlHttp http;
  services.http = &http;
  services.share = &shareSheet;
  services.capture = window.get();  // null headless: no frame to capture
  services.devShortcuts = options.dev;
  services.storeKeptDamaged = keptDamaged;
  Seed(options.seed ? *options.seed : static_cast<int32_t>(startUtc / 1000), services, ads,
       videoAds);

  PhysicsWorld physics;
  Engine engine(services);
  engine.SetPhysics(&physics);
  engine.SetDisplayed(!headless);  // headless nothing is drawn: display-only updates are skipped
  audio.SetClock([&engine] { return engine.time().time; });
  engine.AddFrameStartHook([&] { ads.Tick(engine.time().unscaledTime); });
  engine.AddFrameStartHook([&] { videoAds.Tick(engine.time().unscaledTime); });
  engine.AddFrameStartHook([&] { camera->BeginFrame(engine.time().time); });
  EventPrinter printer(engine, out);
  TicketPrinter tickets(engine, out);
  // The past draws, shipped and fetched, before the first frame: the results feed checks
  // what it fetches against them.
  LoadDrawHistory(resources, paths.dataDir, DrawHistory::Shared());
  ResultsUpdater results(&http, DrawHistory::Shared(), paths.dataDir);
  results.onReport = [&out](const std::string& line) { out << line << std::endl; };
  results.SetUrl(resultsUrl);
  engine.AddFrameStartHook([&] { results.Tick(engine.time().unscaledTime); });
  ScriptPlayer player(std::move(script));
  RegisterScenes(engine);
  if (!engine.LoadSceneNow("main2")) return 1;

  const int draws = DrawsToPlay(options);
  FairnessReport report;
  std::unique_ptr<Autoplay> autoplay;
  if (draws > 0) autoplay = std::make_unique<Autoplay>(engine, draws, out, report);
  const PlayedTime played = PlayFrames(options, engine, window.get(), player, autoplay.get(), out);
  // A short run still reports its fetch, and tells what the rounds it brought mean.
  if (!window && results.inFlight()) {
    results.Finish(kResultsWaitSeconds);
    if (PrizeTeller* teller = PrizeTeller::instance.Get()) teller->TellNow();
  }
  engine.DeliverQuit();
  return Finish(options, reportFile.get(), report, autoplay.get(), played.wallSeconds,
                engine.time().time - played.gameStart, out, err);
}

}  // namespace brim
