/*
 * Copies the current draw out of LottoRecord into its own numbers and writes them to the texts.
 * Start does this once; Update then compares DrawHistory's version with the one last seen, so a
 * frame without news costs one comparison.
 */
#include "numbers/WonNumbers.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ui/Widgets.h"
#include "state/DrawHistory.h"
#include "state/LottoRecord.h"

namespace brim {

void WonNumbers::Start() {
  historyVersion_ = DrawHistory::Shared().version();
  ShowWonNumbers();
}

void WonNumbers::Update() {
  if (DrawHistory::Shared().version() == historyVersion_) return;
  historyVersion_ = DrawHistory::Shared().version();
  const LottoRecord* record = LottoRecord::instance.Get();
  // A new version alone does not refill the texts: the round must also differ from the one
  // ShowWonNumbers last stored in number.
  if (record && record->currentRound != number) ShowWonNumbers();
}

void WonNumbers::RemapReferences(const CloneMap& map) {
  commentTitle = map.Map(commentTitle);
  for (Ref<Text>& t : wonNumbersView) t = map.Map(t);
}

void WonNumbers::ShowWonNumbers() {
  const LottoRecord* record = LottoRecord::instance.Get();
  if (!record) {
    Log::Error("won numbers: no past-draws record in this run; nothing shown");
    return;
  }
  // Both size checks come before any write. This one keeps the copy of seven numbers in bounds,
  // the next one the indexing of wonNumbersView.
  if (wonNumbers.size() < 7) {
    Log::Error("won numbers: " + std::to_string(wonNumbers.size()) +
               " numbers configured, 7 needed");
    return;
  }
  if (wonNumbersView.size() < wonNumbers.size()) {
    Log::Error("won numbers: " + std::to_string(wonNumbersView.size()) + " texts for " +
               std::to_string(wonNumbers.size()) + " numbers");
    return;
  }
  number = record->currentRound;
  const int32_t drawn[] = {record->currentNumber1, record->currentNumber2, record->currentNumber3,
                           record->currentNumber4, record->currentNumber5, record->currentNumber6,
                           record->currentNumber7};
  for (size_t i = 0; i < 7; ++i) wonNumbers[i] = drawn[i];

  if (Text* title = commentTitle.Get())
    title->SetText(comment + " (" + std::to_string(number) + ")");
  // Runs over the configured size: with 8 entries, the eighth keeps its configured value and is
  // shown too.
  for (size_t i = 0; i < wonNumbers.size(); ++i) {
    if (Text* view = wonNumbersView[i].Get())
      view->SetText(std::to_string(wonNumbers[i]));
    else
      Log::Warning("won numbers: text " + std::to_string(i + 1) + " is gone");
  }
}

}  // namespace brim
