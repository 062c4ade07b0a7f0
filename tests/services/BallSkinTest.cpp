#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw/BallManager.h"
#include "draw/NumberBall.h"
#include "platform/Object.h"
#include "platform/config/Config.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Widgets.h"
#include "services/Button_BallSkinProduct.h"
#include "state/DataManager.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

// Colours of a card's price text: red when the balance is short of the price, black when it covers
// it, blue for the skin in use.
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

class BallSkinTest : public ::testing::Test {
 protected:
  // A run with `balance` points and the skin `inUse` stored.
  void Boot(int32_t balance, int32_t inUse = 0, const std::string& language = "en") {
    // Language, balance and skin have to be set before the boot, which is when the game takes them
    // up.
    harness.device().language = language;
    harness.store().SetInt("Point", balance);
    harness.store().SetInt("BallSkin", inUse);
    harness.Boot();
    harness.Step();
    ASSERT_TRUE(harness.ToMenu());
    ASSERT_TRUE(dm().startupCompleted());
    // Leaves out the startup lines, so InfoLines returns only what the test itself caused.
    harness.log().Clear();
  }
  // Opens the panel; the cards start with the next frame.
  void Open() {
    ASSERT_TRUE(harness.Press("CommonButton5"));
    harness.Step();
  }
  // One refresh period of the cards. Right after Open this is the first refresh, before which
  // prices and marks are not up to date.
  void Refresh() { harness.Advance(1.0); }
  void Confirm() { ASSERT_TRUE(harness.Press("BallSkinConfirmButton")); }
  void Select(int skin) { ASSERT_TRUE(harness.Press(CardName(skin))); }

  static std::string CardName(int skin) { return "BallSkinCard" + std::to_string(skin); }
  DataManager& dm() { return *DataManager::instance; }
  // Looked up on each call, so a test that boots in a loop never holds a card of an earlier run.
  Button_BallSkinProduct& Card(int skin) {
    return *harness.Find(CardName(skin))->GetComponent<Button_BallSkinProduct>();
  }
  std::string PriceText(int skin) { return harness.TextOf(CardName(skin) + "Price"); }
  Color PriceColor(int skin) {
    return harness.Find(CardName(skin) + "Price")->GetComponent<Text>()->color;
  }
  bool Checked(int skin) { return harness.IsActive(CardName(skin) + "Check"); }
  // Info lines alone; tests look for warnings and errors separately. Comparing the whole list also
  // shows that no further info line was written.
  std::vector<std::string> InfoLines() {
    std::vector<std::string> lines;
    for (const LogLine& l : harness.log().Lines())
      if (l.level == LogLevel::Info) lines.push_back(l.text);
    return lines;
  }
  // The balance exists in three places, the manager's field, the store and the label on screen,
  // and a payment has to reach all of them.
  void ExpectBalance(int32_t balance) {
    EXPECT_EQ(dm().point, balance);
    EXPECT_EQ(harness.store().GetInt("Point"), balance);
    EXPECT_EQ(harness.TextOf("PointText"), "My Lucky Coin : " + std::to_string(balance));
  }
  // Returns Ref handles because a test keeps them past the balls' destruction; a handle then tests
  // false where a raw pointer would dangle.
  std::vector<Ref<Object>> Balls() {
    std::vector<Ref<Object>> balls;
    for (Object* b : harness.engine().FindAllWithTag("Ball")) balls.emplace_back(b);
    return balls;
  }
  // Every ball in the machine wears the skin's material, and the fire only with 13.
  void ExpectBallsWear(int skin) {
    const auto balls = Balls();
    // With no balls the loop below would pass without checking anything.
    ASSERT_FALSE(balls.empty());
    const Material& material = BallManager::instance->BallMat.at(static_cast<size_t>(skin));
    for (const Ref<Object>& ball : balls) {
      SCOPED_TRACE("ball " + ball->name);
      EXPECT_EQ(ball->GetComponent<MeshRenderer>()->material, material);
      EXPECT_EQ(ball->FindChild("FireEffect")->activeSelf(), skin == 13);
    }
  }

