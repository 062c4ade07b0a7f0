// The past winning draws of the main scene: the long-lived record of the newest draw
// and its view, a modal panel opened from the menu's "CommonButton3" (a dimmed
// full-screen root with a box in the middle; hidden at first).
#include <string>

#include "numbers/WonNumbers.h"
#include "platform/Log.h"
#include "platform/config/Config.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "state/DataManager.h"
#include "state/LanguageLabel.h"
#include "state/LottoRecord.h"

namespace brim {

namespace {

bool Korean() {
  const DataManager* data = DataManager::instance.Get();
  return data && data->IsKorean();
}

// Picks the view's title text by language each time the panel is shown; the view reads
// it when it first starts, which comes after.
class WonNumbersComment : public ComponentOf<WonNumbersComment> {
 public:
  BRIM_COMPONENT(WonNumbersComment)
  std::string commentKor;
  std::string commentEng;

  void OnEnable() override {
    if (WonNumbers* view = object().GetComponent<WonNumbers>())
      view->comment = Korean() ? commentKor : commentEng;
  }
};

void Localize(Text& text, const Config& cfg, const std::string& key) {
  LanguageLabel::Attach(text, cfg, "WonNumbers." + key);
}

}  // namespace

void BuildWonNumbersPanel(MainSceneParts& parts) {
  Scene& scene = parts.scene;
  const Config& cfg = parts.config;

  scene.CreateObject("LottoRecord").AddComponent<LottoRecord>();

  Object* menuObject = scene.FindIncludingInactive("CommonButton3");
  Button* menuButton = menuObject ? menuObject->GetComponent<Button>() : nullptr;
  if (!menuButton) {
    Log::Error("no CommonButton3 with a button; past winning draws panel not built");
    return;
  }

  Object& root = kit::Modal(scene, "WonNumbersUI", &parts.canvas);
  Object& box = kit::Panel(scene, "WonNumbersBox", &root, {60, 380, 600, 500}, kBox);
  Localize(kit::Label(scene, "WonNumbersHeading", &box, {60, 405, 600, 60}, "", 36, kInk), cfg,
           "heading");

  WonNumbers& view = root.AddComponent<WonNumbers>();
  WonNumbersComment& comment = root.AddComponent<WonNumbersComment>();
  comment.commentKor = cfg.GetString("WonNumbers.commentKor", view.comment);
  comment.commentEng = cfg.GetString("WonNumbers.commentEng", view.comment);
  view.commentTitle =
      &kit::Label(scene, "WonNumbersTitle", &box, {60, 470, 600, 60}, "", 32, kPrimary);

  // Six main numbers, then "+" and the bonus: 64 px balls, 8 px apart.
  view.wonNumbersView.clear();
  for (int i = 0; i < 7; ++i) {
    const float x = 84.0f + static_cast<float>(i) * 72.0f + (i == 6 ? 40.0f : 0.0f);
    const std::string n = std::to_string(i + 1);
    view.wonNumbersView.push_back(
        &kit::Ball(scene, "WonBall" + n, &box, {x, 580, 64, 64}, "WonNumber" + n, 30, ""));
  }
  kit::Label(scene, "WonNumbersPlus", &box, {516, 580, 40, 64}, "+", 34, kInk);
  Localize(kit::Label(scene, "WonNumbersBonusLabel", &box, {540, 650, 96, 36}, "", 24, kInk), cfg,
           "bonus");

  Text* closeLabel = nullptr;
  Button& close = kit::ButtonNode(scene, "WonNumbersCloseButton", &box, {210, 760, 300, 84},
                                  kPrimary, "", 32, &closeLabel);
  Localize(*closeLabel, cfg, "close");

  const Ref<Object> panel(&root);
  menuButton->AddListener([panel] {
    if (Object* p = panel.Get()) p->SetActive(true);
  });
  close.AddListener([panel] {
    if (Object* p = panel.Get()) p->SetActive(false);
  });
  root.SetActive(false);
}

}  // namespace brim
