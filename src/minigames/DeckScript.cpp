#include "minigames/DeckScript.h"

#include <cmath>
#include <numeric>
#include <utility>

#include "minigames/CardScript.h"
#include "platform/Engine.h"
#include "platform/Services.h"

namespace brim {

void DeckScript::GetCardValues() {
  for (int i = 0; i < kSlots; ++i) {
    const int rest = i % 13;
    cardValues[static_cast<size_t>(i)] = rest == 0 || rest > 10 ? 10 : rest;
  }
}

DeckScript::ShuffleOrder DeckScript::DrawShuffleOrder(Random& random) {
  ShuffleOrder order;
  std::iota(order.from.begin(), order.from.end(), 0);
  const int n = kSlots;
  for (int k = n - 1; k >= 1; --k) {
    const double r = random.Value();
    int j = static_cast<int>(std::floor(r * n - 1.0)) + 1;
    if (j < 0 || j >= n) j = n - 1;  // r is below 1; this only guards the arithmetic
    std::swap(order.from[static_cast<size_t>(k)], order.from[static_cast<size_t>(j)]);
  }
  order.start = random.Range(0, n - 1);
  return order;
}

void DeckScript::Shuffle() {
  const ShuffleOrder order = DrawShuffleOrder(engine().services().random);
  const auto sprites = cardSprites;
  const auto values = cardValues;
  int back = backSlot_;
  for (size_t s = 0; s < static_cast<size_t>(kSlots); ++s) {
    const size_t from = static_cast<size_t>(order.from[s]);
    cardSprites[s] = sprites[from];
    cardValues[s] = values[from];
    if (order.from[s] == backSlot_) back = static_cast<int>(s);
  }
  backSlot_ = back;
  currentIndex = order.start;
}

int DeckScript::DealCard(CardScript& cardScript) {
  // A deal may start at slot 51 and take 21 cards: past the last slot it goes on from
  // slot 0, so within one deal no slot is dealt twice. The card back is not dealt.
  if (currentIndex < 0 || currentIndex >= kSlots) currentIndex = 0;
  if (currentIndex == backSlot_) currentIndex = currentIndex + 1 < kSlots ? currentIndex + 1 : 0;
  const size_t slot = static_cast<size_t>(currentIndex);
  cardScript.SetSprite(cardSprites[slot]);
  cardScript.SetValue(cardValues[slot]);
  currentIndex = currentIndex + 1 < kSlots ? currentIndex + 1 : 0;
  return cardValues[slot];
}

}  // namespace brim
