// DataManager: the state object of the main scene. Holds the point balance, the ball
// skin and the mini-game hearts (working copies of the preference store), the per-ball
// statistics of past draws, the UI language with its derived strings, the counters of
// the running draw, and runs the main scene's start-up.
//
// Hooks: Awake registers (screen settings, `instance`); Start runs the start-up steps
// in order (ExecutionOrder -100 puts it before every reader of its strings); Update
// polls the developer keys when they are enabled; OnApplicationQuit stores the last play
// time.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "state/StoredInstant.h"

namespace brim {

class StoreBatch;
class PreferenceStore;

class Object;
class Text;
class DataManager;

// Takes the draw statistics as DataManager loads them at its start: the recommendation
// keeps the numbers that pass its thresholds. A component on the object named
// RecommendButton.
class StatisticsListener {
 public:
  // Row `index` (ball index + 1) of "Lotto_excel" was read into `data`'s arrays (or the
  // figures of a history grown past it were).
  virtual void OnBallStatistics(size_t index, const DataManager& data) = 0;

 protected:
  ~StatisticsListener() = default;
};

class DataManager : public ComponentOf<DataManager> {
 public:
  BRIM_COMPONENT(DataManager)
  int ExecutionOrder() const override { return -100; }

  static Ref<DataManager> instance;

  // ---- statistics of past draws; entry i is ball i+1 ----
  std::array<int32_t, 45> ballNum{};
  std::array<int32_t, 45> ball_choiceCount{};
  std::array<float, 45> ball_choiceRate{};
  std::array<int32_t, 45> ball_choiceCount_5weeks{};
  std::array<float, 45> ball_choiceRate_5weeks{};
  std::array<int32_t, 45> ball_choiceCount_10weeks{};
  std::array<float, 45> ball_choiceRate_10weeks{};

  // ---- language and texts (scene) ----
  std::vector<std::string> wordsKor;
  std::vector<std::string> wordsEng;
  std::string introStartButtonTextKor, introStartButtonTextEng;
  std::string recommendTextKor, recommendTextEng;
  std::string ticketCheckTextKor, ticketCheckTextEng;
  std::array<std::string, 10> commonButtonKor;  // commonButton1Kor … commonButton10Kor
  std::array<std::string, 10> commonButtonEng;  // commonButton1Eng … commonButton10Eng
  std::string ingResetButtonKor, ingResetButtonEng;
  std::string ballSetUseKor, ballSetUseEng;
  std::string ballSetNoUseKor, ballSetNoUseEng;
  std::string recent5WeeksTextKor, recent5WeeksTextEng;
  std::string recent10WeeksTextKor, recent10WeeksTextEng;

  // ---- derived strings, read by other components when they start ----
  std::string mainStartButtonText;
  std::string ballSetUse;
  std::string ballSetNoUse;
  std::string recent5WeeksText;
  std::string recent10WeeksText;
  std::string langaugeCode;  // "kor", "eng" or "common"
  bool IsKorean() const;     // the texts shown are the Korean ones

  // ---- persisted values and prices ----
  int32_t myBallMat = 0;           // skin in use; stored as "BallSkin"
  int32_t newPlayerBallMat = 0;    // the skin in use while "BallSkin" is not stored (scene)
  int32_t selectedBallNum = 0;     // skin chosen in the skin panel, not yet paid
  int32_t selectedBallPrice = 0;   // its price
  int32_t point = 0;               // the balance; stored as "Point"
  int32_t rewardPrice = 0;         // base of the daily reward, points (scene)
  int32_t recommendPrice = 50;     // = 50 // price of one recommendation, points (scene may set)
  int32_t rewardDailyPlus = 50;    // = 50 // added to rewardPrice in every daily reward
  int32_t dailyMiniGameHPmax = 5;  // hearts left today, as last loaded or refilled

  // ---- counters of the running draw ----
  int32_t count = 0;            // balls taken by the catcher
  int32_t FinalCheckCount = 0;  // balls past the exit

