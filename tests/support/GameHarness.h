// The headless harness: boots the real scenes with a temporary SQLite store, a manual
// device clock, a seeded random generator and the simulated ad network, and drives
// them frame by frame as a player would.
#pragma once

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/EventPrinter.h"
#include "app/NotifyPrinter.h"
#include "app/TicketPrinter.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/VideoAdNetwork.h"
#include "platform/audio/AudioOutput.h"
#include "platform/camera/Camera.h"
#include "platform/device/Device.h"
#include "platform/net/Http.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/SqliteStore.h"
#include "services/ResultsUpdater.h"
#include "support/OtherConnection.h"
#include "support/StandIns.h"

namespace brim::test {

// A device whose clock, zone and language the test sets. The zone is a fixed offset
// unless useSystemZone is set (then TZ decides, daylight saving included).
class ManualDevice : public Device {
 public:
  int64_t utcMicros = 1767225600LL * 1000000;  // 2026-01-01 00:00:00 UTC
  int32_t fixedOffsetSeconds = 0;
  bool useSystemZone = false;
  std::string language = "en";
  std::vector<std::string> openedUrls;
  bool openUrlFails = false;  // OpenURL records the address and reports failure

  int64_t NowUtcMicros() const override { return utcMicros; }
  int32_t UtcOffsetSeconds(int64_t unixSeconds) const override {
    return useSystemZone ? SystemUtcOffsetSeconds(unixSeconds) : fixedOffsetSeconds;
  }
  std::string Language() const override { return language; }
  bool OpenURL(const std::string& url) override {
    openedUrls.push_back(url);
    return !openUrlFails;
  }
};

// A temporary folder removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  // Writes a file under the folder (creating subfolders) and gives its path.
  std::string Write(const std::string& relative, const std::string& content) const;

 private:
  std::string path_;
};

// The shipped config/main2.toml, whole.
std::string ShippedConfig();
// The shipped config/main2.toml with the line of each setting `key = …` replaced by
// `key = value` (a test's own, perhaps broken, settings); empty if a key is not there.
std::string ShippedConfigWith(const std::vector<std::pair<std::string, std::string>>& settings);

class GameHarness {
 public:
  GameHarness();
  ~GameHarness();

  // Extra resource root searched before the packaged assets (a test's own tables).
  void SetAssetsOverride(const std::string& dir);
  // The only resource root (no packaged assets at all).
  void ReplaceAssets(const std::string& dir);
  // The device's cameras from the next Boot on (null: a device without a camera); the
  // harness hands their frames over at every frame start, as the game does.
  void SetCamera(std::unique_ptr<DeviceCamera> camera);
  DeviceCamera* camera() const { return camera_.get(); }
  // Builds a fresh engine on the same store and device (a new run of the app) and
  // loads the scene; its Awake calls have run, its Start calls run with the first frame.
  void Boot(const std::string& scene = "main2");
  // Opens the run's store file again with other options (read-only, a size limit); the
  // running scene goes on with the new connection.
  void ReopenStore(const SqliteStoreOptions& options);
  std::string storePath() const;
  // From now on the store refuses writes as `failure` says (RestoreStore ends it).
  void RefuseWrites(StoreFailure failure);
  void RestoreStore();
  // Ends the run as a player quitting would.
  void Quit();
  // From the next Boot on, the run fetches the results feed from `url` as the game does
  // (its report lines go to Output()); the rounds are kept in the run's data dir.
  void UseResultsFeed(const std::string& url);
  // Waits (wall time) for a fetch in flight and takes its outcome, as a headless run's
  // end does; the frames after it see the merged rounds.
  void FinishResults(double seconds = 15.0);
  std::string dataDir() const { return dir_.path(); }

  void Step(int frames = 1);
  // One frame of `frameSeconds` (a slower or faster device than 60 frames a second).
  void StepFrame(double frameSeconds);
  // Steps frames until this many seconds of game time have passed.
  void Advance(double gameSeconds);
  // Checks before each step and once after the last; true when the predicate held.
  bool StepUntil(const std::function<bool()>& predicate, int maxFrames);

  // Presses the button as a touch on its middle would: false (the reason on stderr)
  // when it is hidden, not interactable, or covered by something that takes the touch.
  bool Press(const std::string& objectName);
  // From a fresh boot to the main menu as a player gets there: waits out the start-up
  // logo (when it shows) and touches the intro. False when the menu is not reached.
  bool ToMenu();
  std::string TextOf(const std::string& objectName) const;
  Object* Find(const std::string& objectName) const;
  bool IsActive(const std::string& objectName) const;
  void HoldKey(const std::string& key, bool held) { engine().input().SetKeyHeld(key, held); }

  Engine& engine() const { return *engine_; }
  Services& services() { return services_; }
  SqliteStore& store() { return *store_; }
  ManualDevice& device() { return device_; }
  AdNetwork& ads() { return ads_; }
  // What the notification service has pending (scheduling and cancels also print).
  RecordingNotifications& notifications() { return notifications_; }
  // The run's temporary cache folder.
  std::string cacheDir() const { return services_.cacheDir; }
  VideoAdNetwork& videoAds() { return videoAds_; }
  PhysicsWorld& physics() { return *physics_; }
  // Every effect played in the run, with its game time and whether it was muted.
  RecordingAudio& audio() { return audio_; }
  LogCapture& log() { return log_; }
  // The lines a person would see ("toast: …", "balance: …").
  std::string Output() const { return out_.str(); }
  std::vector<std::string> OutputLines(const std::string& prefix) const;
  void ClearOutput() { out_.str(""); }

  static constexpr double kFrameSeconds = 1.0 / 60.0;

 private:
  TempDir dir_;
  LogCapture log_;
  std::unique_ptr<SqliteStore> store_;
  std::unique_ptr<OtherConnection> lock_;  // holds the store locked while set
  ManualDevice device_;
  std::vector<std::string> roots_;
  std::unique_ptr<Resources> resources_;
  AdNetwork ads_{"first network"};
  VideoAdNetwork videoAds_{"second network"};
  RecordingAudio audio_;
  std::ostringstream out_;
  RecordingNotifications notifications_;
  NotifyPrinter notifyPrinter_{out_, &notifications_};
  Services services_;
  std::unique_ptr<DeviceCamera> camera_;   // outlives every engine and its camera textures
  std::unique_ptr<PhysicsWorld> physics_;  // a fresh world for every run, outliving its engine
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<EventPrinter> printer_;
  std::unique_ptr<TicketPrinter> tickets_;
  std::string resultsUrl_;
  std::unique_ptr<HttpClient> http_;
  std::unique_ptr<ResultsUpdater> results_;
};

}  // namespace brim::test
