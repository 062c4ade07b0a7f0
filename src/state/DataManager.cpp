/*
 * Keeps the player's balance, the two daily rewards, the per-ball statistics and the texts of the
 * current language for the menu. The store holds the true balance: changes go to it as relative
 * amounts in transactions, and UpdateUI then reads point and myBallMat back and redraws the label.
 * Start loads the statistics table, lets a newer draw history replace its figures, and only then
 * runs the daily check. After that, Update watches the history's version and recomputes the
 * statistics when it moves. The language code selects texts whenever they are asked for or
 * refreshed.
 */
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
#include "state/Wallet.h"

namespace brim {

Ref<DataManager> DataManager::instance;
// The balance of the shared manager at the time it was destroyed, so HeldPoint can still answer
// while no manager exists.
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
  // The first manager to wake stays the shared one; another that wakes while it is set does not
  // replace it.
  if (!instance) instance = Ref<DataManager>(this);
}

bool DataManager::IsKorean() const { return brim::IsKorean(langaugeCode); }

// The order matters: recommendNumbers must be found before LoadStatistics, which reports each ball
// to it, and UpdateUI loads the balance before DailyCheck may change it.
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
  // Only the index is kept, not the word. GetTodaysWords applies it to the list of whichever
  // language is current when it is called.
  todaysWordsNum = engine().services().random.Range(0, static_cast<int32_t>(words.size()));
  // 5.
  UpdateLanguageData();
  // The daily-reward button, until 24 hours after its last press, comes up as it was left.
  if (!DailyRewardButtonAvailable()) GreyDailyRewardButton();
  // 6. Whatever the table holds, the balance and the daily check below still run: a
  // broken table costs the statistics, never the day's reward.
  statisticsLoaded_ = LoadStatistics();
  if (!statisticsLoaded_)
    Log::Error(
        "the statistics table Lotto_excel.csv could not be loaded whole; balls without statistics "
        "count as rate 0");
  // 7.
  UpdateUI();
  // 8.
  DailyCheck();
  ShowStoreRecovered();
  // Until this is set, Update leaves the draw history alone, so the statistics are not recomputed
  // before the first load is through.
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

// A second manager that is destroyed must not overwrite the held balance with its own copy, hence
// the comparison with the shared one.
void DataManager::OnDestroy() {
  if (instance.Get() == this) heldPoint_ = point;
}

int32_t DataManager::HeldPoint() {
  if (const DataManager* dm = instance.Get()) return dm->point;
  return heldPoint_;
}

int32_t DataManager::DailyRewardAmount() const {
  // Added in 64 bits, since two large 32-bit amounts could overflow: 2000000000 + 1000000000
  // becomes 2147483647, and a negative sum becomes 0, so a reward never takes points away.
  const int64_t amount = int64_t{rewardPrice} + rewardDailyPlus;
  return static_cast<int32_t>(std::clamp<int64_t>(amount, 0, std::numeric_limits<int32_t>::max()));
}

LocalDateTime DataManager::GetLastPlayDate() const {
  return LastPlayDateIn(*engine().services().store);
}

// A missing or unreadable "Time" counts as now. DailyCheck then sees next to no time elapsed and
// pays nothing, so a first start brings no daily reward.
LocalDateTime DataManager::LastPlayDateIn(const PreferenceStore& store) const {
  const Device& device = *engine().services().device;
  if (!store.HasKey(keys::kTime)) return CurrentLocalDateTime(device);
  const std::string text = store.GetString(keys::kTime, "");
  if (auto last = DecodeStoredInstant(device, text)) return *last;
  Log::Warning("stored \"Time\" is not a stored instant (\"" + text + "\"); treated as missing");
  return CurrentLocalDateTime(device);
}

// Runs when the app quits. Because DailyCheck measures from the same key, its 24 hours count from
// the last quit or the last payment, whichever was stored later.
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

