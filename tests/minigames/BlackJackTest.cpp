// The blackjack table, played through the real scenes: in from the main menu's
// mini-game chooser, bets and deals pressed as a player would. Hands are arranged by
// stacking the deck: the next shuffle's order is drawn by the deck's own
// DrawShuffleOrder from a copy of the shared random generator (DeckTest pins that order
// for a seed), and the wanted values are put where that shuffle will move to the dealt
// slots.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <numeric>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "minigames/BlackJackManager.h"
#include "minigames/CardScript.h"
#include "minigames/DeckScript.h"
#include "minigames/PlayerScript.h"
#include "platform/Object.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

constexpr int kSlots = DeckScript::kSlots;

// Where the next Shuffle moves the slots: after it, slot s holds what slot from[s] held.
using ShufflePlan = DeckScript::ShuffleOrder;
ShufflePlan PredictShuffle(Random random) { return DeckScript::DrawShuffleOrder(random); }

class BlackJackTable : public ::testing::Test {
 protected:
  // Enters the table from the main menu with `points` in the balance and one heart.
  void Enter(int points) {
    harness.store().SetInt("Point", points);
    harness.store().SetInt("dailyMiniGameHP", 1);
    harness.Boot();
    harness.Step();
    ASSERT_TRUE(harness.ToMenu());
    ASSERT_TRUE(harness.Press("CommonButton4"));
    ASSERT_TRUE(harness.Press("BlackJackButton"));
    harness.Step();
    ASSERT_NE(harness.Find("BlackJackManager"), nullptr);
    harness.Advance(0.5);  // the hands load the cash at 0.2 s, the table reads it at 0.4 s
  }

  BlackJackManager& table() {
    return *harness.Find("BlackJackManager")->GetComponent<BlackJackManager>();
  }
  DeckScript& deck() { return *harness.Find("Deck")->GetComponent<DeckScript>(); }
  PlayerScript& player() { return *table().playerScript; }
  PlayerScript& dealer() { return *table().dealerScript; }
  int Cash() { return player().GetMoney(); }
  int StoredPoint() { return harness.store().GetInt("Point", -1); }

  // Arranges the deck so that the next deal gives the player p1, p2, the dealer d1, d2,
  // and the cards after them (hits, then the dealer's draws) are `more`, in order.
  void Stack(int p1, int p2, int d1, int d2, const std::vector<int>& more = {}) {
    const ShufflePlan plan = PredictShuffle(harness.services().random);
    std::vector<int> order{p1, p2, d1, d2};
    order.insert(order.end(), more.begin(), more.end());
    for (size_t i = 0; i < order.size(); ++i) {
      const size_t slot = (static_cast<size_t>(plan.start) + i) % kSlots;
      deck().cardValues[static_cast<size_t>(plan.from[slot])] = order[i];
    }
  }

  void Deal(int p1, int p2, int d1, int d2, const std::vector<int>& more = {}) {
    Stack(p1, p2, d1, d2, more);
    ASSERT_TRUE(harness.Press("dealBtn"));
  }

  test::GameHarness harness;
};

// Leaving at once, before the hands took the cash from the balance (0.2 s), changes
// nothing: the cash of 0 then is no loss.
TEST_F(BlackJackTable, LeavingAtOnceKeepsTheBalance) {
  harness.store().SetInt("Point", 300);
  harness.store().SetInt("dailyMiniGameHP", 1);
  harness.Boot();
  harness.Step();
  ASSERT_TRUE(harness.ToMenu());
  ASSERT_TRUE(harness.Press("CommonButton4"));
  ASSERT_TRUE(harness.Press("BlackJackButton"));
  harness.Step(3);
  ASSERT_LT(player().GetMoney(), 1);  // the cash is not taken yet
  ASSERT_TRUE(harness.Press("QuitBlackJackButton"));
  harness.Step(2);
  EXPECT_EQ(StoredPoint(), 300);
}

