/*
 * Simulates banners, interstitials and rewarded ads on a clock that moves only in AdNetwork::Tick.
 * Banners and interstitials put their loads in the network's pending queue, while a rewarded ad
 * keeps its own deadlines, which Tick polls. The network holds its ads weakly, so an ad lives as
 * long as its users hold it, and each ad points back to the network, which must outlive it.
 * Handler lists are copied before they are called, so a handler may change the list it came from.
 */
#include "platform/ads/AdNetwork.h"

#include <algorithm>

#include "platform/Log.h"

namespace brim {

void BannerView::Load() {
  if (destroyed_) return;
  network_->Record("load banner " + adUnit_);
  // Find turns this into a weak reference, so a banner released before its load is due is passed
  // over in Tick.
  AdNetwork::Pending p{network_->now_ + network_->settings.loadDelaySeconds,
                       {},
                       network_->Find(this),
                       AdNetwork::Pending::Kind::Loaded};
  network_->Enqueue(p);
}

void BannerView::Destroy() {
  destroyed_ = true;
  visible_ = false;
  network_->Record("destroy banner " + adUnit_);
}

void InterstitialAd::Load() {
  if (destroyed_) return;
  network_->Record("load interstitial " + adUnit_);
  loading_ = true;
  network_->Enqueue({network_->now_ + network_->settings.loadDelaySeconds,
                     network_->Find(this),
                     {},
                     AdNetwork::Pending::Kind::Loaded});
}

void InterstitialAd::Show() {
  network_->Record("show interstitial " + adUnit_);
  // OnScreen covers both full-screen kinds, so an interstitial is refused while a rewarded ad
  // plays. A refused show leaves the ad loaded.
  if (!IsLoaded() || showing_ || network_->OnScreen()) return;
  showing_ = true;
  loaded_ = false;  // an interstitial is shown once
  shownAt_ = network_->now_;
  houseAd_ = network_->random_.Range(0, 1 << 16);
  const auto handlers = onOpening;
  for (const auto& fn : handlers) fn();
}

void InterstitialAd::Close() {
  if (!showing_) return;
  network_->Record("close interstitial " + adUnit_);
  // showing_ stays true until Tick delivers the event, so no other full-screen ad can open between
  // the close and onClosed.
  network_->Enqueue({network_->now_, network_->Find(this), {}, AdNetwork::Pending::Kind::Closed});
}

void InterstitialAd::Destroy() {
  // Tick checks this flag, so a load still in the queue ends without a handler call.
  destroyed_ = true;
  loaded_ = false;
  network_->Record("destroy interstitial " + adUnit_);
}

void AdNetwork::Initialize(const std::string& appId) {
  appId_ = appId;
  initialized_ = true;
  Record("initialize " + appId);
}

std::shared_ptr<BannerView> AdNetwork::CreateBanner(const std::string& adUnit,
                                                    AdPosition position) {
  std::shared_ptr<BannerView> b(new BannerView(*this, adUnit, position));
  banners_.push_back(b);
  Record("create banner " + adUnit);
  return b;
}

std::shared_ptr<InterstitialAd> AdNetwork::CreateInterstitial(const std::string& adUnit) {
  std::shared_ptr<InterstitialAd> ad(new InterstitialAd(*this, adUnit));
  interstitials_.push_back(ad);
  Record("create interstitial " + adUnit);
  return ad;
}

std::shared_ptr<RewardedAd> AdNetwork::CreateRewardedAd(const std::string& adUnit) {
  std::shared_ptr<RewardedAd> ad(new RewardedAd(*this, adUnit));
  rewarded_.push_back(ad);
  Record("create rewarded " + adUnit);
  return ad;
}

void RewardedAd::Load() {
  network_->Record("load rewarded " + adUnit_);
  loaded_ = false;
  // There is one deadline per ad, not a queue entry: loading again before it is reached starts the
  // delay afresh, and an ad already loaded is given up.
  loadDue_ = network_->now_ + network_->settings.loadDelaySeconds;
}

void RewardedAd::Show() {
  network_->Record("show rewarded " + adUnit_);
  if (!loaded_ || showing_ || network_->OnScreen()) return;
  loaded_ = false;  // a rewarded ad is shown once
  // A failed show has already used up the ad, so it needs a new Load. onOpening is not called;
  // Tick reports the failure.
  if (network_->random_.Value() < network_->settings.showFailRate) {
    failShowDue_ = true;
    return;
  }
  showing_ = true;
  rewarded_ = false;
  clock_ = {network_->now_, network_->settings.adSeconds};
  houseAd_ = network_->random_.Range(0, 1 << 16);
  const auto handlers = onOpening;
  for (const auto& fn : handlers) fn();
}

// Measured at the last Tick: an ad of 5 seconds shown at 12 has 3.5 left at 13.5 and 0 from 17 on.
double RewardedAd::SecondsLeft() const { return clock_.Left(network_->now_); }

bool RewardedAd::CanSkip() const {
  // With a length of 5 and skipAfterSeconds 3, a skippable ad shown at 10 can be skipped from 13
  // until just before 15.
  return showing_ && clock_.Skippable(network_->settings, network_->now_);
}

void RewardedAd::Close() {
  if (!showing_) return;
  // A closed handler may replace this ad with a fresh one: keep it alive to the end.
  std::shared_ptr<RewardedAd> keep;
  for (const auto& w : network_->rewarded_)
    if (auto s = w.lock(); s.get() == this) keep = s;
  // rewarded_ tells the two endings apart: it is set once the reward has been reported, so an
  // earlier close is recorded as "give up".
  network_->Record(std::string(rewarded_ ? "close" : "give up") + " rewarded " + adUnit_);
  // Cleared before the handlers run, so that an onClosed handler can show another ad at once.
  // Unlike an interstitial, this ad reports its close inside the call.
  showing_ = false;
  const auto handlers = onClosed;
  for (const auto& fn : handlers) fn();
}

// The end of the ad: the reward is reported once, while the ad is still on screen.
void RewardedAd::Finish() {
  // Tick comes here on each frame after the end while the ad stays up. The flag is set before the
  // handlers, so a handler that closes the ad gets "close" recorded.
  if (rewarded_) return;
  rewarded_ = true;
  const auto handlers = onUserEarnedReward;
  for (const auto& fn : handlers) fn("coins", network_->settings.rewardAmount);
}

void RewardedAd::Tick() {
  const AdNetworkSettings& s = network_->settings;
  const double now = network_->now_;
  if (loadDue_ >= 0.0 && now >= loadDue_) {
    // Reset before the handlers, so that a handler calling Load sets a new deadline that is not
    // wiped afterwards.
    loadDue_ = -1.0;
    if (s.failLoads || network_->random_.Value() >= s.fillRate) {
      const auto handlers = onFailedToLoad;
      for (const auto& fn : handlers) fn("no fill");
    } else {
      loaded_ = true;
      const auto handlers = onLoaded;
      for (const auto& fn : handlers) fn();
    }
  }
  // Comes after the load step, so a show made from an onLoaded handler that fails is reported in
  // this same pass.
  if (failShowDue_) {
    failShowDue_ = false;
    const auto handlers = onFailedToShow;
    for (const auto& fn : handlers) fn("the ad could not be shown");
  }
  if (!showing_) return;
  // Here autoCloseSeconds is only a switch; the moment of closing comes from the ad's clock.
  const bool nobodyThere = s.autoCloseSeconds >= 0.0;
  // A skip closes the ad without a reward. If one long frame jumps from before the skip time to
  // past the end, CanSkip is false and the ad finishes with its reward.
  if (nobodyThere && s.autoSkip && CanSkip()) {
    Skip();
    return;
  }
  if (clock_.Ended(now)) {
    Finish();
    if (nobodyThere) Close();
  }
}

// Gives the owning pointer behind a raw one, for use in a queue entry. Expired entries lock to
// null and so do not match a live ad.
std::shared_ptr<InterstitialAd> AdNetwork::Find(const InterstitialAd* ad) const {
  for (const auto& w : interstitials_)
    if (auto s = w.lock(); s.get() == ad) return s;
  return nullptr;
}

std::shared_ptr<BannerView> AdNetwork::Find(const BannerView* banner) const {
  for (const auto& w : banners_)
    if (auto s = w.lock(); s.get() == banner) return s;
  return nullptr;
}

// The raw pointer is good only while someone else still owns the ad.
InterstitialAd* AdNetwork::Showing() const {
  for (const auto& w : interstitials_)
    if (auto s = w.lock(); s && s->showing_) return s.get();
  return nullptr;
}

const BannerView* AdNetwork::ShownBanner() const {
  for (const auto& w : banners_)
    if (auto b = w.lock(); b && b->loaded_ && b->visible_ && !b->destroyed_) return b.get();
  return nullptr;
}

ScreenAd* AdNetwork::OnScreen() const {
  if (InterstitialAd* s = Showing()) return s;
  for (const auto& w : rewarded_)
    if (auto s = w.lock(); s && s->showing_) return s.get();
  return nullptr;
}

// The 513th request finds 512 held, drops 256 and leaves 257. The counts by text are not trimmed,
// so CountRequests still covers dropped requests.
void AdNetwork::Record(const std::string& request) {
  // The oldest half goes once twice the window is held (as the audio recorder does).
  if (requests_.size() >= 2 * kKeptRequests)
    requests_.erase(requests_.begin(), requests_.begin() + static_cast<std::ptrdiff_t>(
                                                               requests_.size() - kKeptRequests));
  requests_.push_back(request);
  ++requestCounts_[request];
}

void AdNetwork::Enqueue(Pending p) { pending_.push_back(std::move(p)); }

int AdNetwork::CountRequests(const std::string& prefix) const {
  int n = 0;
  // The map is sorted, so keys sharing a prefix are adjacent and the loop stops at the first that
  // differs. "load" adds up banner, interstitial and rewarded loads; an empty prefix adds up
  // everything.
  for (auto it = requestCounts_.lower_bound(prefix);
       it != requestCounts_.end() && it->first.rfind(prefix, 0) == 0; ++it)
    n += it->second;
  return n;
}

void AdNetwork::Tick(double nowSeconds) {
  now_ = nowSeconds;
  // Self-closing house ads (the headless run has nobody to press close).
  if (settings.autoCloseSeconds >= 0.0)
    if (InterstitialAd* s = Showing(); s && now_ - s->shownAt_ >= settings.autoCloseSeconds)
      s->Close();

  // Due entries leave the queue before handlers run, because a handler may enqueue more; those
  // wait for the next Tick even with no delay. The self-close above comes first so that its event
  // goes out in this Tick. At time 2, entries due at 3, 1 and 2 leave 3 queued and deliver 1, then
  // 2, in request order.
  std::vector<Pending> due;
  auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                     [&](const Pending& p) { return p.due > now_; });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
  pending_.erase(split, pending_.end());
  interstitials_.erase(std::remove_if(interstitials_.begin(), interstitials_.end(),
                                      [](const auto& w) { return w.expired(); }),
                       interstitials_.end());

