// GameManager: the rock-scissors-paper machine and its roulette. Each play (an insert)
// takes one of the day's hearts; the machine's hand flickers through rock, scissors and
// paper every 0.05 s until the player presses a hand, and the hand on display at that
// moment is the machine's. A draw replays for free after 1 s, a loss ends the play, a
// win spins the ten-light roulette for two laps and pays the prize of the light it stops
// on. Points and hearts are read from the store when the scene starts and kept in the
// fields during the visit; every change is stored when it happens, as the amount it
// moves (ChangeBalance): a heart at the insert, a prize when the lamps start (it is
// shown when they stop), so leaving or quitting at any moment loses nothing won. A
// change the store refused is tried again with the next, on leaving, and when the app
// is paused or quits.
//
// The insert control hides itself while a play runs; End shows it again.
//
// Hooks: Start loads the store's values and resets the scene; OnApplicationPause and
// OnApplicationQuit store what the store refused before. The hand cycle, the roulette,
// each result line, each clean-up after a result and the replay after a draw are timed
// sequences that are never cancelled: a timer of an earlier play may act during a
// later one.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "state/Balance.h"

namespace brim {

class Image;
class Object;
class Text;

class GameManager : public ComponentOf<GameManager> {
 public:
  BRIM_COMPONENT(GameManager)

  static constexpr int kRock = 0, kScissors = 1, kPaper = 2;
  static constexpr int kRouletteSlots = 10;
  static constexpr float kHandSeconds = 0.05f;      // game seconds each machine hand shows
  static constexpr float kRouletteSeconds = 0.07f;  // game seconds each roulette light stays lit
  static constexpr float kLogSeconds = 1.0f;        // game seconds a result line stays
  static constexpr float kReplaySeconds = 1.0f;     // after a draw, before the free replay
  static constexpr float kResultSeconds = 2.0f;     // after a win or loss, before the hand hides
  static constexpr int kRouletteLaps = 2;           // full laps before the roulette may stop

  // ---- widgets (scene) ----
  Ref<Image> RSPSR;                         // shows the machine's hand
  std::array<std::string, 3> RSPSprites{};  // picture names: rock, scissors, paper
  std::vector<Ref<Image>> hpSprites;        // one image per heart of the daily allowance
  std::vector<Ref<Object>> Roullettes;      // the roulette's lit lights, slot 0 to 9
  Ref<Object> InsertBtn;
  Ref<Object> Blind;        // covers the hand controls except while a hand may be chosen
  Ref<Object> blackPannel;  // shown from the start of a play until a hand is chosen
  Ref<Object> finalReportUI;
  Ref<Text> LogText, CoinText, coinChangeText;
  // The machine's own way out: hidden while the final report is open, so that the
  // report's way out (of the same name) is the one a press by name reaches.
  Ref<Object> machineBackButton;

  // ---- state ----
  int hpMax = 0;        // hearts held when the scene started
  int hp = 0;           // hearts left
  int myCoin = 0;       // the player's points during the visit
  int coinChange = 0;   // prizes won minus points charged by MinusCoin
  int rsp = 0;          // the machine's hand on display: 0 rock, 1 scissors, 2 paper
  int input = -1;       // the player's hand for this play; -1 while none is chosen
  int rouletteNum = 0;  // the roulette light lit (0-9)
  static constexpr std::array<int, kRouletteSlots> rouletteCoins{1,  50, 30, 20, 100,
                                                                 80, 70, 40, 5,  10};

  void Start() override;
  void RemapReferences(const CloneMap& map) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  void ShowCoin();
  void CheckHeart();
  void Insert();
  void InsertDraw();
  void InputRSP(int value);
  void RSPWinner();
  void End();
  void MinusCoin();
  void CloseButton();
  void BackToMain();
  void OnClickRock() { InputRSP(kRock); }
  void OnClickScissors() { InputRSP(kScissors); }
  void OnClickPaper() { InputRSP(kPaper); }

  // The final report's text for a net change: "+ 45", "+- 0", "-2".
  static std::string ChangeText(int change);
  // True when the player's hand beats the machine's.
  static bool PlayerWins(int machine, int player);
  // The roulette slot of the last win (-1 before the first), for tests and the tour.
  int lastTarget() const { return lastTarget_; }

 private:
  Sequence RSPLoop();
  Sequence RouletteSpin();
  Sequence ShowLog(std::string log);
  Sequence WaitAndDisapear(float waitTime);
  Sequence WaitAndInsertDraw();
  void StartPlay();
  void ShowLight(int slot);
  // Moves the stored points and hearts by these amounts in one transaction; false
  // (logged) when the store refused it.
  bool StoreChange(int points, int hearts);

  int lastTarget_ = -1;
  BalanceChanges changes_{"rock-scissors-paper"};
  int pendingPrize_ = 0;  // prizes decided and stored, not shown yet (the lamps run)
};

}  // namespace brim