TEST_F(BlackJackTable, FreshDeckHoldsTheSlotValues) {
  Enter(100);
  const std::array<int, 15> first{10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10, 10, 1};
  for (size_t i = 0; i < first.size(); ++i)
    EXPECT_EQ(deck().cardValues[i], first[i]) << "slot " << i;
  for (size_t ace : {1u, 14u, 27u, 40u}) EXPECT_EQ(deck().cardValues[ace], 1);
  EXPECT_EQ(std::accumulate(deck().cardValues.begin(), deck().cardValues.end(), 0), 4 * 85 + 10);
  EXPECT_EQ(deck().GetCardBack(), "card_back");
  EXPECT_EQ(harness.services().pictures.size(), 53u);
}

TEST_F(BlackJackTable, ShuffleMakesExactlyTheDrawsOfThePlanAndDealsPlayerPlayerDealerDealer) {
  Enter(100);
  ASSERT_TRUE(harness.Press("betBtn10"));
  const auto valuesBefore = deck().cardValues;
  const auto spritesBefore = deck().cardSprites;
  Random expected = harness.services().random;
  const ShufflePlan plan = PredictShuffle(expected);
  for (int i = 0; i < kSlots - 1; ++i) expected.Value();
  expected.Range(0, kSlots - 1);

  ASSERT_TRUE(harness.Press("dealBtn"));
  for (size_t s = 0; s < kSlots; ++s) {
    EXPECT_EQ(deck().cardValues[s], valuesBefore[static_cast<size_t>(plan.from[s])])
        << "slot " << s;
    EXPECT_EQ(deck().cardSprites[s], spritesBefore[static_cast<size_t>(plan.from[s])])
        << "slot " << s;
  }
  // Nothing else drew from the generator: the next draw is the one after the plan's.
  Random after = harness.services().random;
  EXPECT_EQ(after.Value(), expected.Value());
  // The four cards came from consecutive slots, in the order player, player, dealer, dealer.
  const std::array<std::string, 4> dealt{
      harness.Find("PlayerCard1")->GetComponent<CardScript>()->GetSpriteName(),
      harness.Find("PlayerCard2")->GetComponent<CardScript>()->GetSpriteName(),
      harness.Find("DealerCard1")->GetComponent<CardScript>()->GetSpriteName(),
      harness.Find("DealerCard2")->GetComponent<CardScript>()->GetSpriteName()};
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(dealt[i], deck().cardSprites[(static_cast<size_t>(plan.start) + i) % kSlots])
        << "card " << i;
  EXPECT_EQ(deck().currentIndex, (plan.start + 4) % kSlots);
}

struct AceCase {
  const char* name;
  std::vector<int> player;  // the two dealt cards, then the hits
  int count;
};

TEST_F(BlackJackTable, AceCountsElevenWheneverThatFits) {
  const std::vector<AceCase> cases{
      {"ace and ace", {1, 1}, 12},       {"ace and king", {1, 10}, 21},
      {"ace, 5, then 9", {1, 5, 9}, 15}, {"three aces", {1, 1, 1}, 13},
      {"7, 8, then ace", {7, 8, 1}, 16}, {"ace and 5", {1, 5}, 16},
  };
  Enter(500);
  ASSERT_TRUE(harness.Press("betBtn10"));
  for (const AceCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<int> hits(c.player.begin() + 2, c.player.end());
    std::vector<int> more = hits;
    Deal(c.player[0], c.player[1], 10, 8, more);
    for (size_t i = 0; i < hits.size(); ++i) ASSERT_TRUE(harness.Press("hitBtn"));
    EXPECT_EQ(player().handValue, c.count);
    EXPECT_EQ(harness.TextOf("scoreText"), "Player : " + std::to_string(c.count));
    // Settle by standing twice (or at once on 21) before the next case.
    for (int press = 0; press < 2 && harness.IsActive("standBtn"); ++press) {
      ASSERT_TRUE(harness.Press("standBtn"));
    }
    ASSERT_TRUE(harness.IsActive("dealBtn"));
  }
}

