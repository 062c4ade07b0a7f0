// DeckScript: the blackjack deck on the object named "Deck". 53 slots of a picture and
// a point value (slot 0 starts as the card back), shuffled in place before every deal
// and dealt from `currentIndex` one card at a time. The card back moves with the
// shuffle like any slot but is not a card: the deal passes over it, and a card put
// back face down always shows it.
//
// Hooks: Start fills the values from the slot numbers (once).
#pragma once

#include <array>
#include <string>

#include "minigames/CardPictures.h"
#include "platform/Component.h"

namespace brim {

class CardScript;
class Random;

class DeckScript : public ComponentOf<DeckScript> {
 public:
  BRIM_COMPONENT(DeckScript)
  static constexpr int kSlots = cards::kSlots;

  std::array<std::string, kSlots> cardSprites = cards::SlotNames();  // configuration: picture names
  std::array<int, kSlots> cardValues{};  // the value of the card in the same slot
  int currentIndex = 0;                  // the slot the next DealCard deals

  void Start() override { GetCardValues(); }

  // cardValues[i] = i mod 13, where a remainder of 0 or above 10 gives 10.
  void GetCardValues();
  // The order of one shuffle: after it, slot s holds what slot from[s] held, and the
  // deal starts at slot `start`.
  struct ShuffleOrder {
    std::array<int, kSlots> from{};
    int start = 0;
  };
  // Permutes all slots (slot 0 too): for k from 52 down to 1 one float draw picks the
  // partner among all 53 slots; then one integer draw picks the starting slot (0 … 51).
  static ShuffleOrder DrawShuffleOrder(Random& random);
  // Shuffles the slots by DrawShuffleOrder with the shared random generator.
  void Shuffle();
  // Shows the slot's picture on the card and gives it the slot's value; past the last
  // slot the deal goes on from slot 0, and the slot of the card back is passed over.
  // Returns the value dealt.
  int DealCard(CardScript& cardScript);
  const std::string& GetCardBack() const { return cardSprites[static_cast<size_t>(backSlot_)]; }
  // The slot that holds the card back now.
  int CardBackSlot() const { return backSlot_; }

 private:
  int backSlot_ = 0;
};

}  // namespace brim
