#include "state/LottoRecord.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Services.h"
#include "state/DrawHistory.h"

namespace brim {

void LottoRecord::Awake() {
  if (!RegisterOrLeave(*this)) return;
  startUp = true;
}

void LottoRecord::Start() {
  if (!registered_) return;
  // The table every screen's figures read, its rows checked as it loads; the newest
  // draw in it is the current one, and every draw is kept for checking tickets.
  rounds_.clear();
  DrawHistory& history = DrawHistory::Shared();
  if (!LoadDrawHistory(*engine().services().resources, "", history)) {
    Log::Error("past draws: no Lotto_DB table; the newest draw stays unknown (round 0)");
    return;
  }
  for (auto d = history.draws().rbegin(); d != history.draws().rend(); ++d)
    rounds_.push_back({d->round, d->numbers});
  const PastDraw* newest = history.Newest();
  if (!newest) {
    Log::Warning("past draws: Lotto_DB holds no draw; the newest draw stays unknown");
    return;
  }
  currentRound = newest->round;
  int32_t* const numbers[] = {&currentNumber1, &currentNumber2, &currentNumber3, &currentNumber4,
                              &currentNumber5, &currentNumber6, &currentNumber7};
  for (size_t i = 0; i < 7; ++i) *numbers[i] = newest->numbers[i];
}

bool LottoRecord::FindRound(int32_t round, std::array<int32_t, 7>& numbers) const {
  for (const PastRound& r : rounds_)
    if (r.round == round) {
      numbers = r.numbers;
      return true;
    }
  return false;
}

}  // namespace brim
