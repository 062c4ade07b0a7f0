// The blackjack deck and a hand on their own, in a bare engine with no game scene: the
// shuffle's order for a known generator, dealing round the end of the deck, and the ace
// rule of a hand's count.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <vector>

#include "minigames/CardScript.h"
#include "minigames/DeckScript.h"
#include "minigames/PlayerScript.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/ui/Widgets.h"

namespace brim {
namespace {

constexpr int kSlots = DeckScript::kSlots;

TEST(DeckTest, TheShuffleOfASeedIsAFixedOrderAndDrawsFiftyThreeTimes) {
  Random random;
  random.InitState(20260101);
  Random copy = random;
  const DeckScript::ShuffleOrder order = DeckScript::DrawShuffleOrder(random);
  // Computed once from this seed: a change here changes every blackjack deal of a seed.
  const std::array<int, kSlots> kFrom{41, 47, 3,  20, 40, 39, 13, 16, 6,  50, 10, 18, 0,  22,
                                      1,  36, 34, 14, 45, 29, 35, 44, 52, 49, 28, 38, 17, 7,
                                      33, 31, 24, 19, 11, 48, 26, 23, 25, 43, 15, 4,  37, 42,
                                      12, 8,  27, 21, 46, 5,  9,  32, 2,  30, 51};
  const int kStart = 10;
  EXPECT_EQ(order.from, kFrom);
  EXPECT_EQ(order.start, kStart);

  std::array<int, kSlots> sorted = order.from;
  std::sort(sorted.begin(), sorted.end());
  std::array<int, kSlots> all{};
  std::iota(all.begin(), all.end(), 0);
  EXPECT_EQ(sorted, all) << "every slot once";
  for (int i = 0; i < kSlots - 1; ++i) copy.Value();
  copy.Range(0, kSlots - 1);
  EXPECT_EQ(random.Value(), copy.Value()) << "52 float draws and one integer, nothing more";
}

// A deck and one hand of `positions` card places, built in a bare engine.
class HandTest : public ::testing::Test {
 protected:
  void Build(int positions) {
    engine.RegisterScene("table", [this, positions](Scene& s) {
      deck = &s.CreateObject("Deck").AddComponent<DeckScript>();
      Object& hand = s.CreateObject("Player");
      player = &hand.AddComponent<PlayerScript>();
      player->deckScript = deck;
      for (int i = 0; i < positions; ++i) {
        Object& card = s.CreateObject("Card" + std::to_string(i + 1), &hand);
        card.AddComponent<Image>();
        card.AddComponent<CardScript>();
        card.SetActive(false);
        player->hand.push_back(&card);
      }
    });
    engine.LoadSceneNow("table");
    engine.RunFrame(1.0 / 60.0);
  }
  // The next cards the deck deals, from slot `from` on (passing over the card back).
  void Stack(int from, const std::vector<int>& values) {
    deck->currentIndex = from;
    int slot = from;
    for (int value : values) {
      if (slot == deck->CardBackSlot()) slot = (slot + 1) % kSlots;
      deck->cardValues[static_cast<size_t>(slot)] = value;
      slot = (slot + 1) % kSlots;
    }
  }
  Random& random() { return services.random; }
  Services services;
  Engine engine{services};
  DeckScript* deck = nullptr;
  PlayerScript* player = nullptr;
};

TEST_F(HandTest, ADealPastTheLastSlotGoesOnFromSlotZero) {
  Build(3);
  deck->currentIndex = kSlots - 1;
  player->StartHand();
  player->GetCard();
  // Slots 52, 1 and 2 (slot 0 holds the card back, which is no card): 10, an ace that
  // counts 1 here, and 2.
  EXPECT_EQ(player->handValue, 13);
  EXPECT_EQ(deck->currentIndex, 3);
  EXPECT_EQ(player->cardIndex, 3);
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(engine.Find("Card" + std::to_string(i)));
}

// Wherever the shuffles take the card back, no deal shows it or counts it, no deal of
// the longest length repeats a card, and a card put back face down shows the back.
TEST_F(HandTest, TheCardBackIsNeverDealtAndAlwaysShownFaceDown) {
  Build(1);
  const std::string back = cards::SlotNames()[0];
  CardScript& card = *engine.FindIncludingInactive("Card1")->GetComponent<CardScript>();
  random().InitState(7);
  bool backMoved = false;
  for (int shuffle = 0; shuffle < 300; ++shuffle) {
    deck->Shuffle();
    backMoved = backMoved || deck->CardBackSlot() != 0;
    EXPECT_EQ(deck->GetCardBack(), back);
    std::vector<std::string> dealt;
    for (int i = 0; i < 21; ++i) {
      const int value = deck->DealCard(card);
      EXPECT_NE(card.GetSpriteName(), back) << "shuffle " << shuffle << ", card " << i;
      EXPECT_GE(value, 1);
      EXPECT_LE(value, 10);
      dealt.push_back(card.GetSpriteName());
    }
    std::sort(dealt.begin(), dealt.end());
    EXPECT_EQ(std::adjacent_find(dealt.begin(), dealt.end()), dealt.end()) << "a card twice";
    card.ResetCard();
    EXPECT_EQ(card.GetSpriteName(), back);
  }
  EXPECT_TRUE(backMoved);
}

TEST_F(HandTest, AnAceCountsElevenWheneverThatFits) {
  struct Case {
    const char* name;
    std::vector<int> cards;
    int count;
  };
  const Case cases[] = {
      {"ace and ace", {1, 1}, 12},
      {"ace and king", {1, 10}, 21},
      {"ace, 5, then 9", {1, 5, 9}, 15},
      {"three aces", {1, 1, 1}, 13},
      {"7, 8, then ace", {7, 8, 1}, 16},
      {"ace, 9, then ace", {1, 9, 1}, 21},
      {"ace, 6, 9, then 9", {1, 6, 9, 9}, 25},
  };
  Build(10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player->ResetHand();
    Stack(5, c.cards);
    for (size_t i = 0; i < c.cards.size(); ++i) player->GetCard();
    EXPECT_EQ(player->handValue, c.count);
  }
}

TEST_F(HandTest, AHandWithNoPlaceLeftDealsNothing) {
  Build(2);
  Stack(1, {4, 5, 6});
  player->StartHand();
  EXPECT_EQ(player->GetCard(), 9);
  EXPECT_EQ(player->cardIndex, 2);
  EXPECT_EQ(deck->currentIndex, 3) << "the third card stays in the deck";
}

}  // namespace
}  // namespace brim
