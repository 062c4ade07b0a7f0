// A simulated mobile ad network. There is no ad network on a desktop; this one
// behaves like a client library: ads are created for an ad unit, load after a delay
// (or fail to, when told to), are shown as a full-screen house ad that the player
// closes, and report every event on the main thread from Tick(). Its settings let
// tests script every path. The same settings drive the second network
// (VideoAdNetwork.h).
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Random.h"
#include "platform/ads/ScreenAd.h"

namespace brim {

struct AdNetworkSettings {
  double loadDelaySeconds = 1.0;   // = 1 // real seconds from Load() to the loaded event
  bool failLoads = false;          // = false // every load ends with a failed-to-load event
  double autoCloseSeconds = -1.0;  // = -1 // a shown ad closes itself after this; < 0: the player
                                   // closes it (an ad with a length then closes at its end instead)
  double fillRate = 1.0;           // = 1 // chance that a load succeeds, 0 .. 1
  double showFailRate = 0.0;       // = 0 // chance that showing a loaded ad fails, 0 .. 1
  double adSeconds = 5.0;          // = 5 // length of a rewarded ad or a video, in seconds
  bool skippable = false;          // = false // a video offers the skip button
  double skipAfterSeconds = 3.0;   // = 3 // ... this long after it started
  bool autoSkip = false;  // = false // with autoCloseSeconds >= 0: skipped as soon as allowed
  int rewardAmount = 10;  // = 10 // the amount the network reports with a reward
};

// The timing every full-screen ad of the simulations shares: started at a time, with a
// length, perhaps skippable.
struct AdClock {
  double shownAt = 0.0;
  double length = -1.0;  // < 0: no length (an interstitial)
  bool Ended(double now) const { return length >= 0.0 && now - shownAt >= length; }
  double Left(double now) const {
    return length < 0.0 ? -1.0 : std::max(0.0, length - (now - shownAt));
  }
  bool Skippable(const AdNetworkSettings& s, double now) const {
    return s.skippable && !Ended(now) && now - shownAt >= s.skipAfterSeconds;
  }
};

enum class AdPosition { Top, Bottom };

class AdNetwork;

class BannerView {
 public:
  const std::string& adUnit() const { return adUnit_; }
  AdPosition position() const { return position_; }
  bool loaded() const { return loaded_; }
  bool visible() const { return visible_; }
  void Load();
  void Show() { visible_ = true; }
  void Hide() { visible_ = false; }
  void Destroy();

 private:
  friend class AdNetwork;
  BannerView(AdNetwork& network, std::string adUnit, AdPosition position)
      : network_(&network), adUnit_(std::move(adUnit)), position_(position) {}
  AdNetwork* network_;
  std::string adUnit_;
  AdPosition position_;
  bool loaded_ = false;
  bool visible_ = false;
  bool destroyed_ = false;
};

// An interstitial (full-screen ad between screens).
class InterstitialAd : public ScreenAd {
 public:
  const std::string& adUnit() const { return adUnit_; }
  bool IsLoaded() const { return loaded_ && !destroyed_; }
  bool showing() const { return showing_; }
  bool destroyed() const { return destroyed_; }
  void Load();
  // Shows the ad if it has loaded; otherwise nothing happens.
  void Show();
  // The player closes the ad on screen; the closed event follows on the next Tick.
  void Close() override;
  void Destroy();

  int HouseAd() const override { return houseAd_; }
  double SecondsLeft() const override { return -1.0; }
  bool CanSkip() const override { return false; }
  void Skip() override { Close(); }

  std::vector<std::function<void()>> onLoaded;
  std::vector<std::function<void(const std::string& message)>> onFailedToLoad;
  std::vector<std::function<void()>> onOpening;
  std::vector<std::function<void()>> onClosed;

