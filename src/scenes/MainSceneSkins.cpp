// The ball skin panel of the main scene: "BallSkinUI" (hidden until the menu's "Ball
// Skins" button opens it) with one product card per entry of the config's [[skins]]
// array, two columns, and the confirm and close buttons below. The machine builds its
// ball materials from the same array, so card n and material n are the same skin.
// Each card is a button "BallSkinCard<n>" with a colour swatch, the name and price
// labels and the selected mark as children.
#include <algorithm>
#include <string>

#include "draw/BallManager.h"
#include "draw/NumberBall.h"
#include "platform/Log.h"
#include "platform/config/Config.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "services/Button_BallSkin.h"
#include "services/Button_BallSkinProduct.h"
#include "state/DataManager.h"
#include "state/LanguageLabel.h"

namespace brim {

namespace {

constexpr Color kCard{1.0f, 0.99f, 0.96f, 1};

// The panel leaves the menu's header with the balance (y < 112) in view.
constexpr float kPanelTop = 112.0f;
constexpr float kMargin = 24.0f;
constexpr int kColumns = 2;
constexpr float kCardWidth = 330.0f;
constexpr float kColumnGap = 12.0f;
constexpr float kRowGap = 10.0f;
constexpr float kGridTop = 256.0f;  // below the hint
constexpr float kGridBottom = 1060.0f;
constexpr float kMaxCardHeight = 108.0f;

// What a card shows that depends on the run: the name in the language DataManager
// holds, and the swatch in the colour of the machine's material for the skin. Set
// whenever the card is shown, before the card's own refresh first runs.
class BallSkinCardLook : public ComponentOf<BallSkinCardLook> {
 public:
  BRIM_COMPONENT(BallSkinCardLook)
  std::string nameKor;
  std::string nameEng;
  Ref<Button_BallSkinProduct> card;
  Ref<Image> swatch;
  bool byRange = false;  // the swatch's own disc stays clear: the range balls show the skin

