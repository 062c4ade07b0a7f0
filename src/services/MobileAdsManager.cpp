#include "services/MobileAdsManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Services.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ui/Widgets.h"

namespace brim {

Ref<MobileAdsManager> MobileAdsManager::instance;

void MobileAdsManager::Awake() {
  if (instance) {
    engine().Destroy(object());
    return;
  }
  instance = Ref<MobileAdsManager>(this);
  registered_ = true;
  engine().DontDestroyOnLoad(object());
  RequestBanner();
}

void MobileAdsManager::Start() {
  if (!registered_) return;
  AdNetwork* network = engine().services().ads;
  if (!network) {
    Log::Warning("no ad network: ads are off for this run");
    return;
  }
  network->Initialize(appID);
  RequestInterstitialAd();
  RequestInterstitialStillAd();
}

void MobileAdsManager::RemapReferences(const CloneMap& map) {
  debugMessageBox = map.Map(debugMessageBox);
  debugMessage = map.Map(debugMessage);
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

}  // namespace brim
