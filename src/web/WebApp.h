// The game in a web page: the services of a run built on the browser's backends, the
// engine and the frame the page calls once per animation frame. main() (WebMain.cpp)
// makes the one WebApp of the page; the page's hooks (WebHooks.cpp) read it.
//
// One frame: the page's size → the canvas's events (touch = pointer) → the engine's
// frame (the real frame delta, at most kLongestFrameSeconds, times ?speed=) → the world
// and the UI → requested captures. The browser shows the frame when the callback returns.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/VideoAdNetwork.h"
#include "platform/browser/BrowserAudio.h"
#include "platform/browser/BrowserCamera.h"
#include "platform/browser/BrowserDevice.h"
#include "platform/browser/BrowserHttp.h"
#include "platform/browser/BrowserNotifications.h"
#include "platform/browser/BrowserShareSheet.h"
#include "platform/browser/BrowserStore.h"
#include "platform/browser/BrowserWindow.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/FrameCapture.h"
#include "platform/render/FrameRenderer.h"
#include "platform/ui/TouchInput.h"
#include "services/ResultsUpdater.h"

namespace brim {

// What the page's address may set: ?seed=N&lang=ko&speed=F&now=YYYY-MM-DDTHH:MM:SS, and
// ?results=URL (a results feed on this machine, for tests; "none": no fetching).
struct PageOptions {
  bool seeded = false;
  int32_t seed = 0;
  std::string lang;    // empty: the browser's language
  std::string now;     // the device clock starts at this local time; empty: the real time
  double speed = 1.0;  // = 1 // game time per real time on top of the game's own time scale (1 … 8)
  std::string results;  // empty: the feed of config/main2.toml
};

class WebApp : public ScreenCapture {
 public:
  static constexpr double kLongestFrameSeconds = 0.25;  // a stalled tab counts as this much
  static constexpr const char* kStoreFolder = "/data";

  explicit WebApp(PageOptions options) : options_(std::move(options)) {}

  // Builds the run once the store's folder has been loaded. False, with the reason in
  // the log and a line for the player in failure(), when the page cannot run the game.
  bool Start();
  const std::string& failure() const { return failure_; }
  void Frame(double nowMs);
  // The page is being left for good: the quit is delivered (the last play time stored).
  void Leave();

  void RequestCapture(std::function<void(const RgbImage&)> done) override;

  Engine& engine() { return *engine_; }
  BrowserWindow& window() { return *window_; }
  int64_t frames() const { return frames_; }
  // Main-thread time per frame, summed since the last TakeTimes: the engine's frame
  // (input, physics, logic) and issuing the drawing (the GPU's own work not included).
  struct Times {
    int64_t frames = 0;
    double simulationMs = 0.0;
    double renderingMs = 0.0;
  };
  Times TakeTimes() {
    const Times t = times_;
    times_ = Times{};
    return t;
  }
  const BrowserAudio& audio() const { return *audio_; }
  // The results feed's last report line ("results: …"); empty before the first.
  const std::string& lastResultsLine() const { return lastResultsLine_; }

 private:
  void HandleEvents();

  PageOptions options_;
  std::string failure_;
  std::unique_ptr<BrowserWindow> window_;
  std::unique_ptr<FrameRenderer> renderer_;
  std::unique_ptr<BrowserStore> store_;
  std::unique_ptr<BrowserDevice> device_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<AdNetwork> ads_;
  std::unique_ptr<VideoAdNetwork> videoAds_;
  std::unique_ptr<BrowserAudio> audio_;
  std::unique_ptr<BrowserCamera> camera_;
  std::unique_ptr<BrowserNotifications> notifications_;
  std::unique_ptr<BrowserShareSheet> share_;
  std::unique_ptr<BrowserHttp> http_;
  std::unique_ptr<ResultsUpdater> results_;
  std::string lastResultsLine_;
  Services services_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<TouchInput> touch_;
  std::vector<WindowEvent> events_;
  std::vector<std::function<void(const RgbImage&)>> captures_;
  double lastMs_ = -1.0;
  int64_t frames_ = 0;
  Times times_;
  bool left_ = false;
};

// The page's one app (null before main() has made it).
extern WebApp* theWebApp;

}  // namespace brim