  test::GameHarness harness;
};

TEST_F(BallSkinTest, PanelHasACardForEverySkinAndOpensFromTheMenu) {
  Boot(0);
  EXPECT_FALSE(harness.IsActive("BallSkinUI"));
  Open();
  EXPECT_TRUE(harness.IsActive("BallSkinUI"));

  const Config cfg = Config::Load(*harness.services().resources, "main2");
  const int skins = cfg.Count("skins");
  ASSERT_GE(skins, 14);
  ASSERT_EQ(BallManager::instance->BallMat.size(), static_cast<size_t>(skins));
  for (int n = 0; n < skins; ++n) {
    SCOPED_TRACE(CardName(n));
    const std::string at = "skins[" + std::to_string(n) + "]";
    EXPECT_EQ(Card(n).skinNum, n);
    EXPECT_EQ(Card(n).skinPrice, cfg.GetInt(at + ".price", -1));
    EXPECT_GE(Card(n).skinPrice, 0);
    EXPECT_EQ(harness.TextOf(CardName(n) + "Name"), cfg.GetString(at + ".nameEng"));
    const Color swatch = harness.Find(CardName(n) + "Swatch")->GetComponent<Image>()->color;
    if (cfg.Has(at + ".byRange") && cfg.GetBool(at + ".byRange", false)) {
      // A skin coloured by range shows a ball of each range in place of one colour.
      EXPECT_EQ(swatch.a, 0.0f);
      for (size_t range = 0; range < kDefaultBallPalette.size(); ++range)
        EXPECT_EQ(harness.Find(CardName(n) + "Range" + std::to_string(range + 1))
                      ->GetComponent<Image>()
                      ->color,
                  kDefaultBallPalette[range]);
    } else {
      EXPECT_EQ(swatch, BallManager::instance->BallMat[static_cast<size_t>(n)].color);
    }
    EXPECT_EQ(Checked(n), n == 0);  // the panel opens on the skin in use, marked at once
  }
  EXPECT_EQ(Card(0).skinPrice, 0) << "the plain skin is always free to return to";

  ASSERT_TRUE(harness.Press("BallSkinCloseButton"));
  EXPECT_FALSE(harness.IsActive("BallSkinUI"));
}

TEST_F(BallSkinTest, RefreshShowsTheSkinInUseInBlueInTheDeviceLanguage) {
  const struct {
    std::string language, using_, name, title, confirm;
  } cases[] = {
      {"en", "Using", "Blaze", "Ball Skins", "Apply"},
      {"ko", "사용중", "불꽃", "볼 스킨", "적용"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    Boot(0, 13, c.language);
    Open();
    EXPECT_EQ(harness.TextOf("BallSkinTitle"), c.title);
    EXPECT_EQ(harness.TextOf("BallSkinConfirmButtonText"), c.confirm);
    EXPECT_EQ(harness.TextOf(CardName(13) + "Name"), c.name);
    EXPECT_EQ(PriceText(13), c.using_) << "the cards are right the moment they are shown";
    EXPECT_EQ(PriceColor(13), kBlue);
    EXPECT_EQ(PriceText(0), "0");
    EXPECT_EQ(PriceColor(0), kBlack);
  }
}

TEST_F(BallSkinTest, PriceTurnsRedWhenTheBalanceIsShortOfIt) {
  const struct {
    int32_t balance;
    Color colour;
  } cases[] = {{80, kRed}, {99, kRed}, {100, kBlack}, {150, kBlack}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.balance);
    Boot(c.balance);
    Open();
    // Set on the card itself, so the limit under test does not depend on the configured prices. 99
    // is short of 100, while 100 covers it.
    Card(7).skinPrice = 100;
    Refresh();
    // Despite its name, myPrice holds the balance the card saw at its last refresh.
    EXPECT_EQ(Card(7).myPrice, c.balance);
    EXPECT_EQ(PriceText(7), "100");
    EXPECT_EQ(PriceColor(7), c.colour);
  }

  // The balance falls below the price while the panel is open: red within 1 s.
  dm().MinusPoint(60);
  // The last case left 150 points, so 150 - 60 = 90 is now short of 100. The card looks only once
  // a second and still shows black at 0.9 s.
  harness.Advance(0.9);
  EXPECT_EQ(PriceColor(7), kBlack);
  harness.Advance(0.1);
  EXPECT_EQ(PriceColor(7), kRed);
}

