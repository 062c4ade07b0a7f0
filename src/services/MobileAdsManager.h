// MobileAdsManager: the app-wide toast message and the first ad network's banner, two
// interstitials and rewarded ad with its reward button. An app-lifetime singleton: the
// first instance registers and survives scene loads; a copy brought by a later load
// hands its load's reward button to the live instance and destroys itself.
//
// Hooks: Awake registers (or destroys a copy) and requests the banner; Start (the
// registered instance's first start) initialises the network, requests the rewarded ad
// and both interstitials and makes the reward button available; Update counts the
// reward button's cool-down down, one a frame.
#pragma once

#include <memory>
#include <string>

#include "platform/AppSingleton.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "state/Overlay.h"

namespace brim {

class Object;
class Text;
class InterstitialAd;
class BannerView;
class RewardedAd;
class Button;
class Image;

class MobileAdsManager : public ComponentOf<MobileAdsManager>,
                         public Overlay,
                         public AppSingleton<MobileAdsManager> {
 public:
  BRIM_COMPONENT(MobileAdsManager)
  // Registers before the components of the scene that show toasts at their start.
  int ExecutionOrder() const override { return -200; }

  std::string appID;                // the app's identifier at the network (setting)
  std::string adID1;                // banner ad unit (setting)
  std::string adID2;                // screen interstitial ad unit (setting)
  std::string adID2_2;              // still interstitial ad unit (setting)
  Ref<Object> debugMessageBox;      // the toast box (scene)
  Ref<Text> debugMessage;           // the toast's text (scene)
  std::string adID3;                // rewarded ad unit (setting)
  bool mobileAdsAvailable = false;  // a rewarded ad is loaded (the last load's result)
  bool rewardButtonAvailable = true;
  Ref<Button> rewardButton;             // this manager's reward button (scene)
  Ref<Object> rewardButtonCoolDownImg;  // its cover while it cools down (scene)
  Ref<Text> rewardButtonCountText;      // the seconds of cool-down left, on the cover (scene)
  Ref<Image> rewardButtonCoolDownRing;  // a ring on the cover that empties with them (scene)
  int rewardButtonCountMax = 600;       // = 600 // frames of 1/60 s (600: 10 s of real time)
  int rewardButtonCount = 0;            // frames of 1/60 s left
  double rewardButtonReadyAt = 0.0;     // the real time (unscaled) the button comes back
  std::string secondsFormat = "{s} s";  // the cover's text, "{s}" the seconds left (setting)

  void ShowDebugMessage(const std::string& text) override;
  void ShowBanner() override;
  void HideBanner();
  void ShowInterstitialAd();
  void ShowInterstitialStillAd();
  void ShowRewardedAd();
  void RewardButtonCoolDown();

  void Awake() override;
  void Start() override;
  void Update() override;
  void RemapReferences(const CloneMap& map) override;

  // For tests and the window: the live ads.
  const BannerView* bannerView() const { return banner.get(); }
  const InterstitialAd* screenInterstitial() const { return interstitial_ad.get(); }
  const InterstitialAd* stillInterstitial() const { return interstitialStill_ad.get(); }
  const RewardedAd* rewarded() const { return rewardedAd.get(); }

 private:
  void RequestBanner();
  void RequestInterstitialAd();
  void RequestInterstitialStillAd();
  void HandleAdClosed();
  void RequestRewardedAd();
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& message);
  void HandleUserEarnedReward(const std::string& type, double amount);
  void HandleRewardedAdClosed();
  Sequence WaitAndDeActiveDebugMessage(float time);

  std::shared_ptr<InterstitialAd> interstitial_ad;
  std::shared_ptr<InterstitialAd> interstitialStill_ad;
  std::shared_ptr<BannerView> banner;
  std::shared_ptr<RewardedAd> rewardedAd;
};

}  // namespace brim
