// VideoAdsManager: the second ad network, by placement: a rewarded video (pays 5 and
// cools AdsManager's reward button down), an interstitial video (pays 2) and a banner
// that is shown as soon as its placement is ready. An app-lifetime singleton: the first
// instance registers and survives scene loads; a copy brought by a later load destroys
// itself.
//
// Hooks: Awake registers (or destroys a copy); Start (the registered instance's first
// start) initialises the network.
#pragma once

#include <string>

#include "platform/AppSingleton.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace brim {

enum class ShowResult;

class VideoAdsManager : public ComponentOf<VideoAdsManager>, public AppSingleton<VideoAdsManager> {
 public:
  BRIM_COMPONENT(VideoAdsManager)
  int ExecutionOrder() const override { return -200; }

  std::string android_game_id;  // the game's identifier at the network (setting)
  std::string ios_game_id;      // the same on iOS (setting; initialisation uses android_game_id)
  std::string rewarded_video_id = "rewardedVideo";
  std::string Interstitial_video_id = "brimvaleVideoAD";
  std::string bannerPlacement = "brimvaleBanner";
  std::string Interstitial_still_id = "BrimvaleStill";  // configured; nothing shows it

  void Initialize();
  void ShowRewardedAd();
  void ShowInterstitialAd();
  void ShowVideoAdsReward() { ShowRewardedAd(); }
  void ShowVideoAdsVideo() { ShowInterstitialAd(); }
  void ShowVideoAdsBanner();
  // Stops a banner still waiting for its placement and takes down one already showing.
  void HideVideoAdsBanner();

  void HandleShowResult(ShowResult result);
  void HandleVideoShowResult(ShowResult result);

  void Awake() override;
  void Start() override;

  // For tests: a banner sequence is waiting for its placement.
  bool bannerWaiting() const { return static_cast<bool>(bannerSequence_); }

 private:
  Sequence ShowVideoAdsBannerWhenReady();
  SequenceHandle bannerSequence_;
};

}  // namespace brim