TEST_F(BlackJackTable, ATwoCardTwentyOneIsSettledLikeAnyOtherCount) {
  Enter(100);
  ASSERT_TRUE(harness.Press("betBtn10"));
  Deal(1, 10, 10, 8);
  EXPECT_EQ(player().handValue, 21);
  EXPECT_TRUE(harness.IsActive("hitBtn"));
  EXPECT_FALSE(harness.IsActive("mainText"));
  ASSERT_TRUE(harness.Press("standBtn"));  // the dealer stands on 18: the deal stays open
  EXPECT_TRUE(harness.IsActive("hitBtn"));
  EXPECT_EQ(harness.TextOf("standBtnText"), "Call");
  ASSERT_TRUE(harness.Press("standBtn"));
  EXPECT_EQ(harness.TextOf("mainText"), "You win!");
  EXPECT_EQ(Cash(), 100);
}

struct SettleCase {
  const char* name;
  std::vector<std::string> bets;
  std::array<int, 4> deal;  // player, player, dealer, dealer
  std::vector<int> more;
  std::vector<std::string> presses;
  std::string message;
  int cash;  // from 100 at entry
};

const SettleCase kSettleCases[] = {
    {"a win keeps the chips",
     {"betBtn10", "betBtn40"},
     {10, 9, 10, 7},
     {},
     {"standBtn", "standBtn"},
     "You win!",
     100},
    {"a push adds half the pot",
     {"betBtn10", "betBtn40"},
     {10, 8, 10, 8},
     {},
     {"standBtn", "standBtn"},
     "Push: Bets returned",
     75},
    {"a push of 30 adds 15",
     {"betBtn10", "betBtn20"},
     {10, 8, 10, 8},
     {},
     {"standBtn", "standBtn"},
     "Push: Bets returned",
     85},
    {"a push of 10 adds 5",
     {"betBtn10"},
     {9, 9, 10, 8},
     {},
     {"standBtn", "standBtn"},
     "Push: Bets returned",
     95},
    {"a player bust settles at once",
     {"betBtn10"},
     {10, 6, 10, 10},
     {10},
     {"hitBtn"},
     "Dealer wins!",
     80},
    {"a dealer bust while drawing settles at once",
     {"betBtn20"},
     {10, 2, 10, 4},
     {10},
     {"standBtn"},
     "You win!",
     100},
    {"after the dealer stands, a hit to 21 wins",
     {"betBtn10"},
     {10, 5, 10, 7},
     {6},
     {"standBtn", "hitBtn"},
     "You win!",
     100},
    {"after the dealer stands, a hit past 21 loses",
     {"betBtn10"},
     {10, 5, 10, 7},
     {8},
     {"standBtn", "hitBtn"},
     "Dealer wins!",
     80},
    {"call with the dealer higher",
     {"betBtn40"},
     {10, 7, 10, 9},
     {},
     {"standBtn", "standBtn"},
     "Dealer wins!",
     20},
};

void PrintTo(const SettleCase& c, std::ostream* os) { *os << c.name; }

class Settlement : public BlackJackTable, public ::testing::WithParamInterface<SettleCase> {};

TEST_P(Settlement, PaysChargesOrSplitsThePotAndSavesTheCashWithTheChips) {
  const SettleCase& c = GetParam();
  Enter(100);
  for (const auto& b : c.bets) ASSERT_TRUE(harness.Press(b));
  const int pot = table().pot;
  Deal(c.deal[0], c.deal[1], c.deal[2], c.deal[3], c.more);
  for (const auto& p : c.presses) ASSERT_TRUE(harness.Press(p));
  EXPECT_EQ(harness.TextOf("mainText"), c.message);
  EXPECT_EQ(Cash(), c.cash);
  EXPECT_EQ(harness.TextOf("cashText"), std::to_string(c.cash));
  // What the player keeps on leaving: the cash and the chips on the table.
  EXPECT_EQ(StoredPoint(), c.cash + pot);
  // The bet stands for the next deal: the pot and its chips are where they were.
  EXPECT_EQ(table().pot, pot);
  for (const auto& b : c.bets) {
    EXPECT_FALSE(harness.IsActive(b));
    EXPECT_TRUE(harness.IsActive("betChip" + b.substr(6)));
  }
  EXPECT_TRUE(harness.IsActive("dealBtn"));
  EXPECT_FALSE(harness.IsActive("hitBtn"));
  EXPECT_FALSE(harness.IsActive("standBtn"));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, Settlement, ::testing::ValuesIn(kSettleCases),
                         [](const ::testing::TestParamInfo<SettleCase>& info) {
                           std::string n;
                           for (const char* p = info.param.name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) n += *p;
                           return n;
                         });