  // ---- widgets (scene) ----
  Ref<Text> pointText;
  Ref<Text> introStartText;
  Ref<Text> recommendText;
  Ref<Text> ticketCheckText;
  // The "not enough coins" panel's line with the price and the balance; "{price}" and
  // "{have}" in the formats (settings) stand for them.
  Ref<Text> shopPriceText;
  std::string shopPriceKor, shopPriceEng;
  std::array<Ref<Text>, 10> commonButtonText;  // commonButton1Text … commonButton10Text
  Ref<Text> ingResetButtonText;
  Ref<Object> dailyRewardButton;
  Ref<Object> dailyRewardAlarm;
  Ref<Object> aboutAppKor;
  Ref<Object> aboutAppEng;
  Ref<Object> ticketCheckButton;

  // ---- operations ----
  void PlusPoint(int32_t num);
  void MinusPoint(int32_t num);
  // Stores "BallSkin" with the balance as stored (a balance below 0 becomes 0), in one
  // transaction; false (nothing stored) when the store refused.
  bool SaveData();
  void LoadData();
  void UpdateUI();
  // The one text of a lucky rate, on the result card and with a recommendation alike:
  // two decimals, thousands separated, then " %" ("3.50 %", "1,234.50 %").
  static std::string FormatRate(float rate);
  float ComputeRate(int32_t bNum1, int32_t bNum2, int32_t bNum3, int32_t bNum4, int32_t bNum5,
                    int32_t bNum6);
  std::string GetTodaysWords() const;
  void SetLanguageCode(const std::string& code);
  void UpdateLanguageData();
  // Writes the price of what the player could not pay, and the balance, on the
  // "not enough coins" panel before it opens.
  void ShowShopPrice(int32_t price);
  void TakeDailyReward();
  LocalDateTime GetLastPlayDate() const;
  void UpdateLastPlayDate();
  void UpdateLastCheckDate();

  // True when the last start-up ran all its steps.
  bool startupCompleted() const { return startupCompleted_; }
  // True when the statistics table gave all 45 balls without a refused row.
  bool statisticsLoaded() const { return statisticsLoaded_; }
  // Told to the player once, at the first start-up of the main scene after the store
  // was found damaged and started afresh (scene texts).
  std::string storeRecoveredKor, storeRecoveredEng;
  int32_t todaysWordsIndex() const { return todaysWordsNum; }

  // `point` of the registered DataManager, and after the main scene was left the value
  // it held when it went: the last balance in memory stays readable across scenes (the
  // blackjack table starts from it). 0 before any DataManager registered.
  static int32_t HeldPoint();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  // Reads "Lotto_excel" into the arrays and fills the recommendation base; false when
  // the table is missing, a row was refused or a ball has no row. Once the run's history
  // holds fetched rounds, the figures are those of the whole history instead.
  bool LoadStatistics();
  // The arrays from the history when it has grown past the shipped table (every round
  // from 1 present), then the recommendation base from the arrays; false otherwise.
  bool FollowHistory();
  uint64_t historyVersion_ = 0;
  // Pays the daily reward and refills the hearts when more than a day has passed since
  // "Time"; otherwise only refreshes the balance.
  // The balance, the hearts and "Time" are stored together, or the reward is not paid.
  void DailyCheck();
  int32_t DailyRewardAmount() const;
  // Adds `num` to the stored balance (kept within 0 … 2^31-1) in one transaction with
  // "BallSkin", then refreshes the working copies and the label.
  void ChangePoint(int64_t num);
  // "Time" as `store` holds it (the current time when missing or unreadable).
  LocalDateTime LastPlayDateIn(const PreferenceStore& store) const;
  bool DailyRewardButtonAvailableIn(const PreferenceStore& store) const;

  static int32_t heldPoint_;  // point of the last registered DataManager, kept at its end
  // The daily-reward button is available again 24 hours after its last press
  // ("DailyCheckTime"); a missing or unreadable instant counts as available (as on a
  // fresh install); a clock set back before the last press waits until 24 hours after it.
  bool DailyRewardButtonAvailable() const;
  // Disables the button, tints it grey and hides its badge.
  void GreyDailyRewardButton();

  int32_t todaysWordsNum = 0;
  Ref<Component> recommendNumbers;  // a StatisticsListener
  bool startupCompleted_ = false;
  bool statisticsLoaded_ = false;
  // The toast and log line of a store started afresh (Services::storeRecovery), once.
  void ShowStoreRecovered();
};

}  // namespace brim