// Pays the reward for coming back after more than 24 hours. Quitting on Monday at 20:00 and
// starting on Tuesday at 21:00 gives 90000 seconds and is paid; starting at 19:00 gives 82800 and
// is not.
void DataManager::DailyCheck() {
  const Device& device = *engine().services().device;
  PreferenceStore& store = *engine().services().store;
  const LocalDateTime now = CurrentLocalDateTime(device);
  const int32_t amount = DailyRewardAmount();
  // "Time" is read and renewed in the transaction that pays, so of two copies started
  // together exactly one pays (and says so); the other finds "Time" renewed.
  bool paid = false;
  // Starts as now so that the log lines below have a date to print even if the store fails before
  // the lambda has run.
  LocalDateTime last = now;
  const bool stored = store.Update([&](const PreferenceStore& inside, StoreBatch& batch) {
    // Reset inside the lambda, so the outcome always belongs to its latest run.
    paid = false;
    last = LastPlayDateIn(inside);
    if (WallClockSecondsBetween(now, last) <= 86400.0) return;
    // Payment and new "Time" share one batch: stored apart, a failure between them could pay the
    // same absence twice or use it up unpaid.
    AddWalletChange(inside, {amount, 0, 5, true}, batch);
    batch.SetInt(keys::kBallSkin, myBallMat);
    batch.SetString(keys::kTime, EncodeStoredInstant(device, now));
    paid = true;
  });
  Log::Info("지난 출석 보상은 " + FormatLocalDateTime(last));
  Log::Info("현재 시간은 " + FormatLocalDateTime(now));
  if (!stored) {
    Log::Error("the daily reward could not be stored; it is not paid");
    UpdateUI();
    return;
  }
  if (!paid) {
    // A change of 0 still goes through ChangePoint, which stores the skin in use and refreshes the
    // balance and its label.
    PlusPoint(0);
    return;
  }
  Toast("Daily Reward +" + std::to_string(amount));
  UpdateUI();
}

// Pays the reward of the button, which has its own key, "DailyCheckTime". "Time" is not touched,
// so a press neither uses up nor delays the payment made by DailyCheck.
void DataManager::TakeDailyReward() {
  const int32_t amount = DailyRewardAmount();
  const Device& device = *engine().services().device;
  // The button's last press is read in the transaction that pays: a press in another
  // copy of the game within the last 24 hours leaves this one unpaid and grey.
  bool available = false;
  const bool stored =
      engine().services().store->Update([&](const PreferenceStore& inside, StoreBatch& batch) {
        // Checked again here although the button may look available: its look dates from an
        // earlier read, while this one sees the store as the payment will find it.
        available = DailyRewardButtonAvailableIn(inside);
        if (!available) return;
        AddWalletChange(inside, {amount, 0, std::nullopt, true}, batch);
        batch.SetInt(keys::kBallSkin, myBallMat);
        batch.SetString(keys::kDailyCheckTime,
                        EncodeStoredInstant(device, CurrentLocalDateTime(device)));
      });
  if (!stored) {
    // Nothing is paid and the button stays as it was, so the player can try again.
    Log::Error("the daily reward could not be stored; it is not paid");
    UpdateUI();
    return;
  }
  if (available) {
    Toast("Daily Reward +" + std::to_string(amount));
  } else {
    Log::Info(
        "the daily reward was taken within the last 24 hours (by another copy of the game); "
        "nothing paid");
  }
  // The transaction changed only the store, so point and the label are stale until this reload.
  // The button turns grey whether this copy or another one was paid.
  UpdateUI();
  GreyDailyRewardButton();
}

bool DataManager::DailyRewardButtonAvailable() const {
  return DailyRewardButtonAvailableIn(*engine().services().store);
}

// Takes the store as a parameter so the same rule serves both the plain query and the view inside
// a transaction. A missing or unreadable press time makes the reward available, the opposite of
// how a missing "Time" is treated.
bool DataManager::DailyRewardButtonAvailableIn(const PreferenceStore& store) const {
  const Device& device = *engine().services().device;
  if (!store.HasKey(keys::kDailyCheckTime)) return true;
  const std::string text = store.GetString(keys::kDailyCheckTime, "");
  const std::optional<LocalDateTime> last = DecodeStoredInstant(device, text);
  if (!last) {
    Log::Warning("stored \"DailyCheckTime\" is not a stored instant (\"" + text +
                 "\"); the daily reward is available");
    return true;
  }
  // A rolling day, not a calendar day: a press at 09:00 blocks the button until 09:00 the next
  // day. Exactly 86400 seconds is enough here, whereas DailyCheck requires more than that.
  const double elapsed = WallClockSecondsBetween(CurrentLocalDateTime(device), *last);
  return elapsed >= 86400.0;
}

// Blocks presses as well as dimming the image. A button object that is gone, or lacks either
// component, is passed over and the alarm mark is still hidden.
void DataManager::GreyDailyRewardButton() {
  if (Object* button = dailyRewardButton.Get()) {
    if (Button* b = button->GetComponent<Button>()) b->interactable = false;
    if (Image* image = button->GetComponent<Image>()) image->color = {0.5f, 0.5f, 0.5f, 1.0f};
  }
  SetShown(dailyRewardAlarm, false);
}