  rewarded_.erase(
      std::remove_if(rewarded_.begin(), rewarded_.end(), [](const auto& w) { return w.expired(); }),
      rewarded_.end());
  // Iterates over a copy, since a handler may create a rewarded ad and make rewarded_ reallocate.
  // The new ad is first ticked next frame.
  for (const auto& w : std::vector<std::weak_ptr<RewardedAd>>(rewarded_))
    if (auto ad = w.lock()) ad->Tick();

  for (Pending& p : due) {
    if (auto banner = p.banner.lock()) {
      // Banners have no load events; the result shows only in loaded_.
      if (!banner->destroyed_ && !settings.failLoads && random_.Value() < settings.fillRate)
        banner->loaded_ = true;
      continue;
    }
    // The lock keeps the ad alive through its handlers, even if one of them drops the last outside
    // reference.
    auto ad = p.ad.lock();
    if (!ad || ad->destroyed_) continue;
    if (p.kind == Pending::Kind::Loaded) {
      ad->loading_ = false;
      if (settings.failLoads || random_.Value() >= settings.fillRate) {
        const auto handlers = ad->onFailedToLoad;
        for (const auto& fn : handlers) fn("no fill");
      } else {
        ad->loaded_ = true;
        const auto handlers = ad->onLoaded;
        for (const auto& fn : handlers) fn();
      }
    } else {
      // Cleared first, so that an onClosed handler may show the next ad.
      ad->showing_ = false;
      const auto handlers = ad->onClosed;
      for (const auto& fn : handlers) fn();
    }
  }
}

}  // namespace brim
