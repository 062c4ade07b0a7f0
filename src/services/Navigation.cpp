#include "services/Navigation.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Services.h"
#include "platform/device/Device.h"
#include "services/MobileAdsManager.h"
#include "state/DataManager.h"

namespace brim {

void Button_About::AboutTurnOn() {
  if (Object* o = AboutUI.Get()) o->SetActive(true);
}

void Button_About::AboutTurnOff() {
  if (Object* o = AboutUI.Get()) o->SetActive(false);
}

void Button_BackToMain::OnClickBackToMain() { engine().LoadScene("main2"); }

void Button_CheckMyNumber::OnClickToCheckUI() { engine().LoadScene("QRscanner"); }

void Button_FinalToHome::OnClickToHome() { engine().LoadScene(0); }

void Button_Quit::OnClickQuit() { engine().RequestQuit(); }

void Button_Quit::OnClickQuickWaitAfterAds() { engine().RequestQuit(); }

std::string Button_Quit::ShopAddress() const { return "https://" + shopHost + kShopPath; }

void Button_Quit::ShowShopFailed() const {
  const DataManager* data = DataManager::instance.Get();
  const std::string& text = data && data->langaugeCode == "kor" ? shopFailedKor : shopFailedEng;
  if (MobileAdsManager* ads = MobileAdsManager::instance.Get(); ads && !text.empty()) ads->ShowDebugMessage(text);
}

void Button_Quit::OnClickOpenOnlineLottoShop() {
  // The host comes from the settings; anything that could change where the address
  // leads (a path, a scheme, user info, a port) is refused.
  if (shopHost.empty() || shopHost.find_first_of("/\\@:?# \t\r\n") != std::string::npos) {
    Log::Warning("the shop host setting \"" + shopHost + "\" is not a plain host name");
    ShowShopFailed();
    return;
  }
  Device* device = engine().services().device;
  if (!device || !device->OpenURL(ShopAddress())) {
    Log::Warning("could not open " + ShopAddress());
    ShowShopFailed();
  }
}

}  // namespace brim
