// BlackJackManager: the blackjack table. The player bets with four chip denominations
// (10, 20, 40, 80), is dealt two cards against the dealer's two, hits or stands; the
// first stand lets the dealer draw (to 16 or more, at most ten cards) and turns the
// button into "Call", the second settles. The chips can be moved only between hands:
// from the deal to the settlement the pot is fixed and the bets and chips take no touch.
//
// The player's wealth at the table is the cash plus the chips on the table. A win pays
// the pot into the cash, a push or a double bust half of it, and the chips stay for the
// next deal; a loss costs exactly the pot: it is charged to the cash when the cash
// covers it (the chips stay), otherwise the chips are taken. The store's "Point" always
// holds what the player keeps on leaving now, whichever way they leave (the way out,
// the result panel, closing the window, a quit signal, a crash): the cash and the chips
// between hands, the cash alone while a hand is in play (that hand is lost). Every
// change of it goes through ChangeBalance as the amount that moved, so nothing is left
// to store when the player leaves (a change the store refused is tried again with the
// next, on leaving, and when the app is paused or quits).
//
// Hooks: Start hides the notice and result panels, wires the buttons and starts
// WaitAndGetMoney (0.4 s, after the hands have loaded the cash); OnApplicationPause and
// OnApplicationQuit store what the store refused before.
#pragma once

#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "state/Balance.h"

namespace brim {

class Button;
class Object;
class PlayerScript;
class Text;

class BlackJackManager : public ComponentOf<BlackJackManager> {
 public:
  BRIM_COMPONENT(BlackJackManager)

  // How the last deal was settled, for the table's statistics (None before the first).
  enum class Outcome { None, AllBust, PlayerBust, DealerBust, DealerHigher, PlayerHigher, Push };

  // ---- widgets (scene) ----
  Ref<Object> noticeUI;
  Ref<Text> noticeMSG;
  Ref<Button> dealBtn, hitBtn, standBtn;
  Ref<Button> betBtn10, betBtn20, betBtn40, betBtn80;
  Ref<Button> betChip10, betChip20, betChip40, betChip80;
  Ref<Object> resultUI;
  Ref<Text> resultMoneyText;
  Ref<Object> coinEffect;  // template, copied at the table on a win
  Ref<PlayerScript> playerScript, dealerScript;
  Ref<Text> scoreText, dealerScoreText, betsText, cashText, mainText, standBtnText;
  Ref<Object> hideCard;  // covers the dealer's face-down card while a deal is open

  int standClicks = 0;  // stand presses since the table was last prepared
  int pot = 0;          // the bets on the table: 0 … 150 in steps of 10

  static constexpr float kNoticeSeconds = 1.5f;  // game seconds a notice stays
  static constexpr float kResultDelaySeconds = 1.5f;
  static constexpr float kStartSeconds = 0.4f;  // before the cash is first read

  void Start() override;
  void RemapReferences(const CloneMap& map) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  void InitRound();
  void DealClicked();
  void HitClicked();
  void StandClicked();
  void HitDealer();
  void RoundOver();
  void BetClicked10() { Bet(0); }
  void BetClicked20() { Bet(1); }
  void BetClicked40() { Bet(2); }
  void BetClicked80() { Bet(3); }
  void BetChipClicked10() { TakeBack(0); }
  void BetChipClicked20() { TakeBack(1); }
  void BetChipClicked40() { TakeBack(2); }
  void BetChipClicked80() { TakeBack(3); }
  void ShowNotice(const std::string& text);
  void ShowResult();
  void QuitBlackJack();

  Outcome lastOutcome() const { return lastOutcome_; }

 private:
  static constexpr std::array<int, 4> kDenominations{10, 20, 40, 80};

  Sequence WaitAndGetMoney();
  Sequence WaitAndHideNotice();
  Sequence WaitAndShowResult();
  void Bet(size_t denomination);
  void TakeBack(size_t denomination);
  // Shows the bet button of a denomination and hides its chip, or the other way round.
  void ShowChip(size_t denomination, bool chipShown);
  void WriteCash();
  // Bets and chips take touches only between hands.
  void SetBetsOpen(bool open);
  // Moves the stored balance by `points`; false (logged) when the store refused.
  bool StorePoints(int points);
  int Cash() const;
  Ref<Button>& BetButton(size_t denomination);
  Ref<Button>& Chip(size_t denomination);

  Outcome lastOutcome_ = Outcome::None;
  BalanceChanges changes_{"blackjack table"};
  bool handInPlay_ = false;
  std::array<bool, 4> onTable_{};  // the chip of each denomination lies on the table
};

}  // namespace brim
