// CardScript: one card position of a blackjack hand. The object carries an Image whose
// sprite is the card's picture; the hand shows and hides the object.
#pragma once

#include <string>

#include "platform/Component.h"

namespace brim {

class CardScript : public ComponentOf<CardScript> {
 public:
  BRIM_COMPONENT(CardScript)
  int value = 0;  // 0 after a reset; the value dealt (1 … 10), an ace 1 or 11 by the ace rule

  int GetValueOfCard() const { return value; }
  void SetValue(int newValue) { value = newValue; }
  void SetSprite(const std::string& newSprite);
  std::string GetSpriteName() const;
  // Shows the sprite that the deck (the object named "Deck") holds in slot 0; value 0.
  void ResetCard();
};

}  // namespace brim
