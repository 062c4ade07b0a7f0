// The mini-game chooser of the main scene: the menu's "Mini-Games" button opens a modal
// panel with the way into blackjack and into rock-scissors-paper (each a mini-game
// button that needs a heart left today) and a close button.
#include "minigames/ButtonSceneOpen.h"
#include "minigames/MiniGameHearts.h"
#include "platform/config/Config.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "state/LanguageLabel.h"

namespace brim {

void BuildMiniGamePanel(MainSceneParts& parts) {
  Scene& scene = parts.scene;
  const Config& cfg = parts.config;

  // Modal: the dimmed root covers the canvas and takes every touch beneath it.
  Object& panel = kit::Modal(scene, "MiniGamePanel", &parts.canvas);
  Object& box = kit::Panel(scene, "MiniGameBox", &panel, {60, 290, 600, 640}, kBox);
  LanguageLabel::Attach(
      kit::Label(scene, "MiniGameTitle", &box, {80, 310, 560, 70}, "", 40, kPrimary), cfg,
      "MiniGames.title");
  LanguageLabel::Attach(kit::Label(scene, "MiniGameNote", &box, {80, 380, 560, 44}, "", 24, kMuted),
                        cfg, "MiniGames.note");
  // The hearts left today and when the next ones come.
  MiniGameHearts& hearts = box.AddComponent<MiniGameHearts>();
  const std::string lang = kit::LanguageSuffix(scene.engine());
  hearts.heartsFormat = cfg.GetString("MiniGames.hearts" + lang, "Hearts today: {n} of 5");
  hearts.noneText = cfg.GetString("MiniGames.noHearts" + lang, "No hearts left today");
  hearts.nextFormat = cfg.GetString("MiniGames.nextHearts" + lang,
                                    "5 new hearts 24 h after you leave: tomorrow from {time}");
  hearts.heartsText =
      &kit::Label(scene, "MiniGameHeartsText", &box, {80, 430, 560, 48}, "", 32, kAccent);
  hearts.nextText =
      &kit::Label(scene, "MiniGameNextHeartsText", &box, {80, 480, 560, 76}, "", 24, kInk);

  const auto gameButton = [&](const std::string& name, float y, const std::string& key,
                              const std::string& sceneName) {
    Text* label = nullptr;
    Button& b = kit::ButtonNode(scene, name, &box, {130, y, 460, 100}, kAccent, "", 34, &label);
    LanguageLabel::Attach(*label, cfg, key);
    ButtonSceneOpen& open = b.object().AddComponent<ButtonSceneOpen>();
    open.miniGame = true;
    open.sceneName = sceneName;
    kit::Bind(b, open, &ButtonSceneOpen::OnClick);
  };
  gameButton("BlackJackButton", 570, "MiniGames.blackJack", "BlackJack");
  gameButton("RSPButton", 690, "MiniGames.rsp", "RSP");

  Text* closeLabel = nullptr;
  Button& close = kit::ButtonNode(scene, "MiniGameCloseButton", &box, {220, 818, 280, kTouch},
                                  kPrimary, "", 28, &closeLabel);
  LanguageLabel::Attach(*closeLabel, cfg, "MiniGames.close");
  close.AddListener([ref = Ref<Object>(&panel)] { SetShown(ref, false); });
  panel.SetActive(false);

  if (Object* open = parts.sheet.FindChild("CommonButton4"))
    if (Button* b = open->GetComponent<Button>())
      b->AddListener([ref = Ref<Object>(&panel)] { SetShown(ref, true); });
}

}  // namespace brim
