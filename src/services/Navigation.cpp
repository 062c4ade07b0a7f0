/*
 * Click handlers that each pass one request to the engine or the device: show or hide an object,
 * load a scene, quit, or open a web address. Only the shop handler works in steps: it checks the
 * configured host, then builds the address and hands it to the device, and each way of failing
 * ends in the same toast. No handler keeps anything between clicks.
 */
#include "services/Navigation.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Services.h"
#include "platform/device/Device.h"
#include "state/DataManager.h"
#include "state/Overlay.h"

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

bool Button_Quit::IsPlainHostName(const std::string& host) {
  // Dot-separated labels of ASCII letters, digits and inner hyphens, as DNS names are.
  if (host.empty() || host.size() > 253) return false;
  size_t labelStart = 0;
  // Runs one step past the last character so that the end closes the final label as a dot does. In
  // "a.bc" labels close at i = 1 (length 1) and i = 4 (length 2); "a." is refused because its
  // second label closes at i = 2 with length 0.
  for (size_t i = 0; i <= host.size(); ++i) {
    if (i == host.size() || host[i] == '.') {
      const size_t length = i - labelStart;
      if (length == 0 || length > 63) return false;
      // The length test has already ruled out an empty label, so i - 1 still lies inside this
      // label.
      if (host[labelStart] == '-' || host[i - 1] == '-') return false;
      labelStart = i + 1;
      continue;
    }
    const char c = host[i];
    const bool allowed =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    if (!allowed) return false;
  }
  return true;
}

void Button_Quit::ShowShopFailed() const { Toast(shopFailedKor, shopFailedEng); }

void Button_Quit::OnClickOpenOnlineLottoShop() {
  // The host comes from the settings; only a plain host name may go into the address,
  // so nothing in it can change where the address leads.
  if (!IsPlainHostName(shopHost)) {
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

void Button_About::RemapReferences(const CloneMap& map) { AboutUI = map.Map(AboutUI); }

}  // namespace brim
