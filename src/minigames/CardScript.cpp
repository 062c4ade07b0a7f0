/*
 * Reads and sets the picture of a card through the Image on its own object; without an Image a new
 * sprite is dropped and the name reads as empty. ResetCard looks the deck up anew on each call.
 */
#include "minigames/CardScript.h"

#include "minigames/DeckScript.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ui/Widgets.h"

namespace brim {

void CardScript::SetSprite(const std::string& newSprite) {
  if (Image* image = object().GetComponent<Image>()) image->sprite = newSprite;
}

std::string CardScript::GetSpriteName() const {
  const Image* image = object().GetComponent<Image>();
  return image ? image->sprite : std::string();
}

void CardScript::ResetCard() {
  const Object* deck = engine().Find("Deck");
  const DeckScript* script = deck ? deck->GetComponent<DeckScript>() : nullptr;
  if (script)
    SetSprite(script->GetCardBack());
  else
    Log::Warning("card " + object().name + ": no active object named Deck with a DeckScript");
  // Cleared even when no deck was found.
  value = 0;
}

}  // namespace brim
