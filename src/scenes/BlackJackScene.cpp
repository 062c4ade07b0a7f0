// The blackjack scene "BlackJack": a felt table seen by the scene's camera, with the
// dealer's ten card positions above and the player's eleven below, the deck, the four
// bet buttons and their chips, the deal, hit and stand buttons, the notice, the coin
// burst of a win, and the modal result panel that opens when a loss has emptied the
// cash. The 53 card pictures are drawn by the game the first time the table is built.
#include <array>
#include <string>

#include "minigames/BlackJackManager.h"
#include "minigames/CardPictures.h"
#include "minigames/CardScript.h"
#include "minigames/CoinEffect.h"
#include "minigames/DeckScript.h"
#include "minigames/PlayerScript.h"
#include "platform/config/Config.h"
#include "platform/render/RenderComponents.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"

namespace brim {

namespace {

constexpr Color kTableBack{0.05f, 0.20f, 0.12f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kCream{0.96f, 0.92f, 0.78f, 1};
constexpr Color kCardWhite{1, 1, 1, 1};
constexpr float kCardW = 100.0f, kCardH = 140.0f;  // canvas pixels, the pictures' 5:7
// Chip colours of 10, 20, 40 and 80.
constexpr std::array<Color, 4> kChipColors{
    Color{0.20f, 0.45f, 0.85f, 1}, Color{0.85f, 0.18f, 0.18f, 1}, Color{0.15f, 0.60f, 0.30f, 1},
    Color{0.15f, 0.15f, 0.18f, 1}};
constexpr std::array<int, 4> kDenominations{10, 20, 40, 80};

// A row of hidden card positions, each an Image that shows a card picture.
PlayerScript& Hand(Scene& scene, Object& canvas, const std::string& name,
                   const std::string& cardName, int count, float x0, float step, float y,
                   DeckScript& deck) {
  Object& handObject = kit::Node(scene, name, &canvas,
                                 {x0, y, step * static_cast<float>(count - 1) + kCardW, kCardH});
  PlayerScript& hand = handObject.AddComponent<PlayerScript>();
  hand.deckScript = &deck;
  for (int i = 0; i < count; ++i) {
    Object& card = kit::Node(scene, cardName + std::to_string(i + 1), &handObject,
                             {x0 + step * static_cast<float>(i), y, kCardW, kCardH});
    card.AddComponent<Image>(kCardWhite, cards::kBackName);
    card.AddComponent<CardScript>();
    card.SetActive(false);
    hand.hand.push_back(&card);
  }
  return hand;
}

// The table's texts in the player's language: config [BlackJack] <key>Kor or <key>Eng.
struct Says {
  const Config& cfg;
  std::string lang;
  std::string operator()(const std::string& key) const {
    return cfg.GetString("BlackJack." + key + lang);
  }
};

// Top bar: the way out, the title and the cash.
void BuildTopBar(Scene& scene, Object& canvas, BlackJackManager& table, const Says& say) {
  Text* quitLabel = nullptr;
  Button& quit = kit::ButtonNode(scene, "QuitBlackJackButton", &canvas, {24, 18, 170, kTouch},
                                 kPrimary, say("quit"), 28, &quitLabel);
  kit::Anchored(quit.object(), Anchor::Top);
  kit::Bind(quit, table, &BlackJackManager::QuitBlackJack);
  kit::Anchored(
      kit::Label(scene, "BlackJackTitle", &canvas, {200, 24, 320, 70}, say("title"), 40, kCream)
          .object(),
      Anchor::Top);
  kit::Anchored(
      kit::Label(scene, "CashCaption", &canvas, {526, 16, 170, 36}, say("cash"), 24, kCream)
          .object(),
      Anchor::Top);
  table.cashText = &kit::Label(scene, "cashText", &canvas, {526, 50, 170, 50}, "0", 36, kWhite);
  kit::Anchored(table.cashText->object(), Anchor::Top);
}

// The deck: a small stack of backs, the top one the deck object.
DeckScript& BuildDeck(Scene& scene, Object& canvas) {
  for (int i = 2; i >= 1; --i)
    kit::Node(
        scene, "DeckStack" + std::to_string(i), &canvas,
        {600.0f - 3.0f * static_cast<float>(i), 300.0f + 3.0f * static_cast<float>(i), 90, 126})
        .AddComponent<Image>(kCardWhite, cards::kBackName);
  Object& deckObject = kit::Node(scene, "Deck", &canvas, {600, 300, 90, 126});
  deckObject.AddComponent<Image>(kCardWhite, cards::kBackName);
  DeckScript& deck = deckObject.AddComponent<DeckScript>();
  deck.cardSprites = cards::SlotNames();
  return deck;
}

// The chips lying on the table, and the bets.
void BuildBets(Scene& scene, Object& canvas, BlackJackManager& table) {
  for (size_t d = 0; d < 4; ++d) {
    const std::string n = std::to_string(kDenominations[d]);
    Button& chip = kit::ButtonNode(scene, "betChip" + n, &canvas,
                                   {160.0f + 110.0f * static_cast<float>(d), 770, 90, 90},
                                   kChipColors[d], n, 30);
    chip.object().SetActive(false);
    Button& bet = kit::ButtonNode(scene, "betBtn" + n, &canvas,
                                  {70.0f + 160.0f * static_cast<float>(d), 920, 110, 110},
                                  kChipColors[d], n, 36);
    if (d == 0) table.betChip10 = &chip, table.betBtn10 = &bet;
    if (d == 1) table.betChip20 = &chip, table.betBtn20 = &bet;
    if (d == 2) table.betChip40 = &chip, table.betBtn40 = &bet;
    if (d == 3) table.betChip80 = &chip, table.betBtn80 = &bet;
  }
  table.betsText =
      &kit::Label(scene, "betsText", &canvas, {210, 866, 300, 46}, "Bets: 0", 30, kCream);
}

// Deal, and hit and stand in its place while a deal is open.
void BuildDealButtons(Scene& scene, Object& canvas, BlackJackManager& table, const Says& say) {
  Button& deal =
      kit::ButtonNode(scene, "dealBtn", &canvas, {220, 1080, 280, 100}, kAccent, say("deal"), 36);
  Button& hit =
      kit::ButtonNode(scene, "hitBtn", &canvas, {90, 1080, 250, 100}, kAccent, say("hit"), 36);
  Text* standLabel = nullptr;
  Button& stand = kit::ButtonNode(scene, "standBtn", &canvas, {380, 1080, 250, 100}, kPrimary,
                                  "Stand", 36, &standLabel);
  hit.object().SetActive(false);
  stand.object().SetActive(false);
  table.dealBtn = &deal;
  table.hitBtn = &hit;
  table.standBtn = &stand;
  table.standBtnText = standLabel;
}

// The coin burst of a win, from the middle of the table; touches pass through it.
void BuildCoinEffect(Scene& scene, BlackJackManager& table) {
  Object& coins = scene.CreateTemplate("CoinEffect");
  coins.AddComponent<RectTransform>(Rect{0, 0, kCanvasWidth, kCanvasHeight});
  coins.AddComponent<CanvasGroup>().blocksTouches = false;
  coins.AddComponent<CoinEffect>();
  for (int i = 0; i < 14; ++i) {
    Object& coin = scene.CreateObject("Coin" + std::to_string(i + 1), &coins);
    coin.AddComponent<RectTransform>(Rect{330, 590, 56, 56});
    coin.AddComponent<Image>(Color{0.98f, 0.80f, 0.20f, 1});
  }
  table.coinEffect = &coins;
}

}  // namespace

void BuildBlackJackScene(Scene& scene) {
  cards::DrawAll(scene.engine().services().pictures);
  const Config cfg = Config::Load(*scene.engine().services().resources, "BlackJack");
  const Says say{cfg, kit::LanguageSuffix(scene.engine())};

  // The table in the world: a wooden rail around the felt, filling the camera's view.
  kit::FramedBoard(scene, "TableCamera", kTableBack, "TableRail",
                   Material{"rail", {0.36f, 0.20f, 0.10f, 1}, 0.3f, false}, "TableFelt",
                   Material{"felt", {0.07f, 0.42f, 0.22f, 1}, 0.0f, false}, 5.7f, 10.4f);

  // On a taller screen the table keeps to the middle (as the camera's view of the felt
  // does) and the top bar to the top.
  Object& canvas = kit::Anchored(
      kit::Panel(scene, "Canvas", nullptr, {0, 0, kCanvasWidth, kCanvasHeight}, kTableBack),
      Anchor::Fill);
  Object& tableObject =
      kit::Node(scene, "BlackJackManager", &canvas, {0, 0, kCanvasWidth, kCanvasHeight});
  BlackJackManager& table = tableObject.AddComponent<BlackJackManager>();
  BuildTopBar(scene, canvas, table, say);
  DeckScript& deck = BuildDeck(scene, canvas);

  // The dealer: the count, ten positions, the cover over the face-down second card.
  table.dealerScoreText =
      &kit::Label(scene, "dealerScoreText", &canvas, {210, 112, 300, 50}, "Dealer : 0", 32, kWhite);
  // Both rows lie on the felt (x 64 to 656), the longest hand included.
  table.dealerScript = &Hand(scene, canvas, "DealerHand", "DealerCard", 10, 64, 52, 166, deck);
  Object& cover = kit::Node(scene, "hideCard", &canvas, {116, 166, kCardW, kCardH});
  cover.AddComponent<Image>(kCardWhite, cards::kBackName).SetEnabled(false);
  table.hideCard = &cover;

  // The outcome of the last deal.
  table.mainText =
      &kit::Label(scene, "mainText", &canvas, {40, 440, 540, 90}, say("firstMessage"), 40, kCream);

  // The player: eleven positions and the count.
  table.playerScript = &Hand(scene, canvas, "PlayerHand", "PlayerCard", 11, 64, 49, 550, deck);
  table.scoreText =
      &kit::Label(scene, "scoreText", &canvas, {210, 700, 300, 50}, "Player : 0", 32, kWhite);

  BuildBets(scene, canvas, table);
  BuildDealButtons(scene, canvas, table, say);

  // The notice: over the outcome line for 1.5 s; touches pass through it.
  Object& notice =
      kit::Panel(scene, "noticeUI", &canvas, {140, 445, 440, 80}, {0.08f, 0.08f, 0.10f, 0.88f});
  notice.AddComponent<CanvasGroup>().blocksTouches = false;
  table.noticeMSG = &kit::Label(scene, "noticeMSG", &notice, {140, 445, 440, 80}, "", 32, kWhite);
  table.noticeUI = &notice;

  BuildCoinEffect(scene, table);

  // The result panel: modal, over the whole table.
  const kit::ResultCard result = kit::ResultCardNode(
      scene, "resultUI", canvas, "Result", say("resultTitle"), 38, say("resultCaption"),
      "resultMoneyText", "ResultQuitButton", say("resultQuit"));
  table.resultMoneyText = &result.value;
  kit::Bind(result.button, table, &BlackJackManager::QuitBlackJack);
  table.resultUI = &result.panel;
}

}  // namespace brim
