/*
 * Shows ads by placement and turns their results into points. The rewarded and interstitial calls
 * do nothing when the network is absent or the placement is not ready, while the banner call keeps
 * asking until it is. A result comes back through a callback to the registered instance, whose
 * handler logs it and, for an ad watched to its end, pays and shows a toast.
 */
#include "services/VideoAdsManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Services.h"
#include "platform/ads/VideoAdNetwork.h"
#include "services/AdsManager.h"
#include "state/DataManager.h"
#include "state/Overlay.h"

namespace brim {

void VideoAdsManager::Awake() { RegisterOrLeave(*this); }

void VideoAdsManager::Start() {
  // An instance that did not register must not initialise the network again.
  if (registered_) Initialize();
}

void VideoAdsManager::Initialize() {
  VideoAdNetwork* network = engine().services().videoAds;
  if (!network) {
    Log::Warning("no second ad network: its ads are off for this run");
    return;
  }
  network->Initialize(android_game_id, {rewarded_video_id, Interstitial_video_id, bannerPlacement});
}

void VideoAdsManager::ShowRewardedAd() {
  VideoAdNetwork* network = engine().services().videoAds;
  if (network && network->IsReady(rewarded_video_id))
    network->Show(rewarded_video_id, [](ShowResult r) {
      if (VideoAdsManager* m = instance.Get()) m->HandleShowResult(r);
    });
}

void VideoAdsManager::ShowInterstitialAd() {
  VideoAdNetwork* network = engine().services().videoAds;
  if (network && network->IsReady(Interstitial_video_id))
    network->Show(Interstitial_video_id, [](ShowResult r) {
      if (VideoAdsManager* m = instance.Get()) m->HandleVideoShowResult(r);
    });
}

void VideoAdsManager::ShowVideoAdsBanner() {
  // One waiting sequence at a time: a second call would leave the first running where
  // HideVideoAdsBanner could no longer stop it.
  StopSequence(bannerSequence_);
  bannerSequence_ = StartSequence(ShowVideoAdsBannerWhenReady());
}

Sequence VideoAdsManager::ShowVideoAdsBannerWhenReady() {
  for (;;) {
    VideoAdNetwork* network = engine().services().videoAds;
    if (network && network->IsReady(bannerPlacement)) {
      network->ShowBanner(bannerPlacement);
      bannerSequence_ = {};
      co_return;
    }
    // There is no limit on the tries: the loop ends by showing the banner or by being stopped. The
    // network is looked up afresh on each pass, so a missing one only costs another half second.
    co_await WaitSeconds{0.5f};
  }
}

void VideoAdsManager::HideVideoAdsBanner() {
  // Stopped before the banner is taken down; a sequence left waiting would show the banner after
  // it was meant to be hidden.
  StopSequence(bannerSequence_);
  bannerSequence_ = {};
  if (VideoAdNetwork* network = engine().services().videoAds) network->HideBanner();
}

namespace {

// The two results' common lines; true when the ad was watched to its end.
bool LogShowResult(ShowResult result) {
  // Only Finished returns true, and both handlers pay on true alone. A value outside the three
  // cases reaches the last return and pays nothing.
  switch (result) {
    case ShowResult::Failed:
      Log::Error("The ad failed to be shown.");
      return false;
    case ShowResult::Skipped:
      Log::Info("The ad was skipped before reaching the end.");
      return false;
    case ShowResult::Finished:
      Log::Info("The ad was successfully shown.");
      return true;
  }
  return false;
}

void Pay(int points) {
  if (DataManager* data = DataManager::instance.Get()) data->PlusPoint(points);
}

}  // namespace

void VideoAdsManager::HandleShowResult(ShowResult result) {
  if (!LogShowResult(result)) return;
  Pay(5);
  // Only the rewarded video starts the cool-down; an interstitial leaves the reward button as it
  // is.
  if (AdsManager* ads = AdsManager::instance.Get()) ads->RewardButtonCoolDown();
  Toast("LuckyPoint +5");
}

void VideoAdsManager::HandleVideoShowResult(ShowResult result) {
  if (!LogShowResult(result)) return;
  Pay(2);
  Toast("LuckyPoint +2");
}

}  // namespace brim
