/*
 * Spreads ad requests over the configured networks by random draw and keeps a reward button
 * running. The three full-screen requests all go through Choose, while banners have their own
 * draw. In both, index 0 stands for MobileAdsManager and index 1 for VideoAdsManager, each looked
 * up through its static instance at the time of the request. The button's own logic lives in the
 * reward_button functions, which Start and Update call only on a registered manager.
 */
#include "services/AdsManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Services.h"
#include "services/MobileAdsManager.h"
#include "services/RewardButton.h"
#include "services/VideoAdsManager.h"

namespace brim {

void AdsManager::Awake() {
  // The callback gets the live manager and passes it this one's button setup through Adopt.
  RegisterOrHandOver(*this, [this](AdsManager& live) { reward_button::Adopt(live, *this); });
}

void AdsManager::Start() {
  if (!registered_) return;
  rewardButtonAvailable = true;
  reward_button::Show(*this);
}

void AdsManager::Update() {
  if (registered_) reward_button::Frame(*this);
}

// A widget reference added to this class needs its own line here, or a clone keeps the unmapped
// one.
void AdsManager::RemapReferences(const CloneMap& map) {
  rewardButton = map.Map(rewardButton);
  rewardButtonCoolDownImg = map.Map(rewardButtonCoolDownImg);
  rewardButtonCountText = map.Map(rewardButtonCountText);
  rewardButtonCoolDownRing = map.Map(rewardButtonCoolDownRing);
}

void AdsManager::RewardButtonCoolDown() { reward_button::CoolDown(*this); }

void AdsManager::AdsManagerShowScreenVideo() { Choose(Kind::ScreenVideo); }
void AdsManager::AdsManagerShowScreenStill() { Choose(Kind::ScreenStill); }
void AdsManager::AdsManagerShowRewardVideo() { Choose(Kind::RewardVideo); }

void AdsManager::Choose(Kind kind) {
  // Only the number of entries matters: it sets the range of the draw, and the names are not read.
  const int n = static_cast<int>(adsAPIname.size());
  // With fewer than two networks configured the redraw below could never end while the
  // first network has no rewarded ad: such a request is refused.
  if (n < 2) {
    Log::Error("AdsManager: adsAPIname has " + std::to_string(n) +
               " entries, at least 2 are needed; no ad shown");
    return;
  }
  // Indexed by the value of Kind, so the order here must follow the enum's.
  static constexpr const char* kKind[] = {"screen video", "screen still", "reward video"};
  const char* what = kKind[static_cast<int>(kind)];
  MobileAdsManager* first = MobileAdsManager::instance.Get();
  VideoAdsManager* second = VideoAdsManager::instance.Get();
  Random& random = engine().services().random;
  // Only an unavailable first network draws again. With three entries, 0 is then redrawn until 1
  // or 2 comes up, and either of those ends the request.
  for (;;) {
    const int r = random.Range(0, n);
    if (r == 0) {
      // The test is the first network's rewarded ad, for every kind of request.
      if (!first || !first->mobileAdsAvailable) continue;
      Log::Info(std::string("AdsManager: first network, ") + what);
      if (kind == Kind::ScreenVideo) first->ShowInterstitialAd();
      if (kind == Kind::ScreenStill) first->ShowInterstitialStillAd();
      if (kind == Kind::RewardVideo) first->ShowRewardedAd();
      return;
    }
    if (r == 1) {
      Log::Info(std::string("AdsManager: second network, ") + what);
      if (!second) return;
      // Video and still screen requests share one call on this network.
      if (kind == Kind::RewardVideo)
        second->ShowVideoAdsReward();
      else
        second->ShowVideoAdsVideo();
      return;
    }
    Log::Info(std::string("AdsManager: network ") + std::to_string(r) + " has no ads; no " + what +
              " shown");
    return;
  }
}

void AdsManager::AdsManagerShowBanner() {
  const int n = static_cast<int>(adsAPIname.size());
  // One entry is enough here, unlike in Choose, because nothing is redrawn.
  if (n < 1) {
    Log::Error("AdsManager: adsAPIname is empty; no banner shown");
    return;
  }
  const int r = engine().services().random.Range(0, n);
  MobileAdsManager* first = MobileAdsManager::instance.Get();
  VideoAdsManager* second = VideoAdsManager::instance.Get();
  // The other network's banner is hidden first, so the two don't show together. A draw of 2 or
  // more leaves the current banner as it is.
  if (r == 1) {
    Log::Info("AdsManager: second network, banner");
    if (first) first->HideBanner();
    if (second) second->ShowVideoAdsBanner();
  } else if (r == 0) {
    Log::Info("AdsManager: first network, banner");
    if (first) first->ShowBanner();
    if (second) second->HideVideoAdsBanner();
  }
}

void AdsManager::AdsManagerHideBanner() {
  // Both are told to hide, since which network drew the last banner is not recorded.
  if (MobileAdsManager* first = MobileAdsManager::instance.Get()) first->HideBanner();
  if (VideoAdsManager* second = VideoAdsManager::instance.Get()) second->HideVideoAdsBanner();
  Log::Info("all banner hide");
}

}  // namespace brim
