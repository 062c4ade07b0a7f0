/*
 * Keeps ads requested ahead of use and turns the network's callbacks into game effects. The
 * Request methods create and load an ad, and the interstitial and rewarded ones also hook its
 * events to the Handle methods. A Show method displays the ad held at that moment, and closing an
 * interstitial or rewarded ad leads to the next request. An earned reward goes to DataManager as
 * points and starts the button's cool-down through the reward_button functions.
 */
#include "services/MobileAdsManager.h"

#include <cstdio>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Services.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ui/Widgets.h"
#include "services/RewardButton.h"
#include "services/VideoAdsManager.h"
#include "state/DataManager.h"

namespace brim {

void MobileAdsManager::Awake() {
  // A copy gives its reward button to the live instance inside this call and then leaves, before
  // it can register as the overlay or create a second banner.
  if (!RegisterOrHandOver(*this,
                          [this](MobileAdsManager& live) { reward_button::Adopt(live, *this); }))
    return;
  RegisterOverlay(*this);
  RequestBanner();
}

void MobileAdsManager::Start() {
  if (!registered_) return;
  AdNetwork* network = engine().services().ads;
  if (!network) {
    Log::Warning("no ad network: ads are off for this run");
    // Leaving here also skips reward_button::Show below. The ad pointers stay null without a
    // network, which is why the Show methods test them first.
    return;
  }
  network->Initialize(appID);
  RequestRewardedAd();
  RequestInterstitialAd();
  RequestInterstitialStillAd();
  rewardButtonAvailable = true;
  reward_button::Show(*this);
}

void MobileAdsManager::Update() {
  if (registered_) reward_button::Frame(*this);
}

void MobileAdsManager::RemapReferences(const CloneMap& map) {
  debugMessageBox = map.Map(debugMessageBox);
  debugMessage = map.Map(debugMessage);
  rewardButton = map.Map(rewardButton);
  rewardButtonCoolDownImg = map.Map(rewardButtonCoolDownImg);
  rewardButtonCountText = map.Map(rewardButtonCountText);
  rewardButtonCoolDownRing = map.Map(rewardButtonCoolDownRing);
}

void MobileAdsManager::ShowDebugMessage(const std::string& text) {
  if (Object* box = debugMessageBox.Get()) box->SetActive(true);
  SetLabel(debugMessage, text);
  StartSequence(WaitAndDeActiveDebugMessage(1.0f));
}

Sequence MobileAdsManager::WaitAndDeActiveDebugMessage(float time) {
  co_await WaitSeconds{time};
  if (Object* box = debugMessageBox.Get()) box->SetActive(false);
}

void MobileAdsManager::RequestBanner() {
  AdNetwork* network = engine().services().ads;
  if (!network) return;
  banner = network->CreateBanner(adID1, AdPosition::Top);
  banner->Load();
  // Hidden as soon as its load is requested, so the banner waits for ShowBanner.
  banner->Hide();
}

void MobileAdsManager::ShowBanner() {
  if (banner) banner->Show();
}

void MobileAdsManager::HideBanner() {
  if (banner) banner->Hide();
}

void MobileAdsManager::RequestInterstitialAd() {
  AdNetwork* network = engine().services().ads;
  if (!network) return;
  interstitial_ad = network->CreateInterstitial(adID2);
  interstitial_ad->Load();
  interstitial_ad->onClosed.push_back([this] { HandleAdClosed(); });
}

void MobileAdsManager::RequestInterstitialStillAd() {
  AdNetwork* network = engine().services().ads;
  if (!network) return;
  interstitialStill_ad = network->CreateInterstitial(adID2_2);
  interstitialStill_ad->Load();
  interstitialStill_ad->onClosed.push_back([this] { HandleAdClosed(); });
}

void MobileAdsManager::ShowInterstitialAd() {
  if (interstitial_ad) interstitial_ad->Show();
}

void MobileAdsManager::ShowInterstitialStillAd() {
  if (interstitialStill_ad) interstitialStill_ad->Show();
}

void MobileAdsManager::HandleAdClosed() {
  // Both are replaced after any closing, so both are fresh for the next show.
  if (interstitial_ad) interstitial_ad->Destroy();
  RequestInterstitialAd();
  if (interstitialStill_ad) interstitialStill_ad->Destroy();
  RequestInterstitialStillAd();
}

// Puts a new ad in place of the one held. mobileAdsAvailable keeps its previous value until the
// new ad reports that it loaded or failed.
void MobileAdsManager::RequestRewardedAd() {
  AdNetwork* network = engine().services().ads;
  if (!network) return;
  rewardedAd = network->CreateRewardedAd(adID3);
  // The handlers are attached before Load, so even a result reported during that call reaches
  // them.
  rewardedAd->onLoaded.push_back([this] { HandleRewardedAdLoaded(); });
  rewardedAd->onFailedToLoad.push_back(
      [this](const std::string& m) { HandleRewardedAdFailedToLoad(m); });
  rewardedAd->onOpening.push_back([this] { HandleRewardedAdOpening(); });
  rewardedAd->onFailedToShow.push_back(
      [this](const std::string& m) { HandleRewardedAdFailedToShow(m); });
  rewardedAd->onUserEarnedReward.push_back(
      [this](const std::string& type, double amount) { HandleUserEarnedReward(type, amount); });
  rewardedAd->onClosed.push_back([this] { HandleRewardedAdClosed(); });
  rewardedAd->Load();
}

void MobileAdsManager::ShowRewardedAd() {
  // The ad on screen is kept: replacing it would take its reward with it.
  if (rewardedAd && rewardedAd->showing()) {
    Log::Info("the rewarded ad is already showing");
    return;
  }
  if (rewardedAd && rewardedAd->IsLoaded()) {
    rewardedAd->Show();
    return;
  }
  Log::Info("NOT Loaded Interstitial");
  // A press with no ad ready shows nothing, but it starts a new load for a later press. This is
  // also the way back after a failed load, since the failure handler does not retry.
  RequestRewardedAd();
}

void MobileAdsManager::HandleRewardedAdLoaded() {
  Log::Info("HandleRewardedAdLoaded event received");
  mobileAdsAvailable = true;
}

void MobileAdsManager::HandleRewardedAdFailedToLoad(const std::string& message) {
  Log::Info("HandleRewardedAdFailedToLoad event received with message: " + message);
  mobileAdsAvailable = false;
}

void MobileAdsManager::HandleRewardedAdOpening() {
  Log::Info("HandleRewardedAdOpening event received");
}

void MobileAdsManager::HandleRewardedAdFailedToShow(const std::string& message) {
  Log::Info("HandleRewardedAdFailedToShow event received with message: " + message);
  // An ad that cannot be shown hands the request to the other network's reward video. Nothing is
  // paid and no cool-down starts here.
  if (VideoAdsManager* video = VideoAdsManager::instance.Get()) video->ShowVideoAdsReward();
}

void MobileAdsManager::HandleUserEarnedReward(const std::string& type, double amount) {
  // The amount the network reports is only logged: a watched ad pays 5 points.
  char reported[32];
  // %g drops trailing zeros, so an amount of 5.0 is logged as "5" and 2.5 as "2.5".
  std::snprintf(reported, sizeof reported, "%g", amount);
  Log::Info(std::string("HandleRewardedAdRewarded event received for ") + reported + " " + type);
  if (DataManager* data = DataManager::instance.Get()) data->PlusPoint(5);
  // The cool-down starts from the reward and not from the closing, so an ad closed without a
  // reward does not start it here.
  RewardButtonCoolDown();
  ShowDebugMessage("LuckyPoint +5");
}

void MobileAdsManager::HandleRewardedAdClosed() {
  Log::Info("HandleRewardedAdClosed event received");
  // Runs whether or not a reward was earned, so the next ad is already being loaded before the
  // button is pressed again.
  RequestRewardedAd();
}

void MobileAdsManager::RewardButtonCoolDown() { reward_button::CoolDown(*this); }

}  // namespace brim
