/*
 * Runs a rock-scissors-paper machine as a chain of sequences. Insert spends a heart and StartPlay
 * cycles the machine's hand until InputRSP sets a choice; RSPWinner then replays a draw free of
 * charge, spins the roulette on a win or closes the round on a loss. Points and hearts go to the
 * store as the amount that moved, while myCoin, hp and coinChange hold what the screen shows. The
 * report opens after a decided round that leaves no hearts, or when a coin is asked for and none
 * is left.
 */
#include "minigames/GameManager.h"

#include <algorithm>
#include <utility>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Services.h"
#include "platform/store/PreferenceStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Widgets.h"
#include "services/AudioManager.h"
#include "state/Balance.h"
#include "state/StoreKeys.h"

namespace brim {

namespace {

AudioManager* Audio() { return AudioManager::instance.Get(); }

}  // namespace

// The machine's hand comes first. Equal hands give false as well, so RSPWinner has to test for a
// draw before it asks, or a draw would count as a loss.
bool GameManager::PlayerWins(int machine, int player) {
  return (machine == kRock && player == kPaper) || (machine == kPaper && player == kScissors) ||
         (machine == kScissors && player == kRock);
}

std::string GameManager::ChangeText(int change) {
  if (change > 0) return "+ " + std::to_string(change);
  if (change == 0) return "+- 0";
  return std::to_string(change);
}

void GameManager::Start() {
  if (const PreferenceStore* store = engine().services().store) {
    myCoin = store->GetInt(keys::kPoint, 0);
    // hpMax is what was left in the store on entering, not a fixed maximum; hp starts from it
    // below.
    hpMax = store->GetInt(keys::kDailyMiniGameHP, 0);
  }
  ShowCoin();
  if (Image* hand = RSPSR.Get()) hand->object().SetActive(false);
  SetShown(blackPannel, false);
  SetShown(finalReportUI, false);
  coinChange = 0;
  hp = hpMax;
  CheckHeart();
}

bool GameManager::StoreChange(int points, int hearts) {
  return changes_.Change(engine().services().store, points, hearts);
}

void GameManager::OnApplicationPause(bool paused) {
  if (paused) changes_.Flush(engine().services().store);
}

void GameManager::OnApplicationQuit() { changes_.Flush(engine().services().store); }

void GameManager::ShowCoin() { SetLabel(CoinText, std::to_string(myCoin)); }

void GameManager::CheckHeart() {
  for (size_t i = 0; i < hpSprites.size(); ++i)
    if (Image* heart = hpSprites[i].Get())
      heart->color = {1, 1, 1, static_cast<int>(i) < hp ? 1.0f : 0.2f};
}

void GameManager::StartPlay() {
  SetShown(Blind, false);
  rsp = kRock;
  // -1 means no choice yet. It has to be reset before RSPLoop starts, because the loop ends as
  // soon as it finds another value and would judge the old choice.
  input = -1;
  rouletteNum = 0;
  if (Image* hand = RSPSR.Get()) hand->object().SetActive(true);
  for (const Ref<Object>& light : Roullettes) SetShown(light, false);
  StartSequence(RSPLoop());
  SetShown(blackPannel, true);
}

void GameManager::Insert() {
  SetShown(InsertBtn, false);
  StartPlay();
  if (hp > 0) {
    hp -= 1;
    CheckHeart();
    StoreChange(0, -1);
  }
}

void GameManager::InsertDraw() { StartPlay(); }

Sequence GameManager::RSPLoop() {
  // A choice is noticed only when the wait ends, and rsp does not move in between, so the hand on
  // show at the press is the one that is judged.
  while (input == -1) {
    rsp = (rsp + 1) % 3;
    if (Image* hand = RSPSR.Get()) hand->sprite = RSPSprites[static_cast<size_t>(rsp)];
    co_await WaitSeconds{kHandSeconds};
  }
  RSPWinner();
}

void GameManager::InputRSP(int value) {
  // -1 would leave the loop waiting, and any other number outside the hands would match no winning
  // pair and count as a loss.
  if (value < kRock || value > kPaper) {
    Log::Warning("rock-scissors-paper: a hand control gave " + std::to_string(value) + "; ignored");
    return;
  }
  if (AudioManager* a = Audio()) a->OnClick();
  input = value;
  SetShown(Blind, true);
  SetShown(blackPannel, false);
}

void GameManager::RSPWinner() {
  const int c = rsp, h = input;
  if (c == h) {
    // InsertDraw skips the heart that Insert takes. WaitAndDisapear is not started here either, so
    // a draw on the last heart is replayed and does not open the report.
    StartSequence(WaitAndInsertDraw());
    if (AudioManager* a = Audio()) a->OnUnClick();
    StartSequence(ShowLog("DRAW"));
  } else if (PlayerWins(c, h)) {
    StartSequence(RouletteSpin());
    StartSequence(ShowLog("YOU WIN!"));
    StartSequence(WaitAndDisapear(kResultSeconds));
  } else {
    if (AudioManager* a = Audio()) a->OnClickSave();
    for (Object* camera : engine().FindAllWithTag("MainCamera"))
      if (camera->activeInHierarchy()) {
        Tween::ShakePosition(*camera, {{"x", 0.2f}, {"y", 0.2f}, {"time", 0.5f}});
        break;
      }
    End();
    StartSequence(ShowLog("YOU LOSE"));
    StartSequence(WaitAndDisapear(kResultSeconds));
  }
}

Sequence GameManager::WaitAndInsertDraw() {
  co_await WaitSeconds{kReplaySeconds};
  InsertDraw();
}

void GameManager::ShowLight(int slot) {
  for (size_t i = 0; i < Roullettes.size(); ++i)
    SetShown(Roullettes[i], static_cast<int>(i) == slot);
}

Sequence GameManager::RouletteSpin() {
  int laps = 0;
  // The wrap is fixed at ten; a target beyond the lights there are could never be reached.
  const int lights = std::min(static_cast<int>(Roullettes.size()), kRouletteSlots);
  if (lights != kRouletteSlots)
    Log::Warning("rock-scissors-paper: the roulette has " + std::to_string(Roullettes.size()) +
                 " lights, not 10; the target is drawn over " + std::to_string(lights));
  const int target = engine().services().random.Range(0, std::max(lights, 1));
  lastTarget_ = target;
  // The prize is decided now: it is the player's from this moment (stored at once, so
  // leaving or quitting while the lamps run keeps it) and shown when the lamps stop.
  const int prize = rouletteCoins[static_cast<size_t>(target)];
  // Until the lamps stop, the prize has gone to the store but is not in myCoin; pendingPrize_
  // holds that difference, and BackToMain logs it.
  pendingPrize_ += prize;
  StoreChange(prize, 0);
  // rouletteNum starts at 0 from StartPlay, so the light moves kRouletteLaps times kRouletteSlots
  // plus target steps: with target 3 it finishes the laps on light 0 and goes three further.
  while (!(laps >= kRouletteLaps && rouletteNum == target)) {
    rouletteNum += 1;
    if (rouletteNum >= kRouletteSlots) {
      rouletteNum = 0;
      laps += 1;
    }
    ShowLight(rouletteNum);
    co_await WaitSeconds{kRouletteSeconds};
  }
  pendingPrize_ -= prize;
  myCoin += prize;
  ShowCoin();
  coinChange += prize;
  // The report of a last heart spent on a win opens 2 s after the result; a roulette
  // still running then would leave it short of the prize the counter shows.
  if (Object* report = finalReportUI.Get(); report && report->activeSelf())
    SetLabel(coinChangeText, ChangeText(coinChange));
  StartSequence(ShowLog("coin + " + std::to_string(prize)));
  End();
}

Sequence GameManager::ShowLog(std::string log) {
  SetLabel(LogText, log);
  co_await WaitSeconds{kLogSeconds};
  SetLabel(LogText, "");
}

Sequence GameManager::WaitAndDisapear(float waitTime) {
  co_await WaitSeconds{waitTime};
  if (Image* hand = RSPSR.Get()) hand->object().SetActive(false);
  if (hp <= 0) CloseButton();
}

void GameManager::End() {
  SetShown(InsertBtn, true);
  if (Text* coins = CoinText.Get()) coins->object().SetActive(true);
  SetShown(blackPannel, false);
}

void GameManager::MinusCoin() {
  // A prize still pending is not in myCoin, so it cannot be spent here until the lamps stop.
  if (myCoin < 1) {
    CloseButton();
    return;
  }
  myCoin -= 1;
  coinChange -= 1;
  ShowCoin();
  StoreChange(-1, 0);
}

void GameManager::CloseButton() {
  SetShown(finalReportUI, true);
  SetShown(machineBackButton, false);
  SetLabel(coinChangeText, ChangeText(coinChange));
}

// Makes a last try at changes the store refused before; a failure is logged and does not keep the
// player from leaving.
void GameManager::BackToMain() {
  // Every change is stored when it happens, a prize when the lamps start.
  if (!changes_.Flush(engine().services().store))
    Log::Error("rock-scissors-paper: points and hearts could not be stored on leaving");
  if (pendingPrize_ > 0)
    Log::Info("rock-scissors-paper: left while the lamps ran; the prize of " +
              std::to_string(pendingPrize_) + " is kept");
  engine().LoadScene("main2");
}

// Passes the widget references through the map, the containers element by element. A Ref member
// added to the class needs its own line here, or it keeps its old target.
void GameManager::RemapReferences(const CloneMap& map) {
  RSPSR = map.Map(RSPSR);
  for (auto& heart : hpSprites) heart = map.Map(heart);
  for (auto& light : Roullettes) light = map.Map(light);
  InsertBtn = map.Map(InsertBtn);
  Blind = map.Map(Blind);
  blackPannel = map.Map(blackPannel);
  finalReportUI = map.Map(finalReportUI);
  LogText = map.Map(LogText);
  CoinText = map.Map(CoinText);
  coinChangeText = map.Map(coinChangeText);
  machineBackButton = map.Map(machineBackButton);
}

}  // namespace brim