// A refused selection writes its log line and tells the player why in a toast; it
// changes nothing.
TEST_F(BallSkinTest, RefusedSelectionsWriteTheirLogLineAndSayWhy) {
  const struct {
    int32_t balance, inUse, skin;
    std::string line, toast;
  } cases[] = {
      {80, 0, 7, "포인트 부족", "Not enough Lucky Coins for this skin."},    // price 100
      {500, 3, 3, "사용 중인 스킨입니다.", "This skin is already in use."},  // affordable or not
      {0, 5, 5, "사용 중인 스킨입니다.", "This skin is already in use."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line + " " + std::to_string(c.skin));
    Boot(c.balance, c.inUse);
    Open();
    Card(c.skin).skinPrice = 100;
    const size_t toasts = harness.OutputLines("toast: " + c.toast).size();
    Select(c.skin);
    EXPECT_EQ(InfoLines(), std::vector<std::string>{c.line});
    EXPECT_EQ(harness.OutputLines("toast: " + c.toast).size(), toasts + 1);
    EXPECT_EQ(dm().selectedBallNum, c.inUse);  // the selection stays on the skin in use
    EXPECT_EQ(dm().selectedBallPrice, 0);
    ExpectBalance(c.balance);
    EXPECT_EQ(dm().myBallMat, c.inUse);
  }
}

TEST_F(BallSkinTest, SelectAndConfirmPaysPersistsAndRebuildsTheMachine) {
  const struct {
    int skin;
    int32_t balance, price;
  } cases[] = {{7, 150, 100}, {13, 320, 300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skin);
    // Boot also resets the stored skin to 0, which the previous round left at the skin it bought.
    Boot(c.balance);
    harness.Advance(3.0);  // a few balls in the plain skin
    ExpectBallsWear(0);
    // Handles to the balls of the old skin, used further down to show that none of them survives
    // the change.
    const auto before = Balls();

    Open();
    Card(c.skin).skinPrice = c.price;
    Select(c.skin);
    EXPECT_EQ(InfoLines(), std::vector<std::string>{"스킨 변경 완료"});
    EXPECT_EQ(dm().selectedBallNum, c.skin);
    EXPECT_EQ(dm().selectedBallPrice, c.price);
    ExpectBalance(c.balance);  // nothing is paid before the confirmation
    Refresh();
    EXPECT_TRUE(Checked(c.skin));
    EXPECT_FALSE(Checked(0));

    // Removes the selection's line, so the list below holds the confirmation's line alone.
    harness.log().Clear();
    Confirm();
    EXPECT_EQ(InfoLines(), std::vector<std::string>{std::to_string(c.skin) + "번호로 스킨 변경, " +
                                                    std::to_string(c.price) + "지출"});
    // 150 - 100 = 50 for skin 7 and 320 - 300 = 20 for skin 13.
    ExpectBalance(c.balance - c.price);
    EXPECT_EQ(dm().myBallMat, c.skin);
    EXPECT_EQ(harness.store().GetInt("BallSkin"), c.skin);
    EXPECT_FALSE(harness.IsActive("BallSkinUI"));
    EXPECT_EQ(dm().selectedBallNum, c.skin) << "the selection stays after a confirmation";

    harness.Step();  // the old balls go at the end of the frame
    for (const Ref<Object>& ball : before) EXPECT_FALSE(ball) << "a ball of the old skin survived";
    // Gives the machine time to fill again; ExpectBallsWear needs at least one ball.
    harness.Advance(6.0);
    ExpectBallsWear(c.skin);

    // Shown again, the cards refresh again: the bought skin is in use.
    Open();
    Refresh();
    EXPECT_EQ(PriceText(c.skin), "Using");
    EXPECT_EQ(PriceColor(c.skin), kBlue);
    EXPECT_EQ(PriceText(0), "0");

    // The next run starts with the skin.
    harness.Boot();
    harness.Step();
    ASSERT_TRUE(harness.ToMenu());
    EXPECT_EQ(dm().myBallMat, c.skin);
    harness.Advance(2.0);
    ExpectBallsWear(c.skin);
  }
}

