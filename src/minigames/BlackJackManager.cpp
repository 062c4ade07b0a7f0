/*
 * Runs a blackjack table from betting to settlement. WaitAndGetMoney opens the first round through
 * InitRound; bets then build the pot, DealClicked starts the hand, hits and stands play it, and
 * RoundOver settles it and calls InitRound again. Money lives in two places: the player's cash,
 * which moves with every chip, and the stored points, which change only at the deal and at the
 * settlement. handInPlay_ separates betting from playing, and pot must stay equal to the sum of
 * the denominations marked in onTable_.
 */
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
#include "platform/tween/Tween.h"
#include "platform/ui/Widgets.h"
#include "services/AudioManager.h"
#include "services/MobileAdsManager.h"
#include "state/Balance.h"

namespace brim {

namespace {

AudioManager* Audio() { return AudioManager::instance.Get(); }

// One listener on the button that calls `action` while the table lives.
void Wire(const Ref<Button>& button, BlackJackManager& table, void (BlackJackManager::*action)()) {
  Button* b = button.Get();
  // A missing button costs only its own action; the remaining ones are still wired.
  if (!b) {
    Log::Warning("blackjack table: a button is missing from the scene");
    return;
  }
  // The listener keeps a reference instead of the raw table pointer, so a click after the table is
  // gone does nothing.
  b->AddListener([ref = Ref<BlackJackManager>(&table), action] {
    if (BlackJackManager* t = ref.Get()) (t->*action)();
  });
}

}  // namespace

Ref<Button>& BlackJackManager::BetButton(size_t d) {
  std::array<Ref<Button>*, 4> all{&betBtn10, &betBtn20, &betBtn40, &betBtn80};
  // An index past the end falls back to the last denomination instead of reading outside the
  // array.
  return *all[std::min<size_t>(d, 3)];
}

Ref<Button>& BlackJackManager::Chip(size_t d) {
  std::array<Ref<Button>*, 4> all{&betChip10, &betChip20, &betChip40, &betChip80};
  return *all[std::min<size_t>(d, 3)];
}

int BlackJackManager::Cash() const {
  const PlayerScript* p = playerScript.Get();
  // A missing player counts as having no cash, so bets are refused too.
  return p ? p->GetMoney() : 0;
}

void BlackJackManager::WriteCash() { SetLabel(cashText, std::to_string(Cash())); }

bool BlackJackManager::StorePoints(int points) {
  // Settlement amounts go through changes_, which is flushed before the next deal, on pause, on
  // application quit and on leaving the table.
  return changes_.Change(engine().services().store, points, 0);
}

void BlackJackManager::OnApplicationPause(bool paused) {
  // Only entering the pause flushes; resuming has nothing to write.
  if (paused) changes_.Flush(engine().services().store);
}

void BlackJackManager::OnApplicationQuit() { changes_.Flush(engine().services().store); }

// Chips are locked together with the bet buttons, since taking a chip back would change the pot as
// much as a new bet. Bet and TakeBack also test handInPlay_ themselves.
void BlackJackManager::SetBetsOpen(bool open) {
  for (size_t d = 0; d < kDenominations.size(); ++d) {
    if (Button* b = BetButton(d).Get()) b->interactable = open;
    if (Button* c = Chip(d).Get()) c->interactable = open;
  }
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

// Opens betting, both at the start and after a settlement. The pot and onTable_ are kept, so a bet
// that still stands shows its chips again and can be dealt at once. The main text is shown but not
// rewritten, which leaves the last outcome readable while the player bets.
void BlackJackManager::InitRound() {
  // This only logs; the round opens all the same.
  if (Cash() <= 9) Log::Info("need more money");
  // The chips that make up the pot, and the bet buttons of the others.
  for (size_t d = 0; d < kDenominations.size(); ++d) ShowChip(d, onTable_[d]);
  SetBetsOpen(true);
  SetShown(hitBtn, false);
  SetShown(standBtn, false);
  SetShown(dealBtn, true);
  SetShown(mainText, true);
  SetShown(dealerScoreText, true);
  if (Object* cover = hideCard.Get())
    if (Image* image = cover->GetComponent<Image>()) image->SetEnabled(false);
  WriteCash();
  // The next hand needs its own two stand clicks, so the count must not carry over.
  standClicks = 0;
}

// The bet button and the chip of one denomination replace each other, so one of the two is on
// view: the button to place the bet, the chip to take it back.
void BlackJackManager::ShowChip(size_t d, bool chipShown) {
  SetShown(BetButton(d), !chipShown);
  SetShown(Chip(d), chipShown);
}

void BlackJackManager::Bet(size_t d) {
  // Clamped here too, because the denomination and onTable_ are indexed directly below.
  d = std::min<size_t>(d, 3);
  const int n = kDenominations[d];
  // Each denomination can be on the table once, so a larger pot takes different chips.
  if (handInPlay_ || onTable_[d]) {
    Log::Info("blackjack table: no bet of " + std::to_string(n) +
              (handInPlay_ ? " while a hand is in play" : ": its chip is on the table"));
    return;
  }
  PlayerScript* player = playerScript.Get();
  if (!player || Cash() < n) {
    ShowNotice("Need more Money!!");
    return;
  }
  if (AudioManager* a = Audio()) a->OnClickChip();
  // Only the cash pays here. With 100 in cash, bets of 20 and 40 leave 40 in cash and a pot of 60,
  // while the stored points stay as they were until the deal.
  player->AdjustMoney(-n);
  pot += n;
  onTable_[d] = true;
  SetLabel(betsText, "Bets: " + std::to_string(pot));
  ShowChip(d, true);
  WriteCash();
}

// The mirror of Bet: pot, onTable_ and cash move back together, and the store is not involved
// because no stake has been taken yet.
void BlackJackManager::TakeBack(size_t d) {
  d = std::min<size_t>(d, 3);
  const int n = kDenominations[d];
  if (handInPlay_ || !onTable_[d]) {
    Log::Info("blackjack table: the chip of " + std::to_string(n) +
              (handInPlay_ ? " stays while a hand is in play" : " is not on the table"));
    return;
  }
  if (AudioManager* a = Audio()) a->OnClickChip();
  pot -= n;
  onTable_[d] = false;
  if (PlayerScript* player = playerScript.Get()) player->AdjustMoney(n);
  SetLabel(betsText, "Bets: " + std::to_string(pot));
  ShowChip(d, false);
  WriteCash();
}

void BlackJackManager::DealClicked() {
  // Without this guard a second click would take the stake from the store twice.
  if (handInPlay_) return;
  if (pot <= 0) {
    if (AudioManager* a = Audio()) a->OnUnClick();
    ShowNotice("Betting Please");
    return;
  }
  PlayerScript* player = playerScript.Get();
  PlayerScript* dealer = dealerScript.Get();
  // Both hands are checked before the stake is taken, so a scene without one of them costs the
  // player nothing.
  if (!player || !dealer) {
    Log::Warning("blackjack table: a hand is missing from the scene; no deal");
    return;
  }
  // From here the pot is at stake: leaving before the settlement loses it. A stake the
  // store refuses is no deal (it is not kept to be tried again).
  PreferenceStore* store = engine().services().store;
  // Earlier settlements must be stored before the new stake is taken from the balance; if that
  // flush fails, the stake is not tried. On either failure the pot and its chips stay on the
  // table, and the player can click deal again.
  if (!changes_.Flush(store) || !ChangeBalance(store, -pot, 0, "blackjack table")) {
    Log::Error("blackjack table: the stake could not be stored; no deal");
    return;
  }
  // Set only once the stake is stored, since from here RoundOver may pay out.
  handInPlay_ = true;
  SetBetsOpen(false);
  if (AudioManager* a = Audio()) a->OnClick();
  player->ResetHand();
  dealer->ResetHand();
  // The label stays hidden for the whole hand. Its text is still updated below and in HitDealer,
  // and InitRound brings it back with the final value.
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
  // The limit on cardIndex refuses further cards once the hand has gone past position 10.
  if (!handInPlay_ || !player || player->cardIndex > 10) return;
  if (AudioManager* a = Audio()) a->OnClick();
  player->GetCard();
  SetLabel(scoreText, "Player : " + std::to_string(player->handValue));
  // Reaching 21 or going over ends the hand at once, without a stand.
  if (player->handValue >= 21) RoundOver();
}

// Standing takes two clicks. The first lets the dealer draw and renames the button to Call; the
// second brings standClicks to 2, which allows RoundOver to compare the hands. The dealer's draw
// can settle the hand already on the first click.
void BlackJackManager::StandClicked() {
  if (!handInPlay_) return;
  if (AudioManager* a = Audio()) a->OnClick();
  standClicks += 1;
  if (standClicks >= 2) RoundOver();
  HitDealer();
  SetLabel(standBtnText, "Call");
}

void BlackJackManager::HitDealer() {
  PlayerScript* dealer = dealerScript.Get();
  if (!dealer) return;
  // The dealer draws on 15 or less and stops from 16 up: a 12 that gets a 3 draws again, and a 5
  // on top of that ends at 20.
  while (dealer->handValue <= 15 && dealer->cardIndex < 10) {
    const int before = dealer->cardIndex;
    dealer->GetCard();
    if (dealer->cardIndex == before) break;  // no card position left: the scene is short of cards
    SetLabel(dealerScoreText, "Dealer : " + std::to_string(dealer->handValue));
    if (dealer->handValue >= 21) RoundOver();
  }
}

// Callers may invoke this at any point; it returns unless a hand is in play and finished. Finished
// means that either side has 21 or more, or that the player has stood twice. At 18 against 17
// after one stand the hand goes on; after two the player wins.
void BlackJackManager::RoundOver() {
  PlayerScript* player = playerScript.Get();
  PlayerScript* dealer = dealerScript.Get();
  if (!player || !dealer) return;
  const int p = player->handValue;
  const int d = dealer->handValue;
  if (!handInPlay_) return;
  if (!(p == 21 || d == 21 || p > 21 || d > 21) && standClicks < 2) return;
  // Cleared before any payout, so another call from the same click cannot settle the hand again.
  handInPlay_ = false;

  Outcome outcome;
  // The double bust has to be tested first, otherwise it would count as a loss for the player.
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
      // The copy removes itself after two seconds, so wins do not pile up effects in the scene.
      engine().Destroy(copy, 2.0f);
    }
    if (audio) audio->OnFinalResult();
    SetLabel(mainText, "You win!");
    // The bet stays on the table, so the cash gains only the win. With a pot of 30 the cash rises
    // by 30 and the store gets 60; it had given 30 at the deal, so both sides end 30 up.
    player->AdjustMoney(pot);
    StorePoints(2 * pot);  // the stake back and the win
  } else if (dealerWins) {
    if (audio) audio->OnClickSave();
    for (Object* camera : engine().FindAllWithTag("MainCamera"))
      if (camera->activeInHierarchy()) {
        Tween::ShakePosition(*camera, {{"x", 0.2f}, {"y", 0.2f}, {"time", 0.5f}});
        // Only the first active camera found is shaken.
        break;
      }
    SetLabel(mainText, "Dealer wins!");
    // The stake is already gone from the store. The same bet stands for the next deal
    // when the cash can pay for it; otherwise the lost chips leave the table.
    if (Cash() >= pot) {
      // With a pot of 30 and 70 in cash, the cash drops to 40 and the 30 stay as the next bet.
      player->AdjustMoney(-pot);
    } else {
      // With only 20 in cash against a pot of 30, the table is cleared and the 20 remain. Pot and
      // onTable_ must be emptied together, or a later TakeBack would refund a lost chip.
      pot = 0;
      onTable_.fill(false);
      SetLabel(betsText, "Bets: 0");
    }
  } else {
    if (audio) audio->OnUnClick();
    SetLabel(mainText,
             outcome == Outcome::AllBust ? "All Bust: Bets returned" : "Push: Bets returned");
    // A push and a double bust pay the same. With a pot of 30 the cash gains 15 and the store gets
    // 45, which is 15 more than the deal took, and the bet stays on the table.
    player->AdjustMoney(pot / 2);
    StorePoints(pot + pot / 2);  // the stake back and half of it
  }
  // Out of coins: nothing on the table and not enough cash for the smallest bet.
  if (dealerWins && pot == 0 && Cash() < kDenominations[0]) StartSequence(WaitAndShowResult());
  // Comes last because it resets standClicks, which the check at the top reads, and shows the cash
  // after the payout.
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
  // The next round is already laid out by InitRound during this delay.
  co_await WaitSeconds{kResultDelaySeconds};
  ShowResult();
}

