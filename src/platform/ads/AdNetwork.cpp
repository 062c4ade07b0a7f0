#include "platform/ads/AdNetwork.h"

#include <algorithm>

#include "platform/Log.h"

namespace brim {

void BannerView::Load() {
  if (destroyed_) return;
  network_->Record("load banner " + adUnit_);
  AdNetwork::Pending p{network_->now_ + network_->settings.loadDelaySeconds, {},
                       network_->Find(this), AdNetwork::Pending::Kind::Loaded};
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
  network_->Enqueue({network_->now_ + network_->settings.loadDelaySeconds, network_->Find(this), {},
                     AdNetwork::Pending::Kind::Loaded});
}

void InterstitialAd::Show() {
  network_->Record("show interstitial " + adUnit_);
  if (!IsLoaded() || showing_ || network_->Showing()) return;
  showing_ = true;
  loaded_ = false;  // an interstitial is shown once
  shownAt_ = network_->now_;
  const auto handlers = onOpening;
  for (const auto& fn : handlers) fn();
}

void InterstitialAd::Close() {
  if (!showing_) return;
  network_->Record("close interstitial " + adUnit_);
  network_->Enqueue({network_->now_, network_->Find(this), {}, AdNetwork::Pending::Kind::Closed});
}

void InterstitialAd::Destroy() {
  destroyed_ = true;
  loaded_ = false;
  network_->Record("destroy interstitial " + adUnit_);
}

void AdNetwork::Initialize(const std::string& appId) {
  appId_ = appId;
  initialized_ = true;
  Record("initialize " + appId);
}

std::shared_ptr<BannerView> AdNetwork::CreateBanner(const std::string& adUnit, AdPosition position) {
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

InterstitialAd* AdNetwork::Showing() const {
  for (const auto& w : interstitials_)
    if (auto s = w.lock(); s && s->showing_) return s.get();
  return nullptr;
}

void AdNetwork::Record(const std::string& request) {
  // The oldest half goes once twice the window is held (as the audio recorder does).
  if (requests_.size() >= 2 * kKeptRequests)
    requests_.erase(requests_.begin(), requests_.begin() + static_cast<std::ptrdiff_t>(requests_.size() - kKeptRequests));
  requests_.push_back(request);
  ++requestCounts_[request];
}

void AdNetwork::Enqueue(Pending p) { pending_.push_back(std::move(p)); }

int AdNetwork::CountRequests(const std::string& prefix) const {
  int n = 0;
  for (auto it = requestCounts_.lower_bound(prefix); it != requestCounts_.end() && it->first.rfind(prefix, 0) == 0; ++it)
    n += it->second;
  return n;
}

void AdNetwork::Tick(double nowSeconds) {
  now_ = nowSeconds;
  // Self-closing house ads (the headless run has nobody to press close).
  if (settings.autoCloseSeconds >= 0.0)
    if (InterstitialAd* s = Showing(); s && now_ - s->shownAt_ >= settings.autoCloseSeconds) s->Close();

  std::vector<Pending> due;
  auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                     [&](const Pending& p) { return p.due > now_; });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
  pending_.erase(split, pending_.end());
  interstitials_.erase(std::remove_if(interstitials_.begin(), interstitials_.end(),
                                      [](const auto& w) { return w.expired(); }),
                       interstitials_.end());

  for (Pending& p : due) {
    if (auto banner = p.banner.lock()) {
      if (!banner->destroyed_ && !settings.failLoads) banner->loaded_ = true;
      continue;
    }
    auto ad = p.ad.lock();
    if (!ad || ad->destroyed_) continue;
    if (p.kind == Pending::Kind::Loaded) {
      ad->loading_ = false;
      if (settings.failLoads) {
        const auto handlers = ad->onFailedToLoad;
        for (const auto& fn : handlers) fn("no fill");
      } else {
        ad->loaded_ = true;
        const auto handlers = ad->onLoaded;
        for (const auto& fn : handlers) fn();
      }
    } else {
      ad->showing_ = false;
      const auto handlers = ad->onClosed;
      for (const auto& fn : handlers) fn();
    }
  }
}

}  // namespace brim
