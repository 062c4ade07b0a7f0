// The buttons that move between panels and scenes, quit the app and open the
// operator's online shop. Each is a component whose handlers the scene binds to a
// button's click.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace brim {

class Object;

// Opens and closes the about page.
class Button_About : public ComponentOf<Button_About> {
 public:
  BRIM_COMPONENT(Button_About)
  void RemapReferences(const CloneMap& map) override;
  Ref<Object> AboutUI;
  void AboutTurnOn();
  void AboutTurnOff();
};

// Returns to the main scene.
class Button_BackToMain : public ComponentOf<Button_BackToMain> {
 public:
  BRIM_COMPONENT(Button_BackToMain)
  void OnClickBackToMain();
};

// Opens the ticket scanner.
class Button_CheckMyNumber : public ComponentOf<Button_CheckMyNumber> {
 public:
  BRIM_COMPONENT(Button_CheckMyNumber)
  void OnClickToCheckUI();
};

// Leaves the draw result for the first scene of the build.
class Button_FinalToHome : public ComponentOf<Button_FinalToHome> {
 public:
  BRIM_COMPONENT(Button_FinalToHome)
  void OnClickToHome();
};

class Button_Quit : public ComponentOf<Button_Quit> {
 public:
  BRIM_COMPONENT(Button_Quit)
  static constexpr const char* kShopPath = "/game/TotalGame.jsp?LottoId=LO40";

  std::string shopHost;  // host of the operator's online shop (setting)
  // Toast when the shop page cannot be opened, in both languages (scene).
  std::string shopFailedKor, shopFailedEng;

  void OnClickQuit();
  void OnClickQuickWaitAfterAds();
  void OnClickOpenOnlineLottoShop();
  // Letters, digits and hyphens in dot-separated labels (none empty, none starting or
  // ending with a hyphen): nothing else, so look-alike letters, control characters, NUL
  // and anything of a URL's syntax are refused.
  static bool IsPlainHostName(const std::string& host);
  // The shop's address: https, the configured host, the fixed path and query.
  std::string ShopAddress() const;

 private:
  void ShowShopFailed() const;
};

}  // namespace brim
