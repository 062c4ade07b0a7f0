// The rock-scissors-paper scene "RSP": until the game itself is built, a page that
// leads back to the main scene (after the screen interstitial, as a scene button does).
#include "app/SceneKit.h"
#include "app/Scenes.h"
#include "minigames/ButtonSceneOpen.h"
#include "platform/config/Config.h"

namespace brim {

void BuildRSPScene(Scene& scene) {
  const Config cfg = Config::Load(*scene.engine().services().resources, "BlackJack");
  const std::string lang = kit::LanguageSuffix(scene.engine());
  Object& canvas = kit::Panel(scene, "Canvas", nullptr, {0, 0, kCanvasWidth, kCanvasHeight}, kSheet);
  kit::Label(scene, "RSPComingText", &canvas, {60, 500, 600, 200}, cfg.GetString("RSP.soon" + lang), 34, kInk);
  Button& back = kit::ButtonNode(scene, "RSPBackButton", &canvas, {220, 1000, 280, 90}, kPrimary,
                                 cfg.GetString("RSP.back" + lang), 30);
  ButtonSceneOpen& open = back.object().AddComponent<ButtonSceneOpen>();
  open.miniGame = false;
  open.sceneName = "main2";
  kit::Bind(back, open, &ButtonSceneOpen::OnClick);
}

}  // namespace brim
