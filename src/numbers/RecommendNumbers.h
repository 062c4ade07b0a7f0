// RecommendNumbers: the paid number recommendation on the main scene's object
// "RecommendButton". The statistics loading of DataManager fills its base from the
// three thresholds; the purchase itself draws distinct numbers from that base, shows
// the first six with their lucky rate on the report panel and charges the price.
//
// Hooks: Start (after DataManager's start-up filled the base) clears the drawn
// recommendation and hides both panels. Everything else runs from button clicks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "state/DataManager.h"

namespace brim {

class Object;
class Text;

class RecommendNumbers : public ComponentOf<RecommendNumbers>, public StatisticsListener {
 public:
  BRIM_COMPONENT(RecommendNumbers)

  float minChoiceRate = 0.0f;  // base threshold on ball_choiceRate, percent (scene)
  int32_t min5weekCount = 0;   // base threshold on ball_choiceCount_5weeks (scene)
  int32_t min10weekCount = 0;  // base threshold on ball_choiceCount_10weeks (scene)
  float upPoint = 0.0f;        // added to the lucky rate shown for a recommendation (scene)
  int32_t step = 0;            // index of the entry being drawn
  std::array<int32_t, 45> recommendBaseNumbers{};  // entry i: ball i+1 if it passed, else 0
  std::vector<int32_t> recommendNumbers = std::vector<int32_t>(7, 0);  // the drawn recommendation
  Ref<Object> RecommendReportUI;                                       // report panel (scene)
  std::vector<Ref<Text>> recommendText;  // the six shown numbers (scene)
  Ref<Text> recommendRateText;           // rate line of the report (scene)
  Ref<Object> RecommendShopUI;           // shop panel (scene)

  // Keeps ball `index` + 1 in the base when its statistics pass the three thresholds.
  void OnBallStatistics(size_t index, const DataManager& data) override;

  // Toast shown when a recommendation cannot be drawn (the base holds too few numbers);
  // nothing is charged then (scene).
  std::string unavailableTextKor;
  std::string unavailableTextEng;

  // ---- operations bound to buttons ----
  void RecommendShopOpen();
  void RecommendShopClose();
  // Buys and shows a recommendation; too few points open the shop instead.
  void ChoiceRecommendNumbers();
  void CloseRecommendReportUI();

  // ---- steps of a purchase ----
  // One number of the base, by rejection sampling over the 45 entries. Gives 0 (with an
  // error line) when the base holds no ball number at all, instead of looping forever.
  int32_t ChoiceAnumber();
  // True exactly when step > 0 and n differs from every entry before `step`.
  bool CheckResult(int32_t n) const;
  // Shows the first six entries and their lucky rate plus upPoint on the report.
  void UpdateRecommendNumbers();

  // How many different ball numbers (1-45) the base holds.
  int DistinctBaseCount() const;

  void Start() override;
  void RemapReferences(const CloneMap& map) override;
};

}  // namespace brim
