/*
 * Runs the game's scenes inside a test. The constructor fills one set of services with pointers to
 * the harness's own store, resources, ads, audio and device, and Boot builds an engine on them.
 * The setters swap a part and repoint the services to it, so resources, camera and feed are to be
 * chosen before Boot. After it, the stepping calls move the device clock and the engine by the
 * same time, and the finders and output lines show what came of it.
 */
#include "support/GameHarness.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/Object.h"
#include "platform/desktop/CurlHttp.h"
#include "platform/ui/TouchInput.h"
#include "platform/ui/Widgets.h"
#include "scenes/Scenes.h"
#include "state/DrawHistory.h"
#include "support/Files.h"

namespace brim::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
  // The process id keeps test programs running side by side apart, the counter the folders within
  // one of them. An ended process may have left a folder under a reused id, so it is emptied
  // first.
  static std::atomic<int> counter{0};
  const fs::path p = fs::temp_directory_path() / ("brimvale-test-" + std::to_string(getpid()) +
                                                  "-" + std::to_string(counter++));
  fs::remove_all(p);
  fs::create_directories(p);
  path_ = p.string();
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::string TempDir::Write(const std::string& relative, const std::string& content) const {
  const fs::path p = fs::path(path_) / relative;
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
  return p.string();
}

std::string ShippedConfig() {
  return ReadWholeFile(std::string(BRIM_SOURCE_ASSETS_DIR) + "/config/main2.toml");
}

std::string ShippedConfigWith(const std::vector<std::pair<std::string, std::string>>& settings) {
  std::string toml = ShippedConfig();
  for (const auto& [key, value] : settings) {
    // The newline and the " = " pin the whole key to the start of a line, so `size` does not match
    // `fontsize`; only the first such line is changed.
    const size_t at = toml.find("\n" + key + " = ");
    if (at == std::string::npos) return "";
    // In "\nsize = 3\n" `at` is 0 and `end` is 9, so the 8 characters between the newlines are
    // replaced. On a last line without a newline `end` is npos and the replacement runs to the end
    // of the text.
    const size_t end = toml.find('\n', at + 1);
    toml.replace(at + 1, end - at - 1, key + " = " + value);
  }
  return toml;
}

GameHarness::GameHarness() {
  store_ = SqliteStore::Open(storePath());
  roots_.push_back(BRIM_SOURCE_ASSETS_DIR);
  resources_ = std::make_unique<Resources>(roots_);
  ads_.settings.loadDelaySeconds = 0.5;
  videoAds_.settings.loadDelaySeconds = 0.5;
  services_.device = &device_;
  services_.store = store_.get();
  services_.resources = resources_.get();
  audio_.SetResources(resources_.get());
  services_.ads = &ads_;
  services_.videoAds = &videoAds_;
  services_.audio = &audio_;
  services_.notifications = &notifyPrinter_;
  services_.cacheDir = (fs::path(dir_.path()) / "cache").string();
  fs::create_directories(services_.cacheDir);
  services_.dataDir = dir_.path();
  // Reads engine_ at each call, so the audio follows the engine of the latest Boot and gets 0
  // while there is none.
  audio_.SetClock([this] { return engine_ ? engine_->time().time : 0.0; });
  services_.random.InitState(12345);
}

GameHarness::~GameHarness() {
  results_.reset();
  tickets_.reset();
  printer_.reset();
  engine_.reset();
}

void GameHarness::SetAssetsOverride(const std::string& dir) {
  roots_.insert(roots_.begin(), dir);
  // Resources gets its roots when it is made, so a new one is built, and both holders of the old
  // pointer are given the new one.
  resources_ = std::make_unique<Resources>(roots_);
  services_.resources = resources_.get();
  audio_.SetResources(resources_.get());
}

void GameHarness::ReplaceAssets(const std::string& dir) {
  roots_ = {dir};
  resources_ = std::make_unique<Resources>(roots_);
  services_.resources = resources_.get();
  audio_.SetResources(resources_.get());
}

void GameHarness::SetCamera(std::unique_ptr<DeviceCamera> camera) {
  // The engine and its camera textures must be gone before the camera they use is replaced. There
  // is no engine from here until the next Boot, so nothing may step or search in between.
  tickets_.reset();
  printer_.reset();
  engine_.reset();
  camera_ = std::move(camera);
  services_.camera = camera_.get();
}

void GameHarness::UseResultsFeed(const std::string& url) {
  resultsUrl_ = url;
  if (!http_) http_ = std::make_unique<CurlHttp>();
  services_.http = http_.get();
}

void GameHarness::FinishResults(double seconds) {
  if (results_) results_->Finish(seconds);
}

