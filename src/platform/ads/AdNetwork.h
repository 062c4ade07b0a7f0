// A simulated mobile ad network. There is no ad network on a desktop; this one
// behaves like a client library: ads are created for an ad unit, load after a delay
// (or fail to, when told to), are shown as a full-screen house ad that the player
// closes, and report every event on the main thread from Tick(). Its settings let
// tests script every path.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brim {

struct AdNetworkSettings {
  double loadDelaySeconds = 1.0;   // = 1 // real seconds from Load() to the loaded event
  bool failLoads = false;          // = false // every load ends with a failed-to-load event
  double autoCloseSeconds = -1.0;  // = -1 // a shown ad closes itself after this; < 0: the player closes it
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
class InterstitialAd {
 public:
  const std::string& adUnit() const { return adUnit_; }
  bool IsLoaded() const { return loaded_ && !destroyed_; }
  bool showing() const { return showing_; }
  bool destroyed() const { return destroyed_; }
  void Load();
  // Shows the ad if it has loaded; otherwise nothing happens.
  void Show();
  // The player closes the ad on screen; the closed event follows on the next Tick.
  void Close();
  void Destroy();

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

  // Delivers the events that are due at the given real time (seconds); call once per
  // frame on the main thread.
  void Tick(double nowSeconds);

  // The ad on screen, if any (the window draws it; the player closes it).
  InterstitialAd* Showing() const;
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
  std::vector<Pending> pending_;
  std::vector<std::string> requests_;
  std::map<std::string, int> requestCounts_;  // every request made, by its text
};

}  // namespace brim
