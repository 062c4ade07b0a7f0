// The game in a web page: reads the page's address, loads the store's folder from
// IndexedDB, then runs the game one animation frame at a time.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/Log.h"
#include "platform/ads/AdSettings.h"
#include "platform/browser/BrowserBars.h"
#include "platform/config/Config.h"
#include "platform/net/Http.h"
#include "platform/render/CameraView.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/UiRenderer.h"
#include "scenes/Scenes.h"
#include "state/DrawHistory.h"
#include "state/StoredInstant.h"
#include "web/WebApp.h"

namespace brim {

// Null until main() sets it, and never deleted here. The page's hooks test it before use, since
// the page can call them earlier than that.
WebApp* theWebApp = nullptr;

namespace {

constexpr const char* kRegularFont = "/fonts/NanumSquareRoundR.ttf";
constexpr const char* kBoldFont = "/fonts/NanumSquareRoundB.ttf";
constexpr const char* kCacheDir = "/cache";
constexpr Color kNoCameraBackground{0.93f, 0.95f, 0.98f,
                                    1};  // the renderer's, when no camera is active

// clang-format off
EM_JS(char*, PageQuery, (const char* name), {
  const v = new URLSearchParams(window.location.search).get(UTF8ToString(name)) || "";
  const n = lengthBytesUTF8(v) + 1;
  const p = _malloc(n);
  stringToUTF8(v, p, n);
  return p;
});
// clang-format on

std::string Query(const char* name) {
  // PageQuery allocates the text with _malloc and leaves it to the caller, so it is copied and
  // then freed. A parameter that is absent comes back as an empty text, the same as one given
  // without a value.
  char* raw = PageQuery(name);
  std::string value = raw;
  std::free(raw);
  return value;
}

// A value that cannot be used is dropped and its option keeps its default, so a bad link still
// starts the game.
PageOptions ReadPageOptions() {
  PageOptions o;
  const std::string seed = Query("seed");
  if (!seed.empty()) {
    char* end = nullptr;
    const long v = std::strtol(seed.c_str(), &end, 10);
    // The whole text must be the number: "12" leaves end on the terminator, "12x" leaves it on the
    // x and is refused.
    if (end && *end == '\0') {
      o.seeded = true;
      o.seed = static_cast<int32_t>(v);
    } else {
      Log::Warning("page address: seed=" + seed + " is not a whole number; not used");
    }
  }
  o.lang = Query("lang");
  o.now = Query("now");
  // A link must not point the game at another feed: only one on this machine (tests).
  o.results = Query("results");
  // Empty and "none" name no address, so they pass unchecked.
  if (!o.results.empty() && o.results != "none") {
    const size_t host = o.results.find("://");
    const std::string rest = host == std::string::npos ? "" : o.results.substr(host + 3);
    const std::string name = rest.substr(0, rest.find_first_of(":/?#"));
    // The cut at the first colon leaves only "[" of a bracketed IPv6 host, so an address of that
    // form is refused outright.
    if (!FetchUrlRefusal(o.results).empty() || !IsLoopbackHost(name) || rest.rfind('[', 0) == 0) {
      Log::Warning("page address: results=" + o.results +
                   " is not a feed on this machine; not used");
      // Left empty, the option makes Start() take the feed's address from the scene's config
      // instead.
      o.results.clear();
    }
  }
  const std::string speed = Query("speed");
  if (!speed.empty()) {
    const double v = std::strtod(speed.c_str(), nullptr);
    // Text that is no number reads as 0 and becomes 1. The range is 1 to 8: 0.5 gives 1, and 20
    // gives 8.
    o.speed = std::clamp(v > 0 ? v : 1.0, 1.0, 8.0);
  }
  return o;
}

// The page shows what stopped the game where the canvas would be.
// clang-format off
EM_JS(void, PageShowFailure, (const char* text), {
  const s = UTF8ToString(text);
  if (Module.brimFailed) Module.brimFailed(s);
});
// clang-format on

// The game's own quit: a page cannot close itself, so it says the game has ended and
// a tap starts it again.
// clang-format off
EM_JS(void, PageShowEnded, (), {
  if (Module.brimEnded) Module.brimEnded();
});
// clang-format on

// clang-format off
EM_JS(void, PageFirstFrame, (), {
  Module.brimFirstFrameMs = performance.now();
  if (Module.brimOnFirstFrame) Module.brimOnFirstFrame();
});
// clang-format on

// clang-format off
EM_JS(void, PageWatchLeaving, (), {
  window.addEventListener('pagehide', (e) => {
    if (!e.persisted) Module.ccall('brim_page_leave', null, [], []);
  });
});
// clang-format on

void PageFrame() {
  WebApp& app = *theWebApp;
  // The main loop runs before the store's folder has been read, so calls return at once until it
  // is ready. The call that starts the game draws nothing; the first frame comes with the next
  // one. started is set before Start(), which therefore runs at most once.
  static bool started = false;
  if (!started) {
    if (!BrowserStore::FolderReady()) return;
    started = true;
    if (!app.Start()) {
      PageShowFailure(app.failure().c_str());
      emscripten_cancel_main_loop();
    }
    return;
  }
  app.Frame(emscripten_get_now());
}

}  // namespace

// Builds the parts in the order they need each other and hands them to the engine through
// services_, which holds plain pointers to what the unique_ptr members own. On each failure
// failure_ is set before returning false, because PageFrame() shows that text in the page.
bool WebApp::Start() {
  std::string why;
  window_ = BrowserWindow::Open(&why);
  if (!window_) {
    Log::Error("no window: " + why);
    failure_ = "This browser cannot show the game: it needs WebGL 2.";
    return false;
  }
  renderer_ = std::make_unique<FrameRenderer>();
  if (!renderer_->Init(kRegularFont, kBoldFont, &why)) {
    Log::Error("the renderer did not start: " + why);
    failure_ = "The game could not start its drawing (" + why + ").";
    return false;
  }
  Log::Info("window: " + window_->Describe());

  store_ = BrowserStore::Open(std::string(kStoreFolder) + "/prefs.db", &services_.storeKeptDamaged);
  if (!store_) {
    failure_ = "The game could not open its saved data in this browser.";
    return false;
  }
  device_ = std::make_unique<BrowserDevice>(options_.lang);
  // Must come after the device is made, which turns the local time into UTC, and before the seed
  // below is taken from the device's clock.
  if (!options_.now.empty()) {
    if (const auto local = ParseIsoLocal(options_.now))
      device_->StartClockAt(UtcMicrosFromLocal(*device_, local->LocalUnixMicros()));
    else
      Log::Warning("page address: now=" + options_.now +
                   " is not a local time as YYYY-MM-DDTHH:MM:SS; not used");
  }
  resources_ = std::make_unique<Resources>(std::vector<std::string>{"/assets"});
  ads_ = std::make_unique<AdNetwork>("first network");
  videoAds_ = std::make_unique<VideoAdNetwork>("second network");
  {
    const Config scene = Config::Load(*resources_, "main2");
    ReadAdSettings(scene, "AdNetwork.first", ads_->settings, true);
    ReadAdSettings(scene, "AdNetwork.second", videoAds_->settings, false);
  }
  audio_ = std::make_unique<BrowserAudio>();
  audio_->SetResources(resources_.get());
  camera_ = std::make_unique<BrowserCamera>();
  notifications_ = std::make_unique<BrowserNotifications>();
  // The share sheet's callback keeps this raw pointer, so window_ must outlive any use of share_.
  BrowserWindow* win = window_.get();
  share_ = std::make_unique<BrowserShareSheet>(
      *device_, [win](const std::string& text) { return win->SetClipboardText(text); });
  // With an error code the call does not throw; a folder that cannot be made does not stop the
  // start.
  std::error_code ec;
  std::filesystem::create_directories(kCacheDir, ec);

  services_.device = device_.get();
  services_.store = store_.get();
  services_.resources = resources_.get();
  services_.ads = ads_.get();
  services_.videoAds = videoAds_.get();
  services_.audio = audio_.get();
  services_.camera = camera_.get();
  services_.decodeBesideFrame = true;  // the browser's detector answers in a later frame
  services_.notifications = notifications_.get();
  services_.share = share_.get();
  services_.capture = this;
  services_.cacheDir = kCacheDir;
  services_.dataDir = kStoreFolder;
  // Files written to the data folder reach IndexedDB only through a flush, so whoever writes there
  // has to call this.
  services_.dataDirWritten = [] { BrowserStore::FlushFolder(); };
  http_ = std::make_unique<BrowserHttp>();
  services_.http = http_.get();
  // Without a seed in the address, the clock's milliseconds cut to 32 bits serve as one. Both ad
  // networks derive theirs from it with different constants, so the three generators start from
  // different values and one seed in the address fixes them all.
  const int32_t seed =
      options_.seeded ? options_.seed : static_cast<int32_t>(device_->NowUtcMicros() / 1000);
  services_.random.InitState(seed);
  ads_->Seed(seed ^ 0x5a5a5a);
  videoAds_->Seed(seed ^ 0x3c3c3c);

  physics_ = std::make_unique<PhysicsWorld>();
  engine_ = std::make_unique<Engine>(services_);
  engine_->SetPhysics(physics_.get());
  engine_->SetDisplayed(true);
  engine_->AddFrameStartHook([this] { ads_->Tick(engine_->time().unscaledTime); });
  engine_->AddFrameStartHook([this] { videoAds_->Tick(engine_->time().unscaledTime); });
  engine_->AddFrameStartHook([this] { camera_->BeginFrame(engine_->time().time); });
  engine_->AddFrameStartHook([this] { share_->Poll(); });
  touch_ = std::make_unique<TouchInput>(*engine_);
  // The past draws, shipped and fetched before, then the feed checked against them.
  LoadDrawHistory(*resources_, kStoreFolder, DrawHistory::Shared());
  // Takes http_ and the flush callback, so both must be set by now.
  results_ = std::make_unique<ResultsUpdater>(http_.get(), DrawHistory::Shared(), kStoreFolder,
                                              services_.dataDirWritten);
  results_->onReport = [this](const std::string& line) {
    Log::Info(line);
    lastResultsLine_ = line;
  };
  {
    const Config scene = Config::Load(*resources_, "main2");
    // The address in the page's options wins over the config's; with neither, the updater gets
    // "none".
    results_->SetUrl(options_.results.empty() ? scene.GetString("Results.url", "none")
                                              : options_.results);
  }
  engine_->AddFrameStartHook([this] { results_->Tick(engine_->time().unscaledTime); });
  RegisterScenes(*engine_);
  if (!engine_->LoadSceneNow("main2")) {
    failure_ = "The game's first scene could not be loaded.";
    return false;
  }
  return true;
}

void WebApp::HandleEvents() {
  events_.clear();
  window_->PollEvents(events_);
  const CanvasMapping map = window_->Mapping();
  // The page can change size between frames, so the engine gets the new height before any event is
  // handled.
  engine_->SetCanvasHeight(map.canvasHeight);
  for (const WindowEvent& e : events_) {
    // Touch input gets each event first; what it takes is not looked at again.
    if (touch_->OnWindowEvent(e, map)) continue;
    switch (e.kind) {
      case WindowEvent::Kind::Minimized:
        // The check of paused() keeps a repeated event from pausing or resuming the engine twice.
        if (!engine_->paused()) engine_->Pause(true);
        break;
      case WindowEvent::Kind::Restored:
        if (engine_->paused()) engine_->Pause(false);
        break;
      default:  // a page has no keys of the game and is never closed from inside
        break;
    }
  }
}

void WebApp::Frame(double nowMs) {
  // After Leave() the engine has been told to quit, so no further frame may run.
  if (left_) return;
  // A negative lastMs_ means there is no earlier frame to measure from, so 1/60 s is assumed.
  // Later steps are clamped: two calls with the same time still advance by 0.1 ms, and a long gap
  // counts as kLongestFrameSeconds at most.
  const double real =
      lastMs_ < 0 ? 1.0 / 60.0 : std::clamp((nowMs - lastMs_) / 1000.0, 1e-4, kLongestFrameSeconds);
  lastMs_ = nowMs;
  window_->FollowPageSize();
  HandleEvents();
  // Only the simulation is sped up: at speed 8 a frame of 16 ms advances the game by 128 ms, while
  // the renderer below gets the real 16 ms.
  engine_->RunFrame(real * options_.speed);
  if (engine_->quitRequested()) {
    Leave();
    PageShowEnded();
    emscripten_cancel_main_loop();
    return;
  }
  const double simulated = emscripten_get_now();
  int dw = 0, dh = 0;
  window_->DrawableSize(dw, dh);
  const CanvasMapping map = window_->Mapping();
  renderer_->Draw(*engine_, map, dw, dh, touch_.get(), static_cast<float>(real));
  const std::optional<CameraView> view = CameraView::Active(*engine_);
  PaintBars(*engine_, map, dw, dh,
            UiRenderer::Backdrop(*engine_, view ? view->camera->background : kNoCameraBackground));
  // Captures wait until the frame is drawn. The list is swapped out first because a callback may
  // call RequestCapture(), which would grow the list being walked; such a request is served in the
  // next frame.
  if (!captures_.empty()) {
    const RgbImage image = renderer_->CaptureCanvas(map, dh);
    std::vector<std::function<void(const RgbImage&)>> done;
    done.swap(captures_);
    for (auto& callback : done) callback(image);
  }
  times_.frames += 1;
  // nowMs was read just before this call, so event handling and resizing count as simulation.
  times_.simulationMs += simulated - nowMs;
  times_.renderingMs += emscripten_get_now() - simulated;
  if (++frames_ == 1) PageFirstFrame();
}

// Reached from the page's pagehide event and from the game's own quit. left_ is set before the
// quit is delivered, so the engine gets it once even if both happen. Before the engine exists
// there is nothing to tell.
void WebApp::Leave() {
  if (left_ || !engine_) return;
  left_ = true;
  engine_->DeliverQuit();
}

void WebApp::RequestCapture(std::function<void(const RgbImage&)> done) {
  // An empty function is dropped here, so Frame() can call each entry unchecked.
  if (done) captures_.push_back(std::move(done));
}

}  // namespace brim

int main() {
  // Added before the options are read, so that their warnings are printed too.
  const int logSink = brim::Log::AddSink([](const brim::LogLine& line) {
    std::fprintf(line.level == brim::LogLevel::Info ? stdout : stderr, "[%s] %s\n",
                 brim::ToString(line.level), line.text.c_str());
  });
  (void)logSink;
  brim::theWebApp = new brim::WebApp(brim::ReadPageOptions());
  brim::BrowserStore::MountFolder(brim::WebApp::kStoreFolder);
  brim::PageWatchLeaving();
  // The first 0 ties the loop to the browser's animation frames, the second lets this call return.
  // main() then ends while the game goes on, which is why the app lives on the heap.
  emscripten_set_main_loop(brim::PageFrame, 0, 0);
  return 0;
}