TEST_F(BlackJackTable, ALossThatLeavesNothingToBetOpensTheModalResultPanel) {
  Enter(90);
  ASSERT_TRUE(harness.Press("betBtn10"));
  ASSERT_TRUE(harness.Press("betBtn80"));
  EXPECT_EQ(harness.TextOf("cashText"), "0");
  EXPECT_EQ(harness.TextOf("betsText"), "Bets: 90");
  Deal(10, 7, 10, 9);
  ASSERT_TRUE(harness.Press("standBtn"));
  ASSERT_TRUE(harness.Press("standBtn"));
  EXPECT_EQ(harness.TextOf("mainText"), "Dealer wins!");
  // The cash could not pay the pot again: the lost chips left the table.
  EXPECT_EQ(Cash(), 0);
  EXPECT_EQ(table().pot, 0);
  EXPECT_EQ(harness.TextOf("betsText"), "Bets: 0");
  EXPECT_FALSE(harness.IsActive("betChip80"));
  EXPECT_EQ(StoredPoint(), 0);
  harness.Advance(1.4);
  EXPECT_FALSE(harness.IsActive("resultUI"));
  harness.Advance(0.2);
  ASSERT_TRUE(harness.IsActive("resultUI"));
  EXPECT_EQ(harness.TextOf("resultMoneyText"), "-90");
  // Modal: the table beneath takes no touch.
  EXPECT_FALSE(harness.Press("dealBtn"));
  EXPECT_FALSE(harness.Press("betBtn10"));
  EXPECT_FALSE(harness.Press("QuitBlackJackButton"));
  ASSERT_TRUE(harness.Press("ResultQuitButton"));
  harness.Step();
  EXPECT_EQ(StoredPoint(), 0);
  EXPECT_NE(harness.Find("MainMenu"), nullptr);
}

TEST_F(BlackJackTable, ALossTheCashCoversKeepsTheBetStandingAndNoPanelOpens) {
  Enter(100);
  ASSERT_TRUE(harness.Press("betBtn10"));
  ASSERT_TRUE(harness.Press("betBtn40"));
  Deal(10, 7, 10, 9);
  ASSERT_TRUE(harness.Press("standBtn"));
  ASSERT_TRUE(harness.Press("standBtn"));
  EXPECT_EQ(Cash(), 0);
  EXPECT_EQ(table().pot, 50);
  EXPECT_EQ(StoredPoint(), 50);
  harness.Advance(2.0);
  EXPECT_FALSE(harness.IsActive("resultUI"));
  // The chips are the player's: taken back, or dealt again.
  ASSERT_TRUE(harness.Press("betChip40"));
  EXPECT_EQ(Cash(), 40);
  ASSERT_TRUE(harness.Press("dealBtn"));
}

TEST_F(BlackJackTable, DealerDrawsOnFifteenAndStandsOnSixteen) {
  Enter(100);
  ASSERT_TRUE(harness.Press("betBtn10"));
  Deal(10, 8, 10, 5, {1, 5});  // 15 draws an ace (16: 11 would pass 21) and stops
  ASSERT_TRUE(harness.Press("standBtn"));
  EXPECT_EQ(dealer().cardIndex, 3);
  EXPECT_EQ(dealer().handValue, 16);
  EXPECT_EQ(harness.TextOf("standBtnText"), "Call");
  EXPECT_TRUE(harness.IsActive("hitBtn"));
  ASSERT_TRUE(harness.Press("standBtn"));
  EXPECT_EQ(harness.TextOf("mainText"), "You win!");

  Deal(10, 8, 10, 6);
  ASSERT_TRUE(harness.Press("standBtn"));
  EXPECT_EQ(dealer().cardIndex, 2);
}

