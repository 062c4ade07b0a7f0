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

namespace brim {

namespace {

void SetShown(const Ref<Object>& ref, bool shown) {
  if (Object* o = ref.Get()) o->SetActive(shown);
}

AudioManager* Audio() { return AudioManager::instance.Get(); }

}  // namespace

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
    myCoin = store->GetInt("Point", 0);
    hpMax = store->GetInt("dailyMiniGameHP", 0);
  }
  ShowCoin();
  if (Image* hand = RSPSR.Get()) hand->object().SetActive(false);
  SetShown(blackPannel, false);
  SetShown(finalReportUI, false);
  coinChange = 0;
  hp = hpMax;
  CheckHeart();
}

void GameManager::OnApplicationPause(bool paused) {
  if (paused) Save();
}

void GameManager::OnApplicationQuit() { Save(); }

bool GameManager::Save() {
  PreferenceStore* store = engine().services().store;
  if (!store) return false;
  StoreBatch batch;
  batch.SetInt("Point", myCoin).SetInt("dailyMiniGameHP", hp);
  return store->Commit(batch);
}

void GameManager::ShowCoin() { SetLabel(CoinText, std::to_string(myCoin)); }

void GameManager::CheckHeart() {
  for (size_t i = 0; i < hpSprites.size(); ++i)
    if (Image* heart = hpSprites[i].Get())
      heart->color = {1, 1, 1, static_cast<int>(i) < hp ? 1.0f : 0.2f};
}

void GameManager::StartPlay() {
  SetShown(Blind, false);
  rsp = kRock;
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
    Save();
  }
}

void GameManager::InsertDraw() { StartPlay(); }

Sequence GameManager::RSPLoop() {
  while (input == -1) {
    rsp = (rsp + 1) % 3;
    if (Image* hand = RSPSR.Get()) hand->sprite = RSPSprites[static_cast<size_t>(rsp)];
    co_await WaitSeconds{kHandSeconds};
  }
  RSPWinner();
}

void GameManager::InputRSP(int value) {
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
  while (!(laps >= kRouletteLaps && rouletteNum == target)) {
    rouletteNum += 1;
    if (rouletteNum >= kRouletteSlots) {
      rouletteNum = 0;
      laps += 1;
    }
    ShowLight(rouletteNum);
    co_await WaitSeconds{kRouletteSeconds};
  }
  const int prize = rouletteCoins[static_cast<size_t>(target)];
  myCoin += prize;
  ShowCoin();
  coinChange += prize;
  // The report of a last heart spent on a win opens 2 s after the result; a roulette
  // still running then would leave it short of the prize the counter shows.
  if (Object* report = finalReportUI.Get(); report && report->activeSelf())
    SetLabel(coinChangeText, ChangeText(coinChange));
  Save();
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
  if (myCoin < 1) {
    CloseButton();
    return;
  }
  myCoin -= 1;
  coinChange -= 1;
  ShowCoin();
  Save();
}

void GameManager::CloseButton() {
  SetShown(finalReportUI, true);
  SetShown(machineBackButton, false);
  SetLabel(coinChangeText, ChangeText(coinChange));
}

void GameManager::BackToMain() {
  if (!Save()) Log::Error("rock-scissors-paper: points and hearts could not be stored on leaving");
  engine().LoadScene("main2");
}

}  // namespace brim