TEST_F(BallSkinTest, ConfirmingTheSkinInUseAgainChargesNothing) {
  Boot(250);
  Open();
  Card(7).skinPrice = 100;
  Select(7);
  Confirm();
  ExpectBalance(150);
  // Taken after the purchase; equal handles at the end mean the very same balls, not just the same
  // number of them.
  const auto balls = Balls();
  Open();
  Confirm();  // the same selection, now the skin in use
  ExpectBalance(150);
  EXPECT_EQ(dm().myBallMat, 7);
  // The log was not cleared in between, so this single line is the first confirmation's and the
  // second one added none.
  EXPECT_EQ(harness.log().Count("7번호로 스킨 변경, 100지출"), 1);
  EXPECT_TRUE(harness.log().Contains(LogLevel::Info, "skin 7 is already in use; nothing charged"));
  EXPECT_FALSE(harness.IsActive("BallSkinUI"));
  EXPECT_EQ(Balls(), balls);  // the machine was not rebuilt for nothing
}

TEST_F(BallSkinTest, AConfirmTheBalanceCanNoLongerPayShowsTheShopAndChangesNothing) {
  Boot(150, 2);
  Open();
  Card(7).skinPrice = 100;
  Select(7);
  // The selection was accepted at 150 points; 150 - 100 = 50 no longer covers the price, so the
  // confirmation must check the balance again itself.
  dm().MinusPoint(100);  // spent elsewhere while the panel is open
  harness.log().Clear();
  Confirm();
  ExpectBalance(50);
  EXPECT_EQ(dm().myBallMat, 2);
  EXPECT_EQ(harness.store().GetInt("BallSkin"), 2);
  EXPECT_EQ(InfoLines(), std::vector<std::string>{"포인트 부족"});
  EXPECT_TRUE(harness.IsActive("RecommendShopUI"));
  ASSERT_TRUE(harness.Press("RecommendShopCloseButton"));  // over the skins, and back to them
  EXPECT_TRUE(harness.IsActive("BallSkinUI"));
}