TEST_F(BlackJackTable, TheDealerStopsAtTenCardsAndThePlayerAtEleven) {
  Enter(100);
  ASSERT_TRUE(harness.Press("betBtn10"));
  // A deck of blank cards: without the limits neither hand would ever stop.
  deck().cardValues.fill(0);
  ASSERT_TRUE(harness.Press("dealBtn"));
  for (int i = 0; i < 12; ++i) harness.Press("hitBtn");
  EXPECT_EQ(player().cardIndex, 11);
  ASSERT_TRUE(harness.Press("standBtn"));
  EXPECT_EQ(dealer().cardIndex, 10);
  EXPECT_EQ(dealer().handValue, 0);
  // Twenty-one cards of one deal: no slot was dealt twice.
  std::set<std::string> seen;
  for (int i = 1; i <= 11; ++i)
    seen.insert(harness.Find("PlayerCard" + std::to_string(i))
                    ->GetComponent<CardScript>()
                    ->GetSpriteName());
  for (int i = 1; i <= 10; ++i)
    seen.insert(harness.Find("DealerCard" + std::to_string(i))
                    ->GetComponent<CardScript>()
                    ->GetSpriteName());
  EXPECT_EQ(seen.size(), 21u);
  ASSERT_TRUE(harness.Press("standBtn"));
  EXPECT_EQ(harness.TextOf("mainText"), "Push: Bets returned");
}

TEST_F(BlackJackTable, PastTheLastSlotTheDealGoesOnFromSlotZero) {
  Enter(100);
  ASSERT_TRUE(harness.Press("betBtn10"));
  Deal(2, 2, 10, 8);
  deck().currentIndex = 52;
  deck().cardValues[52] = 3;
  deck().cardValues[0] = 4;
  ASSERT_TRUE(harness.Press("hitBtn"));
  EXPECT_EQ(harness.Find("PlayerCard3")->GetComponent<CardScript>()->GetSpriteName(),
            deck().cardSprites[52]);
  EXPECT_EQ(deck().currentIndex, 0);
  ASSERT_TRUE(harness.Press("hitBtn"));
  EXPECT_EQ(harness.Find("PlayerCard4")->GetComponent<CardScript>()->GetSpriteName(),
            deck().cardSprites[0]);
  EXPECT_EQ(player().handValue, 2 + 2 + 3 + 4);
  EXPECT_EQ(deck().currentIndex, 1);
}

TEST_F(BlackJackTable, NoticesRefuseBetsAndDealsThatCannotBeMade) {
  Enter(30);
  harness.audio().ClearPlayed();
  ASSERT_TRUE(harness.Press("dealBtn"));
  EXPECT_EQ(harness.audio().PlayedNames(), std::vector<std::string>{"unclick"});
  EXPECT_TRUE(harness.IsActive("noticeUI"));
  EXPECT_EQ(harness.TextOf("noticeMSG"), "Betting Please");
  ASSERT_TRUE(harness.Press("betBtn10"));
  ASSERT_TRUE(harness.Press("betBtn20"));
  harness.audio().ClearPlayed();
  harness.Advance(1.0);
  ASSERT_TRUE(harness.Press("betBtn40"));  // cash 0
  EXPECT_EQ(harness.TextOf("noticeMSG"), "Need more Money!!");
  EXPECT_TRUE(harness.audio().played().empty());
  EXPECT_EQ(Cash(), 0);
  EXPECT_EQ(table().pot, 30);
  EXPECT_TRUE(harness.IsActive("betBtn40"));
  EXPECT_EQ(harness.TextOf("betsText"), "Bets: 30");
  // The first notice's timer ends 1.5 s after it began and hides the second one early.
  harness.Advance(0.55);
  EXPECT_FALSE(harness.IsActive("noticeUI"));
  // Taking a chip back moves it to the cash and brings its bet button back.
  ASSERT_TRUE(harness.Press("betChip20"));
  EXPECT_EQ(Cash(), 20);
  EXPECT_EQ(harness.TextOf("betsText"), "Bets: 10");
  EXPECT_TRUE(harness.IsActive("betBtn20"));
  EXPECT_FALSE(harness.IsActive("betChip20"));
}

