/*
 * Deals cards from the deck into fixed positions and keeps a running count, with the cash tracked
 * apart from it. GetCard adds the drawn value, then AceCheck revalues the aces, so handValue,
 * cardIndex and aceList move together until ResetHand clears them for the next hand.
 */
#include "minigames/PlayerScript.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "minigames/CardScript.h"
#include "minigames/DeckScript.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "state/DataManager.h"

namespace brim {

void PlayerScript::Start() { StartSequence(InitMoney()); }

Sequence PlayerScript::InitMoney() {
  originalMoney = DataManager::HeldPoint();
  co_await WaitSeconds{0.2f};
  // This overwrites money, so cash changes count only from here on.
  money = originalMoney;
}

void PlayerScript::StartHand() {
  GetCard();
  GetCard();
}

int PlayerScript::GetCard() {
  DeckScript* deck = deckScript.Get();
  Object* card = cardIndex >= 0 && static_cast<size_t>(cardIndex) < hand.size()
                     ? hand[static_cast<size_t>(cardIndex)].Get()
                     : nullptr;
  CardScript* script = card ? card->GetComponent<CardScript>() : nullptr;
  if (!deck || !script) {
    Log::Warning(object().name + ": no card position " + std::to_string(cardIndex) +
                 " or no deck; no card dealt");
    return handValue;
  }
  const int v = deck->DealCard(*script);
  card->SetActive(true);
  handValue += v;
  if (v == 1) aceList.push_back(Ref<CardScript>(script));
  AceCheck();
  cardIndex += 1;
  return handValue;
}

// Ace and 9 count 10, so the ace rises to 11 and the hand to 20; a 5 then makes 25, and the ace
// falls back to 1 for 15. With two aces only one can stand at 11.
void PlayerScript::AceCheck() {
  for (const Ref<CardScript>& ref : aceList) {
    CardScript* ace = ref.Get();
    if (!ace) continue;
    if (handValue + 10 <= 21 && ace->GetValueOfCard() == 1) {
      ace->SetValue(11);
      handValue += 10;
    } else if (handValue >= 22 && ace->GetValueOfCard() == 11) {
      ace->SetValue(1);
      handValue -= 10;
    }
  }
}

void PlayerScript::AdjustMoney(int amount) {
  // The 64-bit sum cannot overflow; the result is then held between 0 and the largest int.
  const int64_t sum = int64_t{money} + amount;
  money = sum <= 0 ? 0 : static_cast<int>(std::min<int64_t>(sum, std::numeric_limits<int>::max()));
}

void PlayerScript::ResetHand() {
  for (const Ref<Object>& ref : hand) {
    Object* card = ref.Get();
    if (!card) continue;
    if (CardScript* script = card->GetComponent<CardScript>()) script->ResetCard();
    card->SetActive(false);
  }
  handValue = 0;
  cardIndex = 0;
  // Aces left here would shift the next hand's count.
  aceList.clear();
}

void PlayerScript::RemapReferences(const CloneMap& map) {
  deckScript = map.Map(deckScript);
  for (auto& card : hand) card = map.Map(card);
  for (auto& ace : aceList) ace = map.Map(ace);
}

}  // namespace brim