void DataManager::ChangePoint(int64_t num) {
  // Relative to the stored balance, in one transaction with the skin in use.
  StoreBatch skin;
  skin.SetInt(keys::kBallSkin, myBallMat);
  // If the store refuses the change, point is not moved by the amount; UpdateUI then shows what
  // the store really holds.
  if (const std::optional<WalletValues> after =
          ChangeWallet(*engine().services().store, {num, 0, std::nullopt, true}, skin))
    point = after->points;
  UpdateUI();
}

void DataManager::PlusPoint(int32_t num) { ChangePoint(num); }

// Widened before negating, because the negative of the smallest 32-bit integer does not fit in 32
// bits.
void DataManager::MinusPoint(int32_t num) { ChangePoint(-int64_t{num}); }

// Stores the skin in use together with a balance change of 0. False means that the store refused
// the write.
bool DataManager::SaveData() {
  StoreBatch skin;
  skin.SetInt(keys::kBallSkin, myBallMat);
  // The balance is never written as an absolute value: another copy of the game may
  // have changed it since this one read it. A stored balance below 0 becomes 0.
  return ChangeWallet(*engine().services().store, {0, 0, std::nullopt, true}, skin).has_value();
}

// Overwrites the members with the stored values, so a new myBallMat must be stored before anything
// calls this or UpdateUI, or the choice is lost.
void DataManager::LoadData() {
  const PreferenceStore& store = *engine().services().store;
  point = store.GetInt(keys::kPoint, 0);
  myBallMat = store.GetInt(keys::kBallSkin, newPlayerBallMat);
  dailyMiniGameHPmax = store.GetInt(keys::kDailyMiniGameHP, 0);
  // Also reached by a new player, who has no stored balance. The skin has to be read before this
  // point, because SaveData writes myBallMat back.
  if (point <= 0) {
    point = 0;
    SaveData();
  }
}

void DataManager::UpdateUI() {
  LoadData();
  SetLabel(pointText, kBalancePrefix + std::to_string(point));
}

// Formats a rate with two decimals and grouped thousands: 12345.5 gives "12,345.50 %". Infinity
// and NaN show as "0.00 %". The sign is taken off first so that it cannot be counted as a digit
// when grouping.
std::string DataManager::FormatRate(float rate) {
  if (!std::isfinite(rate)) return "0.00 %";
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.2f", static_cast<double>(std::fabs(rate)));
  std::string whole(digits, std::string(digits).find('.'));
  const std::string fraction = std::string(digits).substr(whole.size());
  // Works from the right, so an inserted comma does not shift the places still to come: 1234567
  // becomes 1234,567 and then 1,234,567. Stopping at 0 keeps a comma from leading the number.
  for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3)
    whole.insert(static_cast<size_t>(i), ",");
  // A small negative rate such as -0.001 rounds to 0.00 and must not show as "-0.00".
  const bool negative = rate < 0 && std::string(digits) != "0.00";
  return (negative ? "-" : "") + whole + fraction + " %";
}

// Each ball adds seven times its rate's distance from 2, and the sixth part of the sum plus a
// random bonus is the result. Six balls at rate 3 give 42 / 6 = 7 before the bonus.
float DataManager::ComputeRate(int32_t bNum1, int32_t bNum2, int32_t bNum3, int32_t bNum4,
                               int32_t bNum5, int32_t bNum6) {
  // Re-seed from the game clock; every later draw of the run continues from here.
  const float scaled = static_cast<float>(engine().time().time) * 100.0f;
  const float limit = 2147483520.0f;  // the largest float below 2^31
  // Converting a float outside the 32-bit range to an integer is undefined, so it is limited
  // first. A game time of 12.5 seconds gives seed 1250, and the same seed gives the same bonus.
  const int32_t seed = static_cast<int32_t>(std::fmax(-limit, std::fmin(limit, scaled)));
  Random& random = engine().services().random;
  random.InitState(seed);
  const float bonus = static_cast<float>(random.Range(0, 3));

  auto rate = [this](int32_t ball) -> float {
    // Guards the array index. Rate 0 is not neutral: such a ball adds (0 - 2) * 7 = -14 to the sum
    // and lowers the result by about 2.33.
    if (ball < 1 || ball > 45) {
      Log::Error("lucky rate asked for ball " + std::to_string(ball) + ", counted as rate 0");
      return 0.0f;
    }
    return ball_choiceRate[static_cast<size_t>(ball - 1)];
  };
  const float r1 = rate(bNum1), r2 = rate(bNum2), r3 = rate(bNum3), r4 = rate(bNum4),
              r5 = rate(bNum5), r6 = rate(bNum6);
  // The terms are added one by one from the left; float addition rounds at each step, so
  // regrouping them could change the last digits.
  float sum = (r1 - 2.0f) * 7.0f + (r2 - 2.0f) * 7.0f;
  sum = sum + (r3 - 2.0f) * 7.0f;
  sum = sum + (r4 - 2.0f) * 7.0f;
  sum = sum + (r5 - 2.0f) * 7.0f;
  sum = sum + (r6 - 2.0f) * 7.0f;
  // Six balls of rates below 2 % (or without statistics) would give a rate below 0,
  // which no player reads as a rate: it shows as 0.
  return std::max(0.0f, sum / 6.0f + bonus);
}

