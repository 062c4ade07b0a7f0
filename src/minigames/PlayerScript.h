// PlayerScript: one hand at the blackjack table (the player's or the dealer's). Draws
// cards from the deck into its row of card positions, keeps the count with the ace rule
// (an ace counts 11 whenever that does not pass 21), and holds the player's cash for
// the visit to the table.
//
// Hooks: Start runs InitMoney (the cash is the balance the main scene held, 0.2 s later).
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace brim {

class CardScript;
class DeckScript;
class Object;

class PlayerScript : public ComponentOf<PlayerScript> {
 public:
  BRIM_COMPONENT(PlayerScript)
  Ref<DeckScript> deckScript;            // configuration: the deck to draw from
  std::vector<Ref<Object>> hand;         // configuration: the card positions in dealing order
  int handValue = 0;                     // the count, aces as the ace rule set them
  int cardIndex = 0;                     // cards dealt since the last reset: the next position
  std::vector<Ref<CardScript>> aceList;  // the aces of the hand, in the order dealt
  int money = 0;                         // the cash during the visit; never negative
  int originalMoney = 0;                 // the balance when the table was entered

  void Start() override;
  void RemapReferences(const CloneMap& map) override;
  void StartHand();
  // Deals the next card into the hand; gives the new count. With no position left (or
  // no deck) nothing is dealt: a log line, and the count stays.
  int GetCard();
  void AceCheck();
  // The cash becomes money + amount, or 0 when that is 0 or less.
  void AdjustMoney(int amount);
  int GetMoney() const { return money; }
  // Cash now minus the cash at entry (negative after a loss).
  int GetResultMoney() const { return money - originalMoney; }
  void ResetHand();

 private:
  Sequence InitMoney();
};

}  // namespace brim
