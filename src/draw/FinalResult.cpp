#include "draw/FinalResult.h"

#include "platform/ui/Widgets.h"
#include "state/DataManager.h"

namespace brim {

Ref<FinalResult> FinalResult::instance;

void FinalResult::Awake() {
  if (!instance) instance = Ref<FinalResult>(this);
}

void FinalResult::Start() {
  const DataManager* data = DataManager::instance.Get();
  const bool kor = data && data->langaugeCode == "kor";
  SetLabel(finalResultNumbersTitleText,
           kor ? finalResultNumbersTitleKor : finalResultNumbersTitleEng);
  SetLabel(finalResultNumbersRateTitleText,
           kor ? finalResultNumbersRateTitleKor : finalResultNumbersRateTitleEng);
  SetLabel(finalResultLuckyNumberTitleText,
           kor ? finalResultLuckyNumberTitleKor : finalResultLuckyNumberTitleEng);
  SetLabel(SaveText, kor ? saveTextKor : saveTextEng);
}

void FinalResult::FinalResultInitializing() {
  for (auto& n : finalResultNumber) SetLabel(n, " ");
  SetLabel(finalResultRate, " ");
  SetLabel(finalResultLuckyNumber, " ");
}

}  // namespace brim
