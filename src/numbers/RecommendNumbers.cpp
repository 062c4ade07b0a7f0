/*
 * Sells a set of distinct numbers drawn at random from a filtered base. OnBallStatistics fills the
 * base one ball at a time; ChoiceRecommendNumbers then checks the points and the base, draws with
 * ChoiceAnumber and CheckResult, shows the report and charges last. The drawing loop and
 * CheckResult share step, which marks how many entries a new number is compared with. Each refusal
 * returns before the first number is drawn, so it costs no points.
 */
#include "numbers/RecommendNumbers.h"

#include <algorithm>
#include <cstdio>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Services.h"
#include "platform/ui/Widgets.h"
#include "state/DataManager.h"
#include "state/Overlay.h"

namespace brim {

namespace {
constexpr size_t kShownNumbers = 6;  // the report shows and rates the first six entries

bool IsBallNumber(int32_t n) { return n >= 1 && n <= 45; }

std::string JoinNumbers(const std::vector<int32_t>& numbers) {
  std::string out;
  for (int32_t n : numbers) {
    if (!out.empty()) out += ' ';
    out += std::to_string(n);
  }
  return out;
}
}  // namespace

void RecommendNumbers::Start() {
  step = 0;
  std::fill(recommendNumbers.begin(), recommendNumbers.end(), 0);
  SetShown(RecommendReportUI, false);
  SetShown(RecommendShopUI, false);
}

void RecommendNumbers::RemapReferences(const CloneMap& map) {
  RecommendReportUI = map.Map(RecommendReportUI);
  RecommendShopUI = map.Map(RecommendShopUI);
  recommendRateText = map.Map(recommendRateText);
  for (Ref<Text>& text : recommendText) text = map.Map(text);
}

void RecommendNumbers::RecommendShopOpen() { SetShown(RecommendShopUI, true); }

void RecommendNumbers::RecommendShopClose() { SetShown(RecommendShopUI, false); }

void RecommendNumbers::CloseRecommendReportUI() { SetShown(RecommendReportUI, false); }

// Counts a repeated number once and passes over zeros: a base of 3, 0, 3, 7 and further zeros
// gives 2.
int RecommendNumbers::DistinctBaseCount() const {
  std::array<bool, 46> seen{};
  int count = 0;
  for (int32_t n : recommendBaseNumbers) {
    if (!IsBallNumber(n) || seen[static_cast<size_t>(n)]) continue;
    seen[static_cast<size_t>(n)] = true;
    ++count;
  }
  return count;
}

void RecommendNumbers::ChoiceRecommendNumbers() {
  DataManager* data = DataManager::instance.Get();
  if (!data) {
    Log::Error("recommendation asked for without a DataManager; nothing drawn or charged");
    return;
  }
  // 1. Too few points: the shop, nothing else.
  if (data->point < data->recommendPrice) {
    data->ShowShopPrice(data->recommendPrice);
    RecommendShopOpen();
    return;
  }
  // The drawing below only ends when the base holds a different number for every
  // entry, and the report needs six entries to show and rate: refuse before drawing.
  const int distinct = DistinctBaseCount();
  // With seven entries and six different numbers the last redraw could never find a new one, so
  // seven are needed.
  const bool baseTooSmall = distinct < static_cast<int>(recommendNumbers.size());
  const bool tooFewEntries = recommendNumbers.size() < kShownNumbers;
  if (baseTooSmall || tooFewEntries) {
    if (baseTooSmall)
      Log::Warning("recommendation refused: the base holds " + std::to_string(distinct) +
                   " different numbers for " + std::to_string(recommendNumbers.size()) +
                   " entries; nothing charged");
    else
      Log::Error("recommendation refused: " + std::to_string(recommendNumbers.size()) +
                 " entries, the report needs 6; nothing charged");
    Toast(data->IsKorean() ? unavailableTextKor : unavailableTextEng);
    return;
  }
  // 2. Entry 0 is any base number; each later one is redrawn until it is new.
  for (size_t i = 0; i < recommendNumbers.size(); ++i) {
    int32_t a = ChoiceAnumber();
    // Set before CheckResult runs, as it reads step. With 12 and 5 drawn and step at 2, another 5
    // is redrawn while 31 is kept.
    step = static_cast<int32_t>(i);
    while (step > 0 && !CheckResult(a)) a = ChoiceAnumber();
    recommendNumbers[i] = a;
  }
  Log::Info("recommended numbers: " + JoinNumbers(recommendNumbers));
  // 3.-6.
  UpdateRecommendNumbers();
  SetShown(RecommendReportUI, true);
  data->MinusPoint(data->recommendPrice);
  Toast("POINT -" + std::to_string(data->recommendPrice));
}

int32_t RecommendNumbers::ChoiceAnumber() {
  if (DistinctBaseCount() == 0) {
    Log::Error("the recommendation base holds no ball number; no number drawn");
    return 0;
  }
  // Entries outside 1-45 (a broken preset) are passed over like the empty ones.
  Random& random = engine().services().random;
  int32_t value = 0;
  do {
    // The base keeps its gaps as zeros, so a draw may land on an empty entry and is then repeated.
    value = recommendBaseNumbers[static_cast<size_t>(random.Range(0, 45))];
  } while (!IsBallNumber(value));
  return value;
}

bool RecommendNumbers::CheckResult(int32_t n) const {
  // False at step 0 although nothing precedes the entry, so the caller must skip this check for
  // entry 0 or it would redraw without end.
  if (step <= 0) return false;
  const size_t end = std::min(static_cast<size_t>(step), recommendNumbers.size());
  for (size_t k = 0; k < end; ++k)
    if (recommendNumbers[k] == n) return false;
  return true;
}

void RecommendNumbers::UpdateRecommendNumbers() {
  // ChoiceRecommendNumbers has tested this already; the test here covers direct calls, since n[5]
  // below needs six entries.
  if (recommendNumbers.size() < kShownNumbers) {
    Log::Error("the report needs 6 recommended numbers, there are " +
               std::to_string(recommendNumbers.size()) + "; report left as it was");
    return;
  }
  if (recommendText.size() < kShownNumbers)
    Log::Warning("the report has " + std::to_string(recommendText.size()) +
                 " number texts for 6 numbers; the missing ones are not shown");
  // Both bounds are needed: entries past the sixth are drawn but not shown, and a shorter list of
  // texts must not be overrun.
  for (size_t k = 0; k < kShownNumbers && k < recommendText.size(); ++k)
    if (Text* text = recommendText[k].Get()) text->SetText(std::to_string(recommendNumbers[k]));

  DataManager* data = DataManager::instance.Get();
  if (!data) {
    Log::Error("no DataManager to rate the recommendation; rate not shown");
    return;
  }
  const auto& n = recommendNumbers;
  // The price and the drawing do not depend on upPoint; it changes only this figure, so a computed
  // 40 with an upPoint of 5 is formatted as 45.
  const float rate = upPoint + data->ComputeRate(n[0], n[1], n[2], n[3], n[4], n[5]);
  if (Text* text = recommendRateText.Get()) text->SetText(DataManager::FormatRate(rate));
}

// The statistics and the base share the same zero-based index, so ball 8 is judged and stored at
// 7.
void RecommendNumbers::OnBallStatistics(size_t index, const DataManager& data) {
  if (index >= recommendBaseNumbers.size()) return;
  // Statistics taken again (rounds fetched while the game runs) may take a number out.
  const bool passes = data.ball_choiceRate[index] >= minChoiceRate &&
                      data.ball_choiceCount_5weeks[index] >= min5weekCount &&
                      data.ball_choiceCount_10weeks[index] >= min10weekCount;
  // A value equal to its threshold passes. A failing ball is overwritten with 0 rather than
  // removed, so each position keeps its ball: with min5weekCount at 2, a 5-week count of 1 writes
  // 0.
  recommendBaseNumbers[index] = passes ? data.ballNum[index] : 0;
}

}  // namespace brim
