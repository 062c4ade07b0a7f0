// The navigation of the main scene: the start-up logo over everything, the intro's
// enter button and blinking label, the about page, quit, the online shop link, the
// ticket check and the result panel's way home.
#include "platform/Engine.h"
#include "platform/Services.h"
#include "platform/config/Config.h"
#include "platform/device/Device.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "services/BlinkTextEffect.h"
#include "services/Button_intro.h"
#include "services/Navigation.h"
#include "services/startUp.h"
#include "state/DataManager.h"
#include "state/LanguageLabel.h"
#include "state/LocalizeManager.h"

namespace brim {

namespace {

Button* ButtonOn(Object* o) { return o ? o->GetComponent<Button>() : nullptr; }
}  // namespace

void BuildNavigation(MainSceneParts& parts, const NavigationParts& nav) {
  Scene& scene = parts.scene;
  const Config& cfg = parts.config;

  // The intro.
  Button_intro& enter = nav.introEnter.object().AddComponent<Button_intro>();
  enter.mainUI = &nav.mainPanel;
  enter.introUI = &nav.intro;
  enter.camera1 = &nav.cameraMain;
  enter.camera6 = &nav.cameraIntro;
  kit::Bind(nav.introEnter, enter, &Button_intro::OnClickEnter);
  nav.introStartText.object().AddComponent<BlinkTextEffect>().flashingText = &nav.introStartText;

  // The about page: the menu's "About" opens it, its close button hides it.
  Button_About& about = nav.about.AddComponent<Button_About>();
  about.AboutUI = &nav.about;
  Text* closeLabel = nullptr;
  Button& aboutClose = kit::ButtonNode(scene, "AboutCloseButton", &nav.about,
                                       {230, 1060, 260, kTouch}, kPrimary, "", 28, &closeLabel);
  LanguageLabel::Attach(*closeLabel, cfg.GetString("Navigation.closeKor"),
                        cfg.GetString("Navigation.closeEng"));
  kit::Bind(aboutClose, about, &Button_About::AboutTurnOff);
  if (Button* open = ButtonOn(parts.sheet.FindChild("CommonButton9")))
    kit::Bind(*open, about, &Button_About::AboutTurnOn);

  // Quit, and the operator's online shop.
  Object& quitObject = scene.CreateObject("Quit");
  Button_Quit& quit = quitObject.AddComponent<Button_Quit>();
  quit.shopHost = cfg.GetString("Navigation.shopHost");
  quit.shopFailedKor = cfg.GetString("Navigation.shopFailedKor");
  quit.shopFailedEng = cfg.GetString("Navigation.shopFailedEng");
  if (Button* b = ButtonOn(parts.sheet.FindChild("CommonButton10")))
    kit::Bind(*b, quit, &Button_Quit::OnClickQuit);
  Text* shopLabel = nullptr;
  Button& shop = kit::ButtonNode(scene, "ShopButton", &parts.sheet, MenuCell(11),
                                 {0.33f, 0.71f, 0.35f, 1}, "", 24, &shopLabel);
  LanguageLabel::Attach(*shopLabel, cfg.GetString("Navigation.shopKor"),
                        cfg.GetString("Navigation.shopEng"));
  kit::Bind(shop, quit, &Button_Quit::OnClickOpenOnlineLottoShop);

  // The ticket check opens the scanner scene.
  if (Object* ticket = parts.sheet.FindChild("TicketCheckButton")) {
    Button_CheckMyNumber& check = ticket->AddComponent<Button_CheckMyNumber>();
    if (Button* b = ticket->GetComponent<Button>())
      kit::Bind(*b, check, &Button_CheckMyNumber::OnClickToCheckUI);
  }

  // From the result panel home to the first scene.
  Text* homeLabel = nullptr;
  Button& home =
      kit::ButtonNode(scene, "FinalToHomeButton", &nav.resultPanel, {60, 1092 - 104, 600, 88},
                      {0.55f, 0.58f, 0.66f, 1}, "", 30, &homeLabel);
  LanguageLabel::Attach(*homeLabel, cfg.GetString("Navigation.homeKor"),
                        cfg.GetString("Navigation.homeEng"));
  Button_FinalToHome& toHome = home.object().AddComponent<Button_FinalToHome>();
  kit::Bind(home, toHome, &Button_FinalToHome::OnClickToHome);

  // The start-up logo, drawn over everything else of the canvas.
  Object& logo = kit::Anchored(
      kit::Panel(scene, "StartUpUI", &parts.canvas, kit::kScreen, {0.10f, 0.16f, 0.30f, 1}),
      Anchor::Stretch);
  kit::Anchored(kit::Label(scene, "StartUpLogoText", &logo, {60, 512, 600, 160},
                           cfg.GetString("Navigation.title", "Brimvale"), 72, {1, 1, 1, 1})
                    .object(),
                Anchor::Center);
  scene.CreateObject("StartUp").AddComponent<startUp>().startUpUI = &logo;
}

}  // namespace brim
