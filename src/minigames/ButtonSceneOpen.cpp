/*
 * Gates a scene load: a mini-game press has to pass the stored heart count, while any other press
 * first asks for an interstitial when the ads manager exists.
 */
#include "minigames/ButtonSceneOpen.h"

#include "platform/Engine.h"
#include "platform/Services.h"
#include "platform/store/PreferenceStore.h"
#include "services/MobileAdsManager.h"
#include "state/Overlay.h"
#include "state/StoreKeys.h"

namespace brim {

void ButtonSceneOpen::SceneOpen(const std::string& name) {
  MobileAdsManager* ads = MobileAdsManager::instance.Get();
  if (!miniGame) {
    if (ads) ads->ShowInterstitialAd();
    engine().LoadScene(name);
    return;
  }
  const PreferenceStore* store = engine().services().store;
  // Without a store the count is 0, so the mini-game stays closed.
  const int hearts = store ? store->GetInt(keys::kDailyMiniGameHP, 0) : 0;
  if (hearts <= 0) {
    Toast("Wait for a Day~^^");
    return;
  }
  engine().LoadScene(name);
}

}  // namespace brim
