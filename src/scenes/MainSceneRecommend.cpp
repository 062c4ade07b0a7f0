// The recommendation report and shop panels of the main scene, and the binding of the
// "RecommendButton" to the purchase. Both panels are modal: a dimmed full-screen root
// with a box in the middle; both start hidden.
#include <cstdio>
#include <string>

#include "numbers/RecommendNumbers.h"
#include "platform/Log.h"
#include "platform/config/Config.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "state/DataManager.h"
#include "state/LanguageLabel.h"

namespace brim {

namespace {

// Callers pass the bare name: "close" is looked up as "Recommend.close". The labels handed in are
// created with an empty string because their text comes from the config.
void Localize(Text& text, const Config& cfg, const std::string& key) {
  LanguageLabel::Attach(text, cfg, "Recommend." + key);
}

// Fills the component's pointers to the ball labels, the rate label and the panel root; the values
// shown are left to the component. Rects are in canvas coordinates, not relative to the parent:
// the title at y 370 sits 30 px below the top of the box at 340.
void BuildReportPanel(MainSceneParts& parts, RecommendNumbers& recommend) {
  Scene& scene = parts.scene;
  const Config& cfg = parts.config;
  Object& root = kit::Modal(scene, "RecommendReportUI", &parts.canvas);
  Object& box = kit::Panel(scene, "RecommendReportBox", &root, {60, 340, 600, 600}, kBox);

  Localize(kit::Label(scene, "RecommendReportTitle", &box, {60, 370, 600, 70}, "", 40, kInk), cfg,
           "reportTitle");

  // Six balls in a row: 84 px each, 12 px apart, centred in the box.
  recommend.recommendText.clear();
  // Six balls and five gaps take 6 * 84 + 5 * 12 = 564 px, so the 600 px box leaves 18 px on
  // either side: the first ball starts at 60 + 18 = 78, the last at 558 and ends at 642.
  for (int k = 0; k < 6; ++k) {
    const float x = 78.0f + static_cast<float>(k) * 96.0f;
    const std::string n = std::to_string(k + 1);
    Text& number = kit::Ball(scene, "RecommendBall" + n, &box, {x, 480, 84, 84},
                             "RecommendNumber" + n, 36, "");
    // Pushed from left to right, so entry k is ball k + 1. The component existed before this call,
    // hence the clear above: the list ends with exactly six entries.
    recommend.recommendText.push_back(&number);
  }

  Localize(kit::Label(scene, "RecommendRateLabel", &box, {60, 600, 600, 50}, "", 28, kInk), cfg,
           "rateLabel");
  recommend.recommendRateText =
      &kit::Label(scene, "RecommendRateText", &box, {60, 650, 600, 80}, "", 52, kPrimary);
  // What the rate is: a draw's score of the six numbers, plus the recommendation's extra.
  char up[32];
  // %g drops trailing zeros, so 5.0 gives "5" and 2.5 gives "2.5". The value is read once here; a
  // later change of upPoint does not reach the hint.
  std::snprintf(up, sizeof up, "%g", static_cast<double>(recommend.upPoint));
  // Works on its own copy and replaces the first "{up}" only; a text without the placeholder comes
  // back unchanged.
  const auto withUp = [&up](std::string text) {
    if (const size_t at = text.find("{up}"); at != std::string::npos) text.replace(at, 4, up);
    return text;
  };
  // Takes the two finished texts instead of going through Localize, since the placeholder must be
  // filled in before they are handed over.
  LanguageLabel::Attach(
      kit::Label(scene, "RecommendRateHint", &box, {80, 730, 560, 80}, "", 24, kMuted),
      withUp(cfg.GetString("Recommend.rateHintKor")),
      withUp(cfg.GetString("Recommend.rateHintEng")));

  Text* closeLabel = nullptr;
  Button& close = kit::ButtonNode(scene, "RecommendReportCloseButton", &box, {210, 820, 300, 84},
                                  kPrimary, "", 32, &closeLabel);
  Localize(*closeLabel, cfg, "close");
  kit::Bind(close, recommend, &RecommendNumbers::CloseRecommendReportUI);

  // The component gets the root, not the box, so the dimmed backdrop is switched together with the
  // panel.
  recommend.RecommendReportUI = &root;
  root.SetActive(false);
}

void BuildShopPanel(MainSceneParts& parts, RecommendNumbers& recommend) {
  Scene& scene = parts.scene;
  const Config& cfg = parts.config;
  Object& root = kit::Modal(scene, "RecommendShopUI", &parts.canvas);
  Object& box = kit::Panel(scene, "RecommendShopBox", &root, {60, 380, 600, 540}, kBox);

  Localize(kit::Label(scene, "RecommendShopTitle", &box, {60, 410, 600, 70}, "", 40, kInk), cfg,
           "shopTitle");
  // What it costs and what the player has, written by whoever opens the panel.
  Text& price = kit::Label(scene, "RecommendShopPrice", &box, {90, 484, 540, 50}, "", 32, kAccent);
  // The price label and its two language texts go to the DataManager rather than to the component,
  // and the label gets no LanguageLabel, unlike the others on this panel.
  parts.dataManager.shopPriceText = &price;
  parts.dataManager.shopPriceKor = cfg.GetString("Recommend.shopPriceKor");
  parts.dataManager.shopPriceEng = cfg.GetString("Recommend.shopPriceEng");
  Localize(kit::Label(scene, "RecommendShopMessage", &box, {90, 540, 540, 230}, "", 28, kInk), cfg,
           "shopMessage");

  Text* closeLabel = nullptr;
  Button& close = kit::ButtonNode(scene, "RecommendShopCloseButton", &box, {210, 800, 300, 84},
                                  kPrimary, "", 32, &closeLabel);
  Localize(*closeLabel, cfg, "close");
  kit::Bind(close, recommend, &RecommendNumbers::RecommendShopClose);

  recommend.RecommendShopUI = &root;
  root.SetActive(false);
}

}  // namespace

// Needs "RecommendButton" to be in the scene already, with both its components; the search
// includes inactive objects, so its screen may be hidden at this time.
void BuildRecommendPanels(MainSceneParts& parts) {
  Object* buttonObject = parts.scene.FindIncludingInactive("RecommendButton");
  RecommendNumbers* recommend =
      buttonObject ? buttonObject->GetComponent<RecommendNumbers>() : nullptr;
  Button* button = buttonObject ? buttonObject->GetComponent<Button>() : nullptr;
  // Checked before anything is created, so a failure leaves neither panel behind.
  if (!recommend || !button) {
    Log::Error(
        "no RecommendButton with RecommendNumbers and a button; recommendation panels not built");
    return;
  }
  recommend->unavailableTextKor = parts.config.GetString("Recommend.unavailableKor");
  recommend->unavailableTextEng = parts.config.GetString("Recommend.unavailableEng");

  BuildReportPanel(parts, *recommend);
  BuildShopPanel(parts, *recommend);
  // Bound last, when both builders have set the panel pointers on the component.
  kit::Bind(*button, *recommend, &RecommendNumbers::ChoiceRecommendNumbers);
}

}  // namespace brim
