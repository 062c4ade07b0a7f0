// MobileAdsManager: the app-wide toast message and the first ad network's banner and
// two interstitials. An app-lifetime singleton: the first instance registers and
// survives scene loads; a copy brought by a later load destroys itself.
//
// Hooks: Awake registers (or destroys a copy) and requests the banner; Start (the
// registered instance's first start) initialises the network and requests both
// interstitials.
#pragma once

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace brim {

class Object;
class Text;
class InterstitialAd;
class BannerView;

class MobileAdsManager : public ComponentOf<MobileAdsManager> {
 public:
  BRIM_COMPONENT(MobileAdsManager)
  // Registers before the components of the scene that show toasts at their start.
  int ExecutionOrder() const override { return -200; }

  static Ref<MobileAdsManager> instance;

  std::string appID;    // the app's identifier at the network (setting)
  std::string adID1;    // banner ad unit (setting)
  std::string adID2;    // screen interstitial ad unit (setting)
  std::string adID2_2;  // still interstitial ad unit (setting)
  Ref<Object> debugMessageBox;  // the toast box (scene)
  Ref<Text> debugMessage;       // the toast's text (scene)

  void ShowDebugMessage(const std::string& text);
  void ShowBanner();
  void HideBanner();
  void ShowInterstitialAd();
  void ShowInterstitialStillAd();

  void Awake() override;
  void Start() override;
  void RemapReferences(const CloneMap& map) override;

  // For tests and the window: the live ads.
  const BannerView* bannerView() const { return banner.get(); }
  const InterstitialAd* screenInterstitial() const { return interstitial_ad.get(); }
  const InterstitialAd* stillInterstitial() const { return interstitialStill_ad.get(); }

 private:
  void RequestBanner();
  void RequestInterstitialAd();
  void RequestInterstitialStillAd();
  void HandleAdClosed();
  Sequence WaitAndDeActiveDebugMessage(float time);

  std::shared_ptr<InterstitialAd> interstitial_ad;
  std::shared_ptr<InterstitialAd> interstitialStill_ad;
  std::shared_ptr<BannerView> banner;
  bool registered_ = false;
};

}  // namespace brim
