// The mini-game chooser of the main scene: the menu's "Mini-Games" button opens a modal
// panel with the way into blackjack and into rock-scissors-paper (each a mini-game
// button that needs a heart left today) and a close button.
#include "minigames/ButtonSceneOpen.h"
#include "platform/config/Config.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "state/LanguageLabel.h"

namespace brim {

void BuildMiniGamePanel(MainSceneParts& parts) {
  Scene& scene = parts.scene;
  const Config& cfg = parts.config;

  // Modal: the dimmed root covers the canvas and takes every touch beneath it.
  Object& panel =
      kit::Panel(scene, "MiniGamePanel", &parts.canvas, {0, 0, kCanvasWidth, kCanvasHeight}, kDim);
  Object& box = kit::Panel(scene, "MiniGameBox", &panel, {80, 380, 560, 520}, kBox);
  LanguageLabel::Attach(
      kit::Label(scene, "MiniGameTitle", &box, {100, 400, 520, 70}, "", 40, kPrimary), cfg,
      "MiniGames.title");
  LanguageLabel::Attach(
      kit::Label(scene, "MiniGameNote", &box, {100, 470, 520, 60}, "", 24, kMuted), cfg,
      "MiniGames.note");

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
  gameButton("BlackJackButton", 550, "MiniGames.blackJack", "BlackJack");
  gameButton("RSPButton", 670, "MiniGames.rsp", "RSP");

  Text* closeLabel = nullptr;
  Button& close = kit::ButtonNode(scene, "MiniGameCloseButton", &box, {240, 800, 240, 76}, kPrimary,
                                  "", 28, &closeLabel);
  LanguageLabel::Attach(*closeLabel, cfg, "MiniGames.close");
  close.AddListener([ref = Ref<Object>(&panel)] { SetShown(ref, false); });
  panel.SetActive(false);

  if (Object* open = parts.menu.FindChild("CommonButton4"))
    if (Button* b = open->GetComponent<Button>())
      b->AddListener([ref = Ref<Object>(&panel)] { SetShown(ref, true); });
}

}  // namespace brim