TEST_F(BlackJackTable, WithNoCashEveryBetAndDealIsRefused) {
  Enter(0);
  for (const char* bet : {"betBtn10", "betBtn20", "betBtn40", "betBtn80"}) {
    ASSERT_TRUE(harness.Press(bet));
    EXPECT_EQ(harness.TextOf("noticeMSG"), "Need more Money!!");
  }
  ASSERT_TRUE(harness.Press("dealBtn"));
  EXPECT_EQ(harness.TextOf("noticeMSG"), "Betting Please");
  EXPECT_FALSE(harness.IsActive("hitBtn"));
  EXPECT_EQ(table().pot, 0);
}

TEST_F(BlackJackTable, TheCashStartsFromTheBalanceTheMainSceneHeldInMemory) {
  harness.store().SetInt("Point", 200);
  harness.store().SetInt("dailyMiniGameHP", 1);
  harness.Boot();
  harness.Step();
  ASSERT_TRUE(harness.ToMenu());
  harness.store().SetInt("Point", 999);  // the store changed behind the main scene's back
  ASSERT_TRUE(harness.Press("CommonButton4"));
  ASSERT_TRUE(harness.Press("BlackJackButton"));
  harness.Step();
  EXPECT_EQ(player().GetMoney(), 0);  // read 0.2 s after the table starts
  harness.Advance(0.5);
  EXPECT_EQ(player().GetMoney(), 200);
  EXPECT_EQ(harness.TextOf("cashText"), "200");
}

TEST_F(BlackJackTable, LeavingBetweenHandsKeepsTheChipsAndShowsTheStillInterstitial) {
  Enter(100);
  harness.Advance(2.0);  // the interstitials load
  ASSERT_TRUE(harness.Press("betBtn10"));
  ASSERT_TRUE(harness.Press("betBtn40"));
  ASSERT_TRUE(harness.Press("QuitBlackJackButton"));
  EXPECT_EQ(StoredPoint(), 100);
  EXPECT_EQ(harness.ads().CountRequests("show interstitial brimvale-interstitial-still"), 1);
  harness.Step(2);
  ASSERT_NE(harness.Find("MainMenu"), nullptr);
  EXPECT_EQ(harness.TextOf("PointText"), "My Lucky Coin : 100");
}

// A visit as a player makes it, step by step:
//   "bet 10" / "take 10"      the bet button / the chip of 10
//   "deal P P D D [more…]"    the deck stacked so, then the deal button
//   "hit", "stand"            those buttons
//   "refused NAME"            a press that must not reach NAME
//   "leave"                   the table's way out
//   "panel"                   the out-of-coins panel opens; its way out
//   "quit"                    the app quits (window closed, quit signal)
//   "kill"                    the process ends at once: nothing more runs
struct Visit {
  const char* name;
  int points;                      // the balance at entry
  std::vector<std::string> steps;  // the last one leaves
  int change;                      // the wins minus the losses, each hand its own pot once
};

