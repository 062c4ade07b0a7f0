#include "draw/FinalResult.h"

#include "platform/ui/Widgets.h"
#include "state/DataManager.h"

namespace brim {

Ref<FinalResult> FinalResult::instance;

namespace {
void Set(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.Get()) t->SetText(text);
}
}  // namespace

void FinalResult::Awake() {
  if (!instance) instance = Ref<FinalResult>(this);
}

void FinalResult::Start() {
  const DataManager* data = DataManager::instance.Get();
  const bool kor = data && data->langaugeCode == "kor";
  Set(finalResultNumbersTitleText, kor ? finalResultNumbersTitleKor : finalResultNumbersTitleEng);
  Set(finalResultNumbersRateTitleText, kor ? finalResultNumbersRateTitleKor : finalResultNumbersRateTitleEng);
  Set(finalResultLuckyNumberTitleText, kor ? finalResultLuckyNumberTitleKor : finalResultLuckyNumberTitleEng);
  Set(SaveText, kor ? saveTextKor : saveTextEng);
}

void FinalResult::FinalResultInitializing() {
  for (auto& n : finalResultNumber) Set(n, " ");
  Set(finalResultRate, " ");
  Set(finalResultLuckyNumber, " ");
}

}  // namespace brim
