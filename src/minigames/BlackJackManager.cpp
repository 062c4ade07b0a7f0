#include "minigames/BlackJackManager.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include "minigames/DeckScript.h"
#include "minigames/PlayerScript.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Services.h"
#include "platform/store/PreferenceStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Widgets.h"
#include "services/AudioManager.h"
#include "services/MobileAdsManager.h"

namespace brim {

namespace {

template <class T>
void SetShown(const Ref<T>& ref, bool shown) {
  if (T* t = ref.Get()) {
    if constexpr (std::is_same_v<T, Object>)
      t->SetActive(shown);
    else
      t->object().SetActive(shown);
  }
}

AudioManager* Audio() { return AudioManager::instance.Get(); }

// One listener on the button that calls `action` while the table lives.
void Wire(const Ref<Button>& button, BlackJackManager& table, void (BlackJackManager::*action)()) {
  Button* b = button.Get();
  if (!b) {
    Log::Warning("blackjack table: a button is missing from the scene");
    return;
  }
  b->AddListener([ref = Ref<BlackJackManager>(&table), action] {
    if (BlackJackManager* t = ref.Get()) (t->*action)();
  });
}

}  // namespace

Ref<Button>& BlackJackManager::BetButton(size_t d) {
  std::array<Ref<Button>*, 4> all{&betBtn10, &betBtn20, &betBtn40, &betBtn80};
  return *all[std::min<size_t>(d, 3)];
}

Ref<Button>& BlackJackManager::Chip(size_t d) {
  std::array<Ref<Button>*, 4> all{&betChip10, &betChip20, &betChip40, &betChip80};
  return *all[std::min<size_t>(d, 3)];
}

int BlackJackManager::Cash() const {
  const PlayerScript* p = playerScript.Get();
  return p ? p->GetMoney() : 0;
}

void BlackJackManager::WriteCash() { SetLabel(cashText, std::to_string(Cash())); }

void BlackJackManager::SavePoint() {
  if (PreferenceStore* store = engine().services().store) store->SetInt("Point", Cash());
}

void BlackJackManager::Start() {
  SetLabel(resultMoneyText, "");
  SetShown(noticeUI, false);
  Wire(dealBtn, *this, &BlackJackManager::DealClicked);
  Wire(hitBtn, *this, &BlackJackManager::HitClicked);
  Wire(standBtn, *this, &BlackJackManager::StandClicked);
  Wire(betBtn10, *this, &BlackJackManager::BetClicked10);
  Wire(betBtn20, *this, &BlackJackManager::BetClicked20);
  Wire(betBtn40, *this, &BlackJackManager::BetClicked40);
  Wire(betBtn80, *this, &BlackJackManager::BetClicked80);
  Wire(betChip10, *this, &BlackJackManager::BetChipClicked10);
  Wire(betChip20, *this, &BlackJackManager::BetChipClicked20);
  Wire(betChip40, *this, &BlackJackManager::BetChipClicked40);
  Wire(betChip80, *this, &BlackJackManager::BetChipClicked80);
  SetShown(resultUI, false);
  StartSequence(WaitAndGetMoney());
}

Sequence BlackJackManager::WaitAndGetMoney() {
  co_await WaitSeconds{kStartSeconds};
  WriteCash();
  InitRound();
}

void BlackJackManager::InitRound() {
  if (Cash() <= 9) Log::Info("need more money");
  if (pot >= 10) {
    // The largest step of 10 not above the pot, up to 150, is a sum of distinct
    // denominations: its bits in units of 10 name the chips.
    const int units = std::min(pot, 150) / 10;
    for (size_t d = 0; d < kDenominations.size(); ++d)
      if (units & (kDenominations[d] / 10)) ShowChip(d, true);
  } else {
    for (size_t d = 0; d < kDenominations.size(); ++d) ShowChip(d, false);
  }
  SetShown(hitBtn, false);
  SetShown(standBtn, false);
  SetShown(dealBtn, true);
  SetShown(mainText, true);
  SetShown(dealerScoreText, true);
  if (Object* cover = hideCard.Get())
    if (Image* image = cover->GetComponent<Image>()) image->SetEnabled(false);
  WriteCash();
  standClicks = 0;
}

void BlackJackManager::ShowChip(size_t d, bool chipShown) {
  SetShown(BetButton(d), !chipShown);
  SetShown(Chip(d), chipShown);
}

void BlackJackManager::Bet(size_t d) {
  const int n = kDenominations[std::min<size_t>(d, 3)];
  PlayerScript* player = playerScript.Get();
  if (!player || Cash() < n) {
    ShowNotice("Need more Money!!");
    return;
  }
  if (AudioManager* a = Audio()) a->OnClickChip();
  player->AdjustMoney(-n);
  pot += n;
  SetLabel(betsText, "Bets: " + std::to_string(pot));
  ShowChip(d, true);
  WriteCash();
}

void BlackJackManager::TakeBack(size_t d) {
  const int n = kDenominations[std::min<size_t>(d, 3)];
  if (AudioManager* a = Audio()) a->OnClickChip();
  pot -= n;
  if (PlayerScript* player = playerScript.Get()) player->AdjustMoney(n);
  SetLabel(betsText, "Bets: " + std::to_string(pot));
  ShowChip(d, false);
  WriteCash();
}

void BlackJackManager::DealClicked() {
  if (pot <= 0) {
    if (AudioManager* a = Audio()) a->OnUnClick();
    ShowNotice("Betting Please");
    return;
  }
  PlayerScript* player = playerScript.Get();
  PlayerScript* dealer = dealerScript.Get();
  if (!player || !dealer) {
    Log::Warning("blackjack table: a hand is missing from the scene; no deal");
    return;
  }
  if (AudioManager* a = Audio()) a->OnClick();
  player->ResetHand();
  dealer->ResetHand();
  SetShown(dealerScoreText, false);
  SetShown(mainText, false);
  const Object* deckObject = engine().Find("Deck");
  if (DeckScript* deck = deckObject ? deckObject->GetComponent<DeckScript>() : nullptr)
    deck->Shuffle();
  else
    Log::Warning("blackjack table: no active object named Deck; dealt unshuffled");
  player->StartHand();
  dealer->StartHand();
  SetLabel(scoreText, "Player : " + std::to_string(player->handValue));
  SetLabel(dealerScoreText, "Dealer : " + std::to_string(dealer->handValue));
  if (Object* cover = hideCard.Get())
    if (Image* image = cover->GetComponent<Image>()) image->SetEnabled(true);
  SetShown(dealBtn, false);
  SetShown(hitBtn, true);
  SetShown(standBtn, true);
  SetLabel(standBtnText, "Stand");
}

void BlackJackManager::HitClicked() {
  PlayerScript* player = playerScript.Get();
  if (!player || player->cardIndex > 10) return;
  if (AudioManager* a = Audio()) a->OnClick();
  player->GetCard();
  SetLabel(scoreText, "Player : " + std::to_string(player->handValue));
  if (player->handValue >= 21) RoundOver();
}

void BlackJackManager::StandClicked() {
  if (AudioManager* a = Audio()) a->OnClick();
  standClicks += 1;
  if (standClicks >= 2) RoundOver();
  HitDealer();
  SetLabel(standBtnText, "Call");
}

void BlackJackManager::HitDealer() {
  PlayerScript* dealer = dealerScript.Get();
  if (!dealer) return;
  while (dealer->handValue <= 15 && dealer->cardIndex < 10) {
    const int before = dealer->cardIndex;
    dealer->GetCard();
    if (dealer->cardIndex == before) break;  // no card position left: the scene is short of cards
    SetLabel(dealerScoreText, "Dealer : " + std::to_string(dealer->handValue));
    if (dealer->handValue >= 21) RoundOver();
  }
}

void BlackJackManager::RoundOver() {
  PlayerScript* player = playerScript.Get();
  PlayerScript* dealer = dealerScript.Get();
  if (!player || !dealer) return;
  const int p = player->handValue;
  const int d = dealer->handValue;
  if (!(p == 21 || d == 21 || p > 21 || d > 21) && standClicks < 2) return;

  Outcome outcome;
  if (p > 21 && d > 21)
    outcome = Outcome::AllBust;
  else if (p > 21)
    outcome = Outcome::PlayerBust;
  else if (d > 21)
    outcome = Outcome::DealerBust;
  else if (d > p)
    outcome = Outcome::DealerHigher;
  else if (p > d)
    outcome = Outcome::PlayerHigher;
  else
    outcome = Outcome::Push;
  lastOutcome_ = outcome;

  AudioManager* audio = Audio();
  const bool playerWins = outcome == Outcome::DealerBust || outcome == Outcome::PlayerHigher;
  const bool dealerWins = outcome == Outcome::PlayerBust || outcome == Outcome::DealerHigher;
  if (playerWins) {
    if (Object* effect = coinEffect.Get()) {
      Object& copy = scene().Instantiate(*effect, transform().position(), Quat{});
      engine().Destroy(copy, 2.0f);
    }
    if (audio) audio->OnFinalResult();
    SetLabel(mainText, "You win!");
    player->AdjustMoney(pot);
  } else if (dealerWins) {
    if (audio) audio->OnClickSave();
    for (Object* camera : engine().FindAllWithTag("MainCamera"))
      if (camera->activeInHierarchy()) {
        Tween::ShakePosition(*camera, {{"x", 0.2f}, {"y", 0.2f}, {"time", 0.5f}});
        break;
      }
    SetLabel(mainText, "Dealer wins!");
    player->AdjustMoney(-pot);
  } else {
    if (audio) audio->OnUnClick();
    SetLabel(mainText,
             outcome == Outcome::AllBust ? "All Bust: Bets returned" : "Push: Bets returned");
    player->AdjustMoney(pot / 2);
  }
  SavePoint();
  if (dealerWins && Cash() <= 0) StartSequence(WaitAndShowResult());
  InitRound();
}

void BlackJackManager::ShowNotice(const std::string& text) {
  SetLabel(noticeMSG, text);
  SetShown(noticeUI, true);
  StartSequence(WaitAndHideNotice());
}

Sequence BlackJackManager::WaitAndHideNotice() {
  co_await WaitSeconds{kNoticeSeconds};
  SetShown(noticeUI, false);
}

Sequence BlackJackManager::WaitAndShowResult() {
  co_await WaitSeconds{kResultDelaySeconds};
  ShowResult();
}

void BlackJackManager::ShowResult() {
  if (const PlayerScript* player = playerScript.Get())
    SetLabel(resultMoneyText, std::to_string(player->GetResultMoney()));
  SetShown(resultUI, true);
}

void BlackJackManager::QuitBlackJack() {
  engine().LoadScene("main2");
  SavePoint();
  if (MobileAdsManager* ads = MobileAdsManager::instance.Get()) ads->ShowInterstitialStillAd();
}

}  // namespace brim