const Visit kVisits[] = {
    {"a win, then leave", 150, {"bet 10", "deal 10 9 10 7", "stand", "stand", "leave"}, +10},
    {"a loss larger than the cash",
     150,
     {"bet 80", "deal 10 7 10 9", "stand", "stand", "leave"},
     -80},
    {"a loss the cash covers keeps the chips",
     100,
     {"bet 10", "bet 40", "deal 10 7 10 9", "stand", "stand", "leave"},
     -50},
    {"no raise after the cards are seen",
     150,
     {"bet 10", "deal 1 10 10 8", "refused betBtn20", "refused betBtn40", "refused betBtn80",
      "refused betChip10", "stand", "stand", "leave"},
     +10},
    {"a push keeps its half-pot bonus",
     150,
     {"bet 20", "deal 10 8 10 8", "stand", "stand", "leave"},
     +10},
    {"leave mid-hand", 150, {"bet 40", "deal 10 8 10 7", "leave"}, -40},
    {"quit mid-hand", 150, {"bet 40", "deal 10 8 10 7", "stand", "quit"}, -40},
    {"killed mid-hand", 150, {"bet 40", "deal 10 8 10 7", "kill"}, -40},
    {"quit between hands", 150, {"bet 40", "deal 10 9 10 7", "stand", "stand", "quit"}, +40},
    {"killed between hands", 150, {"bet 20", "bet 80", "kill"}, 0},
    {"out of coins", 90, {"bet 10", "bet 80", "deal 10 7 10 9", "stand", "stand", "panel"}, -90},
    {"several hands",
     150,
     {"bet 10", "bet 40", "deal 10 9 10 7", "stand", "stand", "deal 10 6 10 10 10", "hit",
      "take 10", "deal 10 8 10 8", "stand", "stand", "bet 80", "leave"},
     +50 - 50 + 20},
};

void PrintTo(const Visit& v, std::ostream* os) { *os << v.name; }

class Visits : public BlackJackTable, public ::testing::WithParamInterface<Visit> {
 protected:
  // Between hands the store holds the cash and the chips, while a hand is in play the
  // cash alone: what the player keeps on leaving at that moment, whichever way.
  void ExpectStoredIsWhatLeavingKeeps(const std::string& after) {
    const int kept = Cash() + (harness.IsActive("hitBtn") ? 0 : table().pot);
    EXPECT_EQ(StoredPoint(), kept) << "after " << after;
  }
};

TEST_P(Visits, TheStoredBalanceIsTheEntryPlusTheWinsMinusTheLosses) {
  const Visit& v = GetParam();
  Enter(v.points);
  for (const std::string& step : v.steps) {
    SCOPED_TRACE(step);
    std::istringstream in(step);
    std::string verb, arg;
    in >> verb;
    if (verb == "bet" || verb == "take") {
      in >> arg;
      ASSERT_TRUE(harness.Press((verb == "bet" ? "betBtn" : "betChip") + arg));
    } else if (verb == "deal") {
      std::vector<int> cards;
      for (int c; in >> c;) cards.push_back(c);
      ASSERT_GE(cards.size(), 4u);
      Deal(cards[0], cards[1], cards[2], cards[3],
           std::vector<int>(cards.begin() + 4, cards.end()));
    } else if (verb == "hit" || verb == "stand") {
      ASSERT_TRUE(harness.Press(verb + "Btn"));
    } else if (verb == "refused") {
      in >> arg;
      const int pot = table().pot;
      EXPECT_FALSE(harness.Press(arg));
      EXPECT_EQ(table().pot, pot);
    } else if (verb == "leave" || verb == "panel") {
      if (verb == "panel") {
        harness.Advance(1.6);
        ASSERT_TRUE(harness.IsActive("resultUI"));
      }
      ASSERT_TRUE(harness.Press(verb == "leave" ? "QuitBlackJackButton" : "ResultQuitButton"));
      harness.Step(2);
      ASSERT_NE(harness.Find("MainMenu"), nullptr);
      EXPECT_EQ(harness.TextOf("PointText"),
                "My Lucky Coin : " + std::to_string(v.points + v.change));
    } else if (verb == "quit") {
      harness.Quit();
    } else {
      ASSERT_EQ(verb, "kill");  // the store as it is now is all that a killed process leaves
    }
    if (harness.Find("BlackJackManager")) ExpectStoredIsWhatLeavingKeeps(step);
  }
  EXPECT_EQ(StoredPoint(), v.points + v.change);
}

INSTANTIATE_TEST_SUITE_P(PressSequences, Visits, ::testing::ValuesIn(kVisits),
                         [](const ::testing::TestParamInfo<Visit>& info) {
                           std::string n;
                           for (const char* p = info.param.name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) n += *p;
                           return n;
                         });

}  // namespace
}  // namespace brim
