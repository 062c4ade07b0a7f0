/*
 * Fills the text labels of the result panel. Titles are written once at start, while the values
 * arrive in two steps: the rate after the sixth ball, the numbers after the seventh. The panel
 * keeps no copy of either, so the labels alone hold what was shown.
 */
#include "draw/FinalResult.h"

#include "platform/ui/Widgets.h"
#include "state/DataManager.h"
#include "state/DrawnNumbers.h"

namespace brim {

Ref<FinalResult> FinalResult::instance;

void FinalResult::Awake() {
  // A later panel leaves the first one registered.
  if (!instance) instance = Ref<FinalResult>(this);
}

void FinalResult::Start() {
  const DataManager* data = DataManager::instance.Get();
  // Without a DataManager the titles fall back to English.
  const bool kor = data && data->IsKorean();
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

void FinalResult::ShowRate(float rate) { SetLabel(finalResultRate, DataManager::FormatRate(rate)); }

void FinalResult::ShowNumbers(const DrawnNumbers& drawn) {
  for (size_t i = 0; i < finalResultNumber.size(); ++i)
    SetLabel(finalResultNumber[i], std::to_string(drawn.At(i)));
  // Balls 0 to 5 filled the main labels; kMain is 6, the index of the seventh ball, the bonus.
  SetLabel(finalResultLuckyNumber, std::to_string(drawn.At(DrawnNumbers::kMain)));
}

// Covers the label references only, as the title strings are plain values; a new Ref member needs
// its own line here.
void FinalResult::RemapReferences(const CloneMap& map) {
  for (auto& number : finalResultNumber) number = map.Map(number);
  finalResultRate = map.Map(finalResultRate);
  finalResultLuckyNumber = map.Map(finalResultLuckyNumber);
  finalResultNumbersTitleText = map.Map(finalResultNumbersTitleText);
  finalResultNumbersRateTitleText = map.Map(finalResultNumbersRateTitleText);
  finalResultLuckyNumberTitleText = map.Map(finalResultLuckyNumberTitleText);
  SaveText = map.Map(SaveText);
}

}  // namespace brim