// The panel opens on the skin in use, a new player's (nothing stored: Lottery Colours) as
// any other: its card is marked at once, and "Apply" before another choice, or after
// going back to it, changes nothing and charges nothing. Reopened after a choice that
// was not applied, the panel is back on the skin in use.
TEST_F(BallSkinTest, ThePanelOpensOnTheSkinInUseAndApplyingItChangesNothing) {
  const int32_t newPlayer = -1;
  for (const int32_t stored : {newPlayer, 5, 0}) {
    SCOPED_TRACE(stored);
    harness.store().SetInt("Point", 120);
    if (stored != newPlayer) harness.store().SetInt("BallSkin", stored);
    harness.Boot();
    harness.Step();
    ASSERT_TRUE(harness.ToMenu());
    const int32_t inUse = dm().myBallMat;
    if (stored == newPlayer) {
      EXPECT_EQ(inUse, 14);
    }
    harness.Advance(3.0);
    const auto balls = Balls();
    const int other = inUse == 2 ? 3 : 2;  // price 50
    struct Step {
      const char* what;
      int pick;  // -1: none
    };
    for (const Step step : {Step{"Apply at once", -1}, Step{"another, then back", other}}) {
      SCOPED_TRACE(step.what);
      harness.log().Clear();
      Open();
      for (int n = 0; n < 15; ++n) EXPECT_EQ(Checked(n), n == inUse) << CardName(n);
      if (step.pick >= 0) {
        Select(step.pick);
        Refresh();
        EXPECT_TRUE(Checked(step.pick));
        Select(inUse);  // the card in use: "already in use", and the choice goes back to it
        Refresh();
        EXPECT_TRUE(Checked(inUse));
        EXPECT_FALSE(Checked(step.pick));
      }
      Confirm();
      EXPECT_FALSE(harness.IsActive("BallSkinUI"));
      EXPECT_EQ(dm().myBallMat, inUse);
      EXPECT_EQ(harness.store().GetInt("BallSkin"), inUse);
      ExpectBalance(120);
      EXPECT_TRUE(harness.log().Contains(
          LogLevel::Info, "skin " + std::to_string(inUse) + " is already in use; nothing charged"));
      harness.Step();
      for (const Ref<Object>& ball : balls) EXPECT_TRUE(ball) << "the machine was rebuilt";
    }

    // A choice closed without applying: the next opening is on the skin in use again,
    // with no mark left on the card chosen.
    Open();
    Select(other);
    Refresh();
    ASSERT_TRUE(Checked(other));
    ASSERT_TRUE(harness.Press("BallSkinCloseButton"));
    Open();
    EXPECT_TRUE(Checked(inUse));
    EXPECT_FALSE(Checked(other));
    EXPECT_EQ(dm().selectedBallNum, inUse);
    ASSERT_TRUE(harness.Press("BallSkinCloseButton"));
  }
}

TEST_F(BallSkinTest, ACardOrSelectionWithoutAMaterialOrWithANegativePriceChangesNothing) {
  // Cards set up wrongly: refused when selected, with a warning. kPastTheLast stands for
  // the first skin number the machine has no material for.
  constexpr int32_t kPastTheLast = 1000;
  const auto skinNumber = [](int32_t n) {
    return n == kPastTheLast ? static_cast<int32_t>(BallManager::instance->BallMat.size()) : n;
  };
  const struct { int32_t skinNum, price; } cards[] = {{kPastTheLast, 10}, {-1, 10}, {2, -50}};
  for (const auto& c : cards) {
    SCOPED_TRACE("card " + std::to_string(c.skinNum) + " at " + std::to_string(c.price));
    Boot(100, 1);
    Open();
    Card(2).skinNum = skinNumber(c.skinNum);
    Card(2).skinPrice = c.price;
    Select(2);
    EXPECT_TRUE(harness.log().Contains(LogLevel::Warning, "cannot be selected"));
    EXPECT_TRUE(InfoLines().empty());
    EXPECT_EQ(dm().selectedBallNum, 1);  // still the skin in use
    EXPECT_EQ(dm().selectedBallPrice, 0);
  }

  // A selection that did not come from a card: the confirmation stops before any change.
  const struct { int32_t num, price; } selections[] = {{kPastTheLast, 10}, {-3, 10}, {4, -500}};
  for (const auto& s : selections) {
    SCOPED_TRACE("selection " + std::to_string(s.num) + " at " + std::to_string(s.price));
    Boot(100, 1);
    Open();
    dm().selectedBallNum = skinNumber(s.num);
    dm().selectedBallPrice = s.price;
    Confirm();
    EXPECT_TRUE(harness.log().Contains(LogLevel::Error, "the confirmation changed nothing"));
    EXPECT_TRUE(InfoLines().empty());
    EXPECT_EQ(dm().myBallMat, 1);
    EXPECT_EQ(harness.store().GetInt("BallSkin"), 1);
    ExpectBalance(100);
    EXPECT_TRUE(harness.IsActive("BallSkinUI"));
  }
}

}  // namespace
}  // namespace brim
