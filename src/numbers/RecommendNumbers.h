// RecommendNumbers: the paid number recommendation on the main scene's object
// "RecommendButton". The statistics loading of DataManager fills its base from the
// three thresholds; the purchase itself draws distinct numbers from that base.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace brim {

class Object;
class Text;

class RecommendNumbers : public ComponentOf<RecommendNumbers> {
 public:
  BRIM_COMPONENT(RecommendNumbers)

  float minChoiceRate = 0.0f;   // base threshold on ball_choiceRate, percent (scene)
  int32_t min5weekCount = 0;    // base threshold on ball_choiceCount_5weeks (scene)
  int32_t min10weekCount = 0;   // base threshold on ball_choiceCount_10weeks (scene)
  float upPoint = 0.0f;         // added to the lucky rate shown for a recommendation (scene)
  int32_t step = 0;             // index of the entry being drawn
  std::array<int32_t, 45> recommendBaseNumbers{};  // entry i: ball i+1 if it passed, else 0
  std::vector<int32_t> recommendNumbers = std::vector<int32_t>(7, 0);  // the drawn recommendation
  Ref<Object> RecommendReportUI;      // report panel (scene)
  std::vector<Ref<Text>> recommendText;  // the six shown numbers (scene)
  Ref<Text> recommendRateText;        // rate line of the report (scene)
  Ref<Object> RecommendShopUI;        // shop panel (scene)
};

}  // namespace brim