  void RemapReferences(const CloneMap& map) override {
    card = map.Map(card);
    swatch = map.Map(swatch);
  }
  void OnEnable() override {
    Button_BallSkinProduct* product = card.Get();
    if (!product) return;
    const DataManager* data = DataManager::instance.Get();
    product->skinName = data && data->IsKorean() ? nameKor : nameEng;
    if (Text* name = product->skinNameText.Get()) name->SetText(product->skinName);
    const BallManager* machine = BallManager::instance.Get();
    Image* image = swatch.Get();
    if (!machine || !image) return;
    const int32_t skin = product->skinNum;
    if (skin >= 0 && skin < static_cast<int32_t>(machine->BallMat.size()))
      image->color = machine->BallMat[static_cast<size_t>(skin)].color;
    if (byRange) image->color.a = 0.0f;
  }
};

Text& Aligned(Text& text, TextAlign align) {
  text.align = align;
  return text;
}

void Localise(Text& text, const Config& cfg, const std::string& key) {
  LanguageLabel::Attach(text, cfg.GetString("Skins." + key + "Kor"),
                        cfg.GetString("Skins." + key + "Eng"));
}

Button_BallSkinProduct& BuildCard(Scene& scene, const Config& cfg, Object& panel, int skin,
                                  Rect r) {
  const std::string at = "skins[" + std::to_string(skin) + "]";
  const std::string name = "BallSkinCard" + std::to_string(skin);

  Button& button = kit::ButtonNode(scene, name, &panel, r, kCard);
  Object& cardObject = button.object();
  Button_BallSkinProduct& card = cardObject.AddComponent<Button_BallSkinProduct>();
  card.skinNum = skin;
  card.skinPrice = cfg.GetAmount(at + ".price", 0);
  card.skinName = cfg.GetString(at + ".nameEng");
  card.tooDearKor = cfg.GetString("Skins.tooDearKor");
  card.tooDearEng = cfg.GetString("Skins.tooDearEng");
  card.inUseKor = cfg.GetString("Skins.inUseKor");
  card.inUseEng = cfg.GetString("Skins.inUseEng");

  const float swatchSize = std::min(72.0f, r.h - 24.0f);
  Object& swatchObject =
      kit::Panel(scene, name + "Swatch", &cardObject,
                 {r.x + 14, r.y + (r.h - swatchSize) / 2, swatchSize, swatchSize}, {1, 1, 1, 1});
  Image& swatch = *swatchObject.GetComponent<Image>();
  // A skin that colours the balls by range shows a ball of each range instead, four
  // around one.
  const bool byRange = cfg.Has(at + ".byRange") && cfg.GetBool(at + ".byRange", false);
  if (byRange) {
    const float ball = swatchSize * 0.46f;
    const float x0 = r.x + 14, y0 = r.y + (r.h - swatchSize) / 2, far = swatchSize - ball;
    const float places[5][2] = {{0, 0}, {far, 0}, {0, far}, {far, far}, {far / 2, far / 2}};
    for (size_t i = 0; i < kDefaultBallPalette.size(); ++i)
      kit::Panel(scene, name + "Range" + std::to_string(i + 1), &swatchObject,
                 {x0 + places[i][0], y0 + places[i][1], ball, ball}, kDefaultBallPalette[i]);
  }
  const float textX = r.x + 28 + swatchSize;
  const float textW = r.x + r.w - 12 - textX;
  const float line = (r.h - 16) / 2;
  card.skinNameText = &Aligned(kit::Label(scene, name + "Name", &cardObject,
                                          {textX, r.y + 8, textW, line}, card.skinName, 26, kInk),
                               TextAlign::Left);
  // The price is shown from the start; the refresh recolours it and marks the skin in use.
  card.skinPriceText =
      &Aligned(kit::Label(scene, name + "Price", &cardObject, {textX, r.y + 8 + line, 120, line},
                          std::to_string(card.skinPrice), 26, {0, 0, 0, 1}),
               TextAlign::Left);
  Object& check = kit::Panel(scene, name + "Check", &cardObject,
                             {r.x + r.w - 132, r.y + 8 + line + 2, 120, line - 4}, kAccent);
  Localise(kit::Label(scene, name + "CheckText", &check,
                      {r.x + r.w - 132, r.y + 8 + line + 2, 120, line - 4}, "", 24, {1, 1, 1, 1}),
           cfg, "selected");
  card.selectedCheck = &check;

  BallSkinCardLook& look = cardObject.AddComponent<BallSkinCardLook>();
  look.nameKor = cfg.GetString(at + ".nameKor");
  look.nameEng = cfg.GetString(at + ".nameEng");
  look.card = &card;
  look.swatch = &swatch;
  look.byRange = byRange;

  kit::Bind(button, card, &Button_BallSkinProduct::OnClickButtonSkin);
  return card;
}

}  // namespace

void BuildSkinPanel(MainSceneParts& parts) {
  Scene& scene = parts.scene;
  const Config& cfg = parts.config;
  const int skins = cfg.Count("skins");
  if (skins <= 0) {
    Log::Error("the config has no [[skins]]; the ball skin panel is not built");
    return;
  }

  Object& panel =
      kit::Anchored(kit::Panel(scene, "BallSkinUI", &parts.canvas,
                               {0, kPanelTop, kCanvasWidth, kScreenBottom - kPanelTop}, kSheet),
                    Anchor::Stretch);
  Localise(Aligned(kit::Label(scene, "BallSkinTitle", &panel, {kMargin, kPanelTop + 16, 520, 72},
                              "", 40, kInk),
                   TextAlign::Left),
           cfg, "title");
  Text* closeLabel = nullptr;
  Button& close =
      kit::ButtonNode(scene, "BallSkinCloseButton", &panel, {576, kPanelTop + 12, 120, kTouch},
                      kPrimary, "", 30, &closeLabel);
  Localise(*closeLabel, cfg, "close");
  Localise(Aligned(kit::Label(scene, "BallSkinHint", &panel, {kMargin, kPanelTop + 100, 672, 40},
                              "", 24, kMuted),
                   TextAlign::Left),
           cfg, "hint");

  const int rows = (skins + kColumns - 1) / kColumns;
  const float cardHeight =
      std::min(kMaxCardHeight, (kGridBottom - kGridTop - static_cast<float>(rows - 1) * kRowGap) /
                                   static_cast<float>(rows));
  Button_BallSkinProduct* first = nullptr;
  for (int skin = 0; skin < skins; ++skin) {
    const float x = kMargin + static_cast<float>(skin % kColumns) * (kCardWidth + kColumnGap);
    const float y = kGridTop + static_cast<float>(skin / kColumns) * (cardHeight + kRowGap);
    Button_BallSkinProduct& card =
        BuildCard(scene, cfg, panel, skin, {x, y, kCardWidth, cardHeight});
    if (!first) first = &card;
  }

  // Confirming and closing act on the panel, not on a card: card 0 serves both.
  Text* confirmLabel = nullptr;
  Button& confirm = kit::ButtonNode(scene, "BallSkinConfirmButton", &panel, {210, 1080, 300, 88},
                                    kAccent, "", 34, &confirmLabel);
  kit::Anchored(confirm.object(), Anchor::Bottom);
  Localise(*confirmLabel, cfg, "confirm");
  if (first) {
    kit::Bind(confirm, *first, &Button_BallSkinProduct::OnClickDecideSkin);
    kit::Bind(close, *first, &Button_BallSkinProduct::OnCancelSkin);
  }

  panel.SetActive(false);

  Object* open = parts.sheet.FindChild("CommonButton5");
  Button* openButton = open ? open->GetComponent<Button>() : nullptr;
  if (!openButton) {
    Log::Error("main menu has no button CommonButton5; the ball skin panel cannot be opened");
    return;
  }
  Button_BallSkin& opener = open->AddComponent<Button_BallSkin>();
  opener.ballSkinUI = &panel;
  kit::Bind(*openButton, opener, &Button_BallSkin::OnClicButtonBallSkin);
}

}  // namespace brim