void GameHarness::Boot(const std::string& scene) {
  results_.reset();
  tickets_.reset();
  printer_.reset();
  engine_.reset();
  // Replaced only now that the old engine, which was given a pointer to the old world, is gone.
  physics_ = std::make_unique<PhysicsWorld>();
  engine_ = std::make_unique<Engine>(services_);
  Engine& eng = *engine_;
  eng.SetPhysics(physics_.get());
  eng.AddFrameStartHook([this, &eng] { ads_.Tick(eng.time().unscaledTime); });
  eng.AddFrameStartHook([this, &eng] { videoAds_.Tick(eng.time().unscaledTime); });
  eng.AddFrameStartHook([this, &eng] {
    if (camera_) camera_->BeginFrame(eng.time().time);
  });
  printer_ = std::make_unique<EventPrinter>(eng, out_);
  tickets_ = std::make_unique<TicketPrinter>(eng, out_);
  // As the game's run: the past draws before the first frame, then the feed (when
  // there is one) checked against them.
  LoadDrawHistory(*resources_, services_.dataDir, DrawHistory::Shared());
  if (!resultsUrl_.empty()) {
    results_ =
        std::make_unique<ResultsUpdater>(http_.get(), DrawHistory::Shared(), services_.dataDir);
    results_->onReport = [this](const std::string& line) { out_ << line << "\n"; };
    results_->SetUrl(resultsUrl_);
    eng.AddFrameStartHook([this, &eng] { results_->Tick(eng.time().unscaledTime); });
  }
  RegisterScenes(eng);
  eng.LoadSceneNow(scene);
}

std::string GameHarness::storePath() const {
  return (fs::path(dir_.path()) / "prefs.sqlite3").string();
}

void GameHarness::ReopenStore(const SqliteStoreOptions& options) {
  store_.reset();
  store_ = SqliteStore::Open(storePath(), options);
  services_.store = store_.get();
}

void GameHarness::RefuseWrites(StoreFailure failure) {
  store_.reset();
  store_ = OpenRefusingStore(storePath(), failure, lock_);
  services_.store = store_.get();
}

void GameHarness::RestoreStore() {
  // Closing the second connection ends its transaction and with it the lock; only then can the new
  // store write.
  lock_.reset();
  ReopenStore({});
}

void GameHarness::Quit() { engine().DeliverQuit(); }

void GameHarness::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    // One frame is 16666 µs (the fraction is cut), so 60 steps move the device clock 999960 µs, 40
    // short of a second.
    device_.utcMicros += static_cast<int64_t>(1e6 / 60.0);
    engine().RunFrame(kFrameSeconds);
  }
}

void GameHarness::StepFrame(double frameSeconds) {
  device_.utcMicros += static_cast<int64_t>(frameSeconds * 1e6);
  engine().RunFrame(frameSeconds);
}

void GameHarness::Advance(double gameSeconds) {
  // A sum of sixtieths can end a hair under the wanted time; the 1e-9 keeps that from costing one
  // more frame. Game time has to be running, or the loop does not end.
  const double end = engine().time().time + gameSeconds - 1e-9;
  while (engine().time().time < end) Step();
}

bool GameHarness::StepUntil(const std::function<bool()>& predicate, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (predicate()) return true;
    Step();
  }
  return predicate();
}

bool GameHarness::Press(const std::string& objectName) {
  std::string why;
  if (TouchInput::Press(engine(), objectName, &why)) return true;
  std::cerr << "press " << objectName << ": " << why << "\n";
  return false;
}

bool GameHarness::ToMenu() {
  // At most 300 frames, five seconds. A missing object counts as inactive, so without the logo the
  // wait ends at once.
  if (!StepUntil([this] { return !IsActive("StartUpUI"); }, 60 * 5)) return false;
  if (IsActive("IntroPanel") && !Press("IntroEnterButton")) return false;
  Step();
  return IsActive("MainPanel");
}

Object* GameHarness::Find(const std::string& objectName) const {
  return engine().FindIncludingInactive(objectName);
}

bool GameHarness::IsActive(const std::string& objectName) const {
  const Object* o = Find(objectName);
  return o && o->activeInHierarchy();
}

std::string GameHarness::TextOf(const std::string& objectName) const {
  const Object* o = Find(objectName);
  const Text* t = o ? o->GetComponent<Text>() : nullptr;
  // A missing object or one without a Text also gives an empty string, so an empty result does not
  // prove that the label exists.
  return t ? t->text() : std::string();
}

std::vector<std::string> GameHarness::OutputLines(const std::string& prefix) const {
  std::vector<std::string> lines;
  std::istringstream in(out_.str());
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  return lines;
}

}  // namespace brim::test
