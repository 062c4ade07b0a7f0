#include "state/DataManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Services.h"
#include "platform/device/Device.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Widgets.h"
#include "state/CSVReader.h"
#include "state/DrawHistory.h"
#include "state/LocalizeManager.h"
#include "state/Overlay.h"
#include "state/StoreKeys.h"
#include "state/TimeScales.h"

namespace brim {

Ref<DataManager> DataManager::instance;
int32_t DataManager::heldPoint_ = 0;

namespace {
constexpr const char* kBalancePrefix = "My Lucky Coin : ";

}  // namespace

void DataManager::Awake() {
  Device* device = engine().services().device;
  if (device) {
    device->screen.neverSleep = true;
    device->screen.width = 720;
    device->screen.height = 1280;
    device->screen.fullScreen = true;
    device->screen.runInBackground = true;
  }
  if (!instance) instance = Ref<DataManager>(this);
}

bool DataManager::IsKorean() const { return brim::IsKorean(langaugeCode); }

void DataManager::Start() {
  // 1. The recommendation component whose thresholds the statistics loading reads.
  if (Object* o = engine().Find("RecommendButton"))
    recommendNumbers = dynamic_cast<Component*>(o->GetComponent<StatisticsListener>());
  if (!recommendNumbers) Log::Warning("no RecommendNumbers on an object named RecommendButton");
  // 2.
  ShowBanner();
  // 3.
  engine().time().timeScale = time_scale::kMenu;
  // 4. Today's word, from the current language's list.
  const auto& words = IsKorean() ? wordsKor : wordsEng;
  todaysWordsNum = engine().services().random.Range(0, static_cast<int32_t>(words.size()));
  // 5.
  UpdateLanguageData();
  // The daily-reward button, until 24 hours after its last press, comes up as it was left.
  if (!DailyRewardButtonAvailable()) GreyDailyRewardButton();
  // 6. A table that cannot be read stops the start-up here.
  if (!LoadStatistics()) {
    Log::Error("main scene start-up stopped: the statistics table could not be loaded");
    return;
  }
  // 7.
  UpdateUI();
  // 8.
  DailyCheck();
  startupCompleted_ = true;
}

void DataManager::Update() {
  // Rounds the results feed brought while the game runs change the statistics at once.
  if (startupCompleted_ && DrawHistory::Shared().version() != historyVersion_) FollowHistory();
  if (!engine().services().devShortcuts) return;
  const Input& input = engine().input();
  if (input.GetKey("A")) {
    PlusPoint(100);
    Toast("POINT +100");
  }
  if (input.GetKey("X")) engine().services().store->DeleteAll();
}

void DataManager::OnApplicationQuit() { UpdateLastPlayDate(); }

void DataManager::OnDestroy() {
  if (instance.Get() == this) heldPoint_ = point;
}

int32_t DataManager::HeldPoint() {
  if (const DataManager* dm = instance.Get()) return dm->point;
  return heldPoint_;
}

int32_t DataManager::DailyRewardAmount() const {
  const int64_t amount = int64_t{rewardPrice} + rewardDailyPlus;
  return static_cast<int32_t>(std::clamp<int64_t>(amount, 0, std::numeric_limits<int32_t>::max()));
}

LocalDateTime DataManager::GetLastPlayDate() const {
  const Device& device = *engine().services().device;
  const PreferenceStore& store = *engine().services().store;
  if (!store.HasKey(keys::kTime)) return CurrentLocalDateTime(device);
  const std::string text = store.GetString(keys::kTime, "");
  if (auto last = DecodeStoredInstant(device, text)) return *last;
  Log::Warning("stored \"Time\" is not a stored instant (\"" + text + "\"); treated as missing");
  return CurrentLocalDateTime(device);
}

void DataManager::UpdateLastPlayDate() {
  const Device& device = *engine().services().device;
  engine().services().store->SetString(keys::kTime,
                                       EncodeStoredInstant(device, CurrentLocalDateTime(device)));
}

void DataManager::UpdateLastCheckDate() {
  const Device& device = *engine().services().device;
  engine().services().store->SetString(keys::kDailyCheckTime,
                                       EncodeStoredInstant(device, CurrentLocalDateTime(device)));
}

void DataManager::DailyCheck() {
  const Device& device = *engine().services().device;
  const LocalDateTime now = CurrentLocalDateTime(device);
  const LocalDateTime last = GetLastPlayDate();
  Log::Info("지난 출석 보상은 " + FormatLocalDateTime(last));
  Log::Info("현재 시간은 " + FormatLocalDateTime(now));
  const double elapsed = WallClockSecondsBetween(now, last);
  if (elapsed > 86400.0) {
    const int32_t amount = DailyRewardAmount();
    point = StoredPointPlus(amount);
    StoreBatch batch;
    AddSaveData(batch);
    batch.SetInt(keys::kDailyMiniGameHP, 5);
    batch.SetString(keys::kTime, EncodeStoredInstant(device, now));
    if (engine().services().store->Commit(batch)) {
      Toast("Daily Reward +" + std::to_string(amount));
      dailyMiniGameHPmax = 5;
    } else {
      Log::Error("the daily reward could not be stored; it is not paid");
    }
    UpdateUI();
  } else {
    PlusPoint(0);
  }
}

void DataManager::TakeDailyReward() {
  const int32_t amount = DailyRewardAmount();
  const Device& device = *engine().services().device;
  point = StoredPointPlus(amount);
  StoreBatch batch;
  AddSaveData(batch);
  batch.SetString(keys::kDailyCheckTime, EncodeStoredInstant(device, CurrentLocalDateTime(device)));
  if (!engine().services().store->Commit(batch)) {
    // Nothing is paid and the button stays as it was, so the player can try again.
    Log::Error("the daily reward could not be stored; it is not paid");
    UpdateUI();
    return;
  }
  Toast("Daily Reward +" + std::to_string(amount));
  UpdateUI();
  GreyDailyRewardButton();
}

bool DataManager::DailyRewardButtonAvailable() const {
  const Device& device = *engine().services().device;
  const PreferenceStore& store = *engine().services().store;
  if (!store.HasKey(keys::kDailyCheckTime)) return true;
  const std::string text = store.GetString(keys::kDailyCheckTime, "");
  const std::optional<LocalDateTime> last = DecodeStoredInstant(device, text);
  if (!last) {
    Log::Warning("stored \"DailyCheckTime\" is not a stored instant (\"" + text +
                 "\"); the daily reward is available");
    return true;
  }
  const double elapsed = WallClockSecondsBetween(CurrentLocalDateTime(device), *last);
  return elapsed >= 86400.0;
}

void DataManager::GreyDailyRewardButton() {
  if (Object* button = dailyRewardButton.Get()) {
    if (Button* b = button->GetComponent<Button>()) b->interactable = false;
    if (Image* image = button->GetComponent<Image>()) image->color = {0.5f, 0.5f, 0.5f, 1.0f};
  }
  SetShown(dailyRewardAlarm, false);
}

int32_t DataManager::StoredPointPlus(int32_t num) const {
  const int64_t sum = int64_t{engine().services().store->GetInt(keys::kPoint, 0)} + num;
  // The balance has no cap, but it must stay a 32-bit value.
  return static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

void DataManager::PlusPoint(int32_t num) {
  point = StoredPointPlus(num);
  SaveData();
  UpdateUI();
}

void DataManager::MinusPoint(int32_t num) {
  const int64_t diff = int64_t{engine().services().store->GetInt(keys::kPoint, 0)} - num;
  point = diff <= 0
              ? 0
              : static_cast<int32_t>(std::min<int64_t>(diff, std::numeric_limits<int32_t>::max()));
  SaveData();
  UpdateUI();
}

void DataManager::AddSaveData(StoreBatch& batch) const {
  batch.SetInt(keys::kPoint, point);
  batch.SetInt(keys::kBallSkin, myBallMat);
}

bool DataManager::SaveData() {
  StoreBatch batch;
  AddSaveData(batch);
  return engine().services().store->Commit(batch);
}

void DataManager::LoadData() {
  const PreferenceStore& store = *engine().services().store;
  point = store.GetInt(keys::kPoint, 0);
  myBallMat = store.GetInt(keys::kBallSkin, newPlayerBallMat);
  dailyMiniGameHPmax = store.GetInt(keys::kDailyMiniGameHP, 0);
  if (point <= 0) {
    point = 0;
    SaveData();
  }
}

void DataManager::UpdateUI() {
  LoadData();
  SetLabel(pointText, kBalancePrefix + std::to_string(point));
}

std::string DataManager::FormatRate(float rate) {
  if (!std::isfinite(rate)) return "0.00 %";
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.2f", static_cast<double>(std::fabs(rate)));
  std::string whole(digits, std::string(digits).find('.'));
  const std::string fraction = std::string(digits).substr(whole.size());
  for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(static_cast<size_t>(i), ",");
  const bool negative = rate < 0 && std::string(digits) != "0.00";
  return (negative ? "-" : "") + whole + fraction + " %";
}

float DataManager::ComputeRate(int32_t bNum1, int32_t bNum2, int32_t bNum3, int32_t bNum4,
                               int32_t bNum5, int32_t bNum6) {
  // Re-seed from the game clock; every later draw of the run continues from here.
  const float scaled = static_cast<float>(engine().time().time) * 100.0f;
  const float limit = 2147483520.0f;  // the largest float below 2^31
  const int32_t seed = static_cast<int32_t>(std::fmax(-limit, std::fmin(limit, scaled)));
  Random& random = engine().services().random;
  random.InitState(seed);
  const float bonus = static_cast<float>(random.Range(0, 3));

  auto rate = [this](int32_t ball) -> float {
    if (ball < 1 || ball > 45) {
      Log::Error("lucky rate asked for ball " + std::to_string(ball) + ", counted as rate 0");
      return 0.0f;
    }
    return ball_choiceRate[static_cast<size_t>(ball - 1)];
  };
  const float r1 = rate(bNum1), r2 = rate(bNum2), r3 = rate(bNum3), r4 = rate(bNum4),
              r5 = rate(bNum5), r6 = rate(bNum6);
  float sum = (r1 - 2.0f) * 7.0f + (r2 - 2.0f) * 7.0f;
  sum = sum + (r3 - 2.0f) * 7.0f;
  sum = sum + (r4 - 2.0f) * 7.0f;
  sum = sum + (r5 - 2.0f) * 7.0f;
  sum = sum + (r6 - 2.0f) * 7.0f;
  return sum / 6.0f + bonus;
}

bool DataManager::LoadStatistics() {
  StatisticsListener* recommend = dynamic_cast<StatisticsListener*>(recommendNumbers.Get());
  bool ok = true;
  const bool found = CSVReader::ReadRows(
      *engine().services().resources, "Lotto_excel", [&](const TableRow& row, size_t i) {
        if (i >= ballNum.size()) {
          Log::Error("Lotto_excel has more than 45 data rows; loading stopped at row " +
                     std::to_string(i + 1));
          return ok = false;
        }
        const int32_t* num = CSVReader::GetInt(row, "num");
        const int32_t* count = CSVReader::GetInt(row, "choiceCount");
        const float* rate = CSVReader::GetFloat(row, "choiceRate");
        const int32_t* count5 = CSVReader::GetInt(row, "choiceCount_5weeks");
        const float* rate5 = CSVReader::GetFloat(row, "choiceRate_5weeks");
        const int32_t* count10 = CSVReader::GetInt(row, "choiceCount_10weeks");
        const float* rate10 = CSVReader::GetFloat(row, "choiceRate_10weeks");
        if (!num || !count || !rate || !count5 || !rate5 || !count10 || !rate10) {
          Log::Error("Lotto_excel row " + std::to_string(i + 1) +
                     " lacks a column or holds a value of the wrong type; loading stopped");
          return ok = false;
        }
        ballNum[i] = *num;
        ball_choiceCount[i] = *count;
        ball_choiceRate[i] = *rate;
        ball_choiceCount_5weeks[i] = *count5;
        ball_choiceRate_5weeks[i] = *rate5;
        ball_choiceCount_10weeks[i] = *count10;
        ball_choiceRate_10weeks[i] = *rate10;
        if (recommend) recommend->OnBallStatistics(i, *this);
        return true;
      });
  if (!found || !ok) return false;
  FollowHistory();
  return true;
}

bool DataManager::FollowHistory() {
  const DrawHistory& history = DrawHistory::Shared();
  historyVersion_ = history.version();
  const std::vector<PastDraw>& draws = history.draws();
  const bool complete = !draws.empty() && draws.front().round == 1 &&
                        draws.back().round == static_cast<int32_t>(draws.size());
  if (history.newestRound() <= history.shippedNewest() || !complete) return false;
  const BallStatistics s = ComputeBallStatistics(draws);
  StatisticsListener* recommend = dynamic_cast<StatisticsListener*>(recommendNumbers.Get());
  for (size_t i = 0; i < ballNum.size(); ++i) {
    ballNum[i] = static_cast<int32_t>(i + 1);
    ball_choiceCount[i] = s.count[i];
    ball_choiceRate[i] = s.rate[i];
    ball_choiceCount_5weeks[i] = s.count5[i];
    ball_choiceRate_5weeks[i] = s.rate5[i];
    ball_choiceCount_10weeks[i] = s.count10[i];
    ball_choiceRate_10weeks[i] = s.rate10[i];
    if (recommend) recommend->OnBallStatistics(i, *this);
  }
  Log::Info("statistics: from the " + std::to_string(draws.size()) + " draws up to round " +
            std::to_string(history.newestRound()) + " (fetched rounds included)");
  return true;
}

std::string DataManager::GetTodaysWords() const {
  const auto& words = IsKorean() ? wordsKor : wordsEng;
  if (todaysWordsNum < 0 || static_cast<size_t>(todaysWordsNum) >= words.size()) return "";
  return words[static_cast<size_t>(todaysWordsNum)];
}

void DataManager::SetLanguageCode(const std::string& code) { langaugeCode = code; }

void DataManager::ShowShopPrice(int32_t price) {
  std::string text = langaugeCode == "kor" ? shopPriceKor : shopPriceEng;
  for (const auto& [key, value] : {std::pair<std::string, int32_t>{"{price}", price}, {"{have}", point}})
    if (const size_t at = text.find(key); at != std::string::npos)
      text.replace(at, key.size(), std::to_string(value));
  SetLabel(shopPriceText, text);
}

void DataManager::UpdateLanguageData() {
  const bool kor = IsKorean();
  SetShown(ticketCheckButton, kor);
  SetLabel(introStartText, kor ? introStartButtonTextKor : introStartButtonTextEng);
  mainStartButtonText = kor ? "시작" : "START";  // one word on one line: the button starts the draw
  SetLabel(recommendText, kor ? recommendTextKor : recommendTextEng);
  SetLabel(ticketCheckText, kor ? ticketCheckTextKor : ticketCheckTextEng);
  for (size_t i = 0; i < commonButtonText.size(); ++i)
    SetLabel(commonButtonText[i], kor ? commonButtonKor[i] : commonButtonEng[i]);
  SetLabel(ingResetButtonText, kor ? ingResetButtonKor : ingResetButtonEng);
  SetShown(aboutAppKor, kor);
  SetShown(aboutAppEng, !kor);
  ballSetUse = kor ? ballSetUseKor : ballSetUseEng;
  ballSetNoUse = kor ? ballSetNoUseKor : ballSetNoUseEng;
  recent5WeeksText = kor ? recent5WeeksTextKor : recent5WeeksTextEng;
  recent10WeeksText = kor ? recent10WeeksTextKor : recent10WeeksTextEng;
}

}  // namespace brim