// Fills the per-ball arrays from the table and then lets FollowHistory replace them. True only
// when no row was refused and all 45 balls were seen; the outcome of FollowHistory does not count.
bool DataManager::LoadStatistics() {
  StatisticsListener* recommend = dynamic_cast<StatisticsListener*>(recommendNumbers.Get());
  // Each row is checked value by value; a bad row is refused with a line naming it and
  // the value, and its ball keeps no statistics (the other rows are kept).
  bool ok = true;
  std::array<bool, 45> seen{};
  const bool found = CSVReader::ReadRows(
      *engine().services().resources, "Lotto_excel", [&](const TableRow& row, size_t i) {
        const std::string where = "Lotto_excel.csv row " + std::to_string(i + 1) + ": ";
        if (i >= ballNum.size()) {
          Log::Error(where + "more than 45 data rows; the rest is not read");
          ok = false;
          return false;
        }
        const int32_t* num = CSVReader::GetInt(row, "num");
        const int32_t* count = CSVReader::GetInt(row, "choiceCount");
        // The reader turns a cell without a fractional part into an integer, so a rate written as
        // 2 gives null here and the row is refused, while 2.0 is accepted.
        const float* rate = CSVReader::GetFloat(row, "choiceRate");
        const int32_t* count5 = CSVReader::GetInt(row, "choiceCount_5weeks");
        const float* rate5 = CSVReader::GetFloat(row, "choiceRate_5weeks");
        const int32_t* count10 = CSVReader::GetInt(row, "choiceCount_10weeks");
        const float* rate10 = CSVReader::GetFloat(row, "choiceRate_10weeks");
        std::string why;
        const struct {
          const char* column;
          bool present;
        } columns[] = {{"num", num != nullptr},
                       {"choiceCount", count != nullptr},
                       {"choiceRate", rate != nullptr},
                       {"choiceCount_5weeks", count5 != nullptr},
                       {"choiceRate_5weeks", rate5 != nullptr},
                       {"choiceCount_10weeks", count10 != nullptr},
                       {"choiceRate_10weeks", rate10 != nullptr}};
        // Only the first unusable column is reported. The message tells apart a missing column, a
        // text, and a number of the wrong kind.
        for (const auto& c : columns) {
          if (c.present) continue;
          const std::string* text = CSVReader::GetString(row, c.column);
          const bool isRate = std::string_view(c.column).find("Rate") != std::string_view::npos;
          why = std::string("\"") + c.column + "\" " +
                (row.count(c.column) == 0 ? std::string("is missing")
                 : text ? "holds \"" + *text + "\", not " + (isRate ? "a rate" : "a count")
                        : std::string(isRate ? "is no rate (a rate has a fractional part)"
                                             : "is no count (a count has no fractional part)"));
          break;
        }
        if (why.empty()) {
          // The range check must come first, because num - 1 is the index into seen in the next
          // test.
          if (*num < 1 || *num > 45)
            why = "num " + std::to_string(*num) + " out of 1..45";
          else if (seen[static_cast<size_t>(*num - 1)])
            why = "num " + std::to_string(*num) + " twice";
          else if (*count < 0 || *count5 < 0 || *count10 < 0)
            why = "a count below 0";
          else if (!(*rate >= 0 && *rate <= 100) || !(*rate5 >= 0 && *rate5 <= 100) ||
                   !(*rate10 >= 0 && *rate10 <= 100))
            why = "a rate outside 0..100";
        }
        if (!why.empty()) {
          Log::Error(where + why + "; row refused");
          ok = false;
          return true;
        }
        // Row order is ball order; the ball's own number says where its values go.
        const size_t b = static_cast<size_t>(*num - 1);
        // Marked only for accepted rows, so a later good row can still supply a ball whose earlier
        // row was refused. The load as a whole still counts as failed.
        seen[b] = true;
        ballNum[b] = *num;
        ball_choiceCount[b] = *count;
        ball_choiceRate[b] = *rate;
        ball_choiceCount_5weeks[b] = *count5;
        ball_choiceRate_5weeks[b] = *rate5;
        ball_choiceCount_10weeks[b] = *count10;
        ball_choiceRate_10weeks[b] = *rate10;
        // Called after all values of the ball are in place, since the listener is handed this
        // manager to read from. The index is zero-based: ball 7 is reported as 6.
        if (recommend) recommend->OnBallStatistics(b, *this);
        return true;
      });
  if (!found) return false;
  const auto missing = std::count(seen.begin(), seen.end(), false);
  if (missing > 0)
    Log::Warning("Lotto_excel.csv: " + std::to_string(missing) +
                 " of the 45 balls have no statistics");
  FollowHistory();
  return ok && missing == 0;
}

