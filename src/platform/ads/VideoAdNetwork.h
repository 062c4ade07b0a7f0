// The simulated second ad network (a video ads SDK): placements by name. Once
// initialised it loads every placement after loadDelaySeconds (each load
// fills with the settings' fill rate, and a placement that did not fill tries again
// after the same delay); a placement is loaded again after every showing. A shown
// placement plays as a full-screen house ad and reports one result to its handler on
// the main thread, from Tick(): finished (closed after its end), skipped (skipped or
// closed before it) or failed (the settings' showFailRate).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Random.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/ScreenAd.h"

namespace brim {

enum class ShowResult { Failed, Skipped, Finished };

const char* ShowResultName(ShowResult result);

class VideoAdNetwork : public ScreenAd {
 public:
  explicit VideoAdNetwork(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  AdNetworkSettings settings;

  void Seed(int32_t seed) { random_.InitState(seed); }
  // The placements are the game's configuration at the network: each starts loading.
  void Initialize(const std::string& gameId, const std::vector<std::string>& placements);
  bool initialized() const { return initialized_; }
  const std::string& gameId() const { return gameId_; }

  // Whether the placement has an ad ready; asking about a placement for the first time
  // starts its loading.
  bool IsReady(const std::string& placement);
  // Shows a ready placement; the result goes to `handler`. Not ready: nothing happens.
  void Show(const std::string& placement, std::function<void(ShowResult)> handler);
  // Shows the banner of a ready placement at the top of the screen.
  void ShowBanner(const std::string& placement);
  void HideBanner();
  // The placement of the banner on screen; empty when none is.
  const std::string& bannerShowing() const { return banner_; }

  void Tick(double nowSeconds);

  // The video on screen, if any.
  ScreenAd* OnScreen() { return showing_.empty() ? nullptr : this; }
  const std::string& showingPlacement() const { return showing_; }
  int HouseAd() const override { return houseAd_; }
  double SecondsLeft() const override { return clock_.Left(now_); }
  bool CanSkip() const override { return !showing_.empty() && clock_.Skippable(settings, now_); }
  void Skip() override;
  void Close() override;

  // The latest requests, in order ("show rewardedVideo", "ready brimvaleBanner", ...).
  const std::vector<std::string>& requests() const { return requests_; }
  // Every request since the start that begins with `prefix`.
  int CountRequests(const std::string& prefix) const;

 private:
  struct Placement {
    bool ready = false;
    double loadDue = -1.0;  // < 0: no load under way
  };
  // Keeps the latest kKeptRequests only: a banner waiting for its placement asks every
  // half second for as long as the run lasts.
  static constexpr size_t kKeptRequests = 512;
  void Record(const std::string& request);
  void StartLoad(Placement& p) { p.loadDue = now_ + settings.loadDelaySeconds; }
  void End(ShowResult result);

  std::string name_;
  std::string gameId_;
  bool initialized_ = false;
  double now_ = 0.0;
  std::map<std::string, Placement> placements_;
  std::string showing_;
  std::function<void(ShowResult)> handler_;
  AdClock clock_;
  int houseAd_ = 0;
  std::string banner_;
  struct Result {
    std::function<void(ShowResult)> handler;
    ShowResult result;
  };
  std::vector<Result> results_;  // delivered with the next Tick
  std::vector<std::string> requests_;
  std::map<std::string, int> requestCounts_;  // every request made, by its text
  Random random_;
};

}  // namespace brim