 private:
  friend class AdNetwork;
  InterstitialAd(AdNetwork& network, std::string adUnit)
      : network_(&network), adUnit_(std::move(adUnit)) {}
  AdNetwork* network_;
  std::string adUnit_;
  bool loading_ = false;
  bool loaded_ = false;
  bool showing_ = false;
  bool destroyed_ = false;
  double shownAt_ = 0.0;
  int houseAd_ = 0;
};

// A rewarded ad: shown, it plays for adSeconds; at its end the network reports the
// reward, and closing it (or, headless, its end) gives the closed event. Closed or
// skipped before the end it pays nothing.
class RewardedAd : public ScreenAd {
 public:
  const std::string& adUnit() const { return adUnit_; }
  bool IsLoaded() const { return loaded_; }
  bool showing() const { return showing_; }
  void Load();
  void Show();

  int HouseAd() const override { return houseAd_; }
  double SecondsLeft() const override;
  bool CanSkip() const override;
  void Skip() override { Close(); }
  void Close() override;

  std::vector<std::function<void()>> onLoaded;
  std::vector<std::function<void(const std::string& message)>> onFailedToLoad;
  std::vector<std::function<void()>> onOpening;
  std::vector<std::function<void(const std::string& message)>> onFailedToShow;
  std::vector<std::function<void(const std::string& type, double amount)>> onUserEarnedReward;
  std::vector<std::function<void()>> onClosed;

 private:
  friend class AdNetwork;
  RewardedAd(AdNetwork& network, std::string adUnit)
      : network_(&network), adUnit_(std::move(adUnit)) {}
  void Tick();
  void Finish();
  AdNetwork* network_;
  std::string adUnit_;
  double loadDue_ = -1.0;     // < 0: no load under way
  bool failShowDue_ = false;  // the failed-to-show event comes with the next Tick
  bool loaded_ = false;
  bool showing_ = false;
  bool rewarded_ = false;
  AdClock clock_;
  int houseAd_ = 0;
};

class AdNetwork {
 public:
  explicit AdNetwork(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  AdNetworkSettings settings;

  void Initialize(const std::string& appId);
  bool initialized() const { return initialized_; }
  const std::string& appId() const { return appId_; }

  std::shared_ptr<BannerView> CreateBanner(const std::string& adUnit, AdPosition position);
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnit);
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnit);

  // Seeds the network's own generator (fill rate, failed shows, house ad choice), so a
  // run with a seed repeats.
  void Seed(int32_t seed) { random_.InitState(seed); }

  // Delivers the events that are due at the given real time (seconds); call once per
  // frame on the main thread.
  void Tick(double nowSeconds);

  // The ad on screen, if any (the window draws it; the player closes it).
  InterstitialAd* Showing() const;
  // A loaded banner that is shown, if any.
  const BannerView* ShownBanner() const;
  // Any full-screen ad on screen (interstitial or rewarded), if any.
  ScreenAd* OnScreen() const;
  // The latest requests, in order ("load interstitial <unit>", "show banner <unit>",
  // ...): every one while there were fewer than kKeptRequests, at least the last
  // kKeptRequests after that, so a run of any length holds a bounded record.
  static constexpr size_t kKeptRequests = 256;
  const std::vector<std::string>& requests() const { return requests_; }
  // Every request since the start that begins with `prefix`.
  int CountRequests(const std::string& prefix) const;

 private:
  friend class BannerView;
  friend class InterstitialAd;
  friend class RewardedAd;
  struct Pending {
    double due;
    std::weak_ptr<InterstitialAd> ad;
    std::weak_ptr<BannerView> banner;
    enum class Kind { Loaded, Closed } kind;
  };
  void Record(const std::string& request);
  void Enqueue(Pending p);
  std::shared_ptr<InterstitialAd> Find(const InterstitialAd* ad) const;
  std::shared_ptr<BannerView> Find(const BannerView* banner) const;

  std::string name_;
  std::string appId_;
  bool initialized_ = false;
  double now_ = 0.0;
  std::vector<std::weak_ptr<InterstitialAd>> interstitials_;
  std::vector<std::weak_ptr<BannerView>> banners_;
  std::vector<std::weak_ptr<RewardedAd>> rewarded_;
  Random random_;
  std::vector<Pending> pending_;
  std::vector<std::string> requests_;
  std::map<std::string, int> requestCounts_;  // every request made, by its text
};

}  // namespace brim