void BlackJackManager::ShowResult() {
  // The amount is read when the panel opens, not when the last hand was lost.
  if (const PlayerScript* player = playerScript.Get())
    SetLabel(resultMoneyText, std::to_string(player->GetResultMoney()));
  SetShown(resultUI, true);
}

// Leaving never pays anything out. Chips bet but not yet dealt cost nothing, as the store has not
// been charged for them; a hand in play was charged at the deal and is not refunded. The scene
// changes even when the flush fails.
void BlackJackManager::QuitBlackJack() {
  // The store already holds what the player keeps, unless it refused a change before.
  if (!changes_.Flush(engine().services().store))
    Log::Error("blackjack table: the points could not be stored on leaving");
  if (handInPlay_)
    Log::Info("blackjack table: left with a hand in play; its pot of " + std::to_string(pot) +
              " is lost");
  engine().LoadScene("main2");
  if (MobileAdsManager* ads = MobileAdsManager::instance.Get()) ads->ShowInterstitialStillAd();
}

void BlackJackManager::RemapReferences(const CloneMap& map) {
  noticeUI = map.Map(noticeUI);
  noticeMSG = map.Map(noticeMSG);
  // The list holds pointers to the members so that each is remapped in place; a new button
  // reference has to be added here as well.
  for (Ref<Button>* b : {&dealBtn, &hitBtn, &standBtn, &betBtn10, &betBtn20, &betBtn40, &betBtn80,
                         &betChip10, &betChip20, &betChip40, &betChip80})
    *b = map.Map(*b);
  resultUI = map.Map(resultUI);
  resultMoneyText = map.Map(resultMoneyText);
  coinEffect = map.Map(coinEffect);
  playerScript = map.Map(playerScript);
  dealerScript = map.Map(dealerScript);
  for (Ref<Text>* t :
       {&scoreText, &dealerScoreText, &betsText, &cashText, &mainText, &standBtnText})
    *t = map.Map(*t);
  hideCard = map.Map(hideCard);
}

}  // namespace brim