// Recomputes all 45 balls from the draw history, but only when it reaches past the shipped rounds
// and has no gaps. False leaves the current figures as they are.
bool DataManager::FollowHistory() {
  const DrawHistory& history = DrawHistory::Shared();
  // Noted before the checks below, so a history that is turned down is not examined again every
  // frame, only when its version moves.
  historyVersion_ = history.version();
  const std::vector<PastDraw>& draws = history.draws();
  // With rounds in ascending order and none repeated, this proves there is no gap: rounds 1, 2, 3
  // end at 3 with three draws, while 1, 3 end at 3 with only two.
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

void DataManager::ShowStoreRecovered() {
  std::string& kept = engine().services().storeKeptDamaged;
  if (kept.empty()) return;
  const bool kor = IsKorean();
  Log::Warning(
      kor ? "저장 데이터가 손상되어 새로 시작합니다. 손상된 파일은 " + kept + " 에 보관했습니다."
          : "the saved data was damaged and has been started afresh; the damaged file is kept as " +
                kept);
  Toast(storeRecoveredKor, storeRecoveredEng);
  // kept refers to the service's own string, so clearing it makes the notice appear once, not
  // again at the next Start.
  kept.clear();
}

std::string DataManager::GetTodaysWords() const {
  const auto& words = IsKorean() ? wordsKor : wordsEng;
  // The index may have been drawn for the other language's list, which can be longer, so it is
  // checked against the current one.
  if (todaysWordsNum < 0 || static_cast<size_t>(todaysWordsNum) >= words.size()) return "";
  return words[static_cast<size_t>(todaysWordsNum)];
}

// Only stores the code. Labels already on screen keep the old language until UpdateLanguageData
// runs.
void DataManager::SetLanguageCode(const std::string& code) { langaugeCode = code; }

void DataManager::ShowShopPrice(int32_t price) {
  std::string text = IsKorean() ? shopPriceKor : shopPriceEng;
  // Replaces the first occurrence of each placeholder and leaves a text without them unchanged.
  // {have} shows point as last loaded.
  for (const auto& [key, value] :
       {std::pair<std::string, int32_t>{"{price}", price}, {"{have}", point}})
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
  // The number of labels sets the range for both text lists, so each list needs at least as many
  // entries as there are labels.
  for (size_t i = 0; i < commonButtonText.size(); ++i)
    SetLabel(commonButtonText[i], kor ? commonButtonKor[i] : commonButtonEng[i]);
  SetLabel(ingResetButtonText, kor ? ingResetButtonKor : ingResetButtonEng);
  SetShown(aboutAppKor, kor);
  SetShown(aboutAppEng, !kor);
  // These texts are not put on a label here but kept in members, so code that shows them must read
  // them again after a language change.
  ballSetUse = kor ? ballSetUseKor : ballSetUseEng;
  ballSetNoUse = kor ? ballSetNoUseKor : ballSetNoUseEng;
  recent5WeeksText = kor ? recent5WeeksTextKor : recent5WeeksTextEng;
  recent10WeeksText = kor ? recent10WeeksTextKor : recent10WeeksTextEng;
}

}  // namespace brim
