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
  // The run's history, loaded by the host before the first frame: its newest shipped draw
  // is the current one (a first row that is no draw, a ball 99, was refused as it loaded,
  // so it never shows); the past rounds serve the ticket check and the statistics.
  const DrawHistory& history = DrawHistory::Shared();
  historyVersion_ = history.version();
  const ShippedTable& table = history.shippedTable();
  if (!table.found) {
    Log::Error("past draws: no Lotto_DB table; the newest draw stays unknown (round 0)");
    return;
  }
  Log::Info("Lotto_DB: " + std::to_string(table.rows) + " rows");
  if (table.rows == 0)
    Log::Warning("past draws: Lotto_DB holds no draw; the newest draw stays unknown");
  const PastDraw* checked = history.Newest();
  if (checked && checked->round > history.shippedNewest()) checked = nullptr;
  currentRound = checked ? checked->round : 0;
  int32_t* const numbers[] = {&currentNumber1, &currentNumber2, &currentNumber3, &currentNumber4,
                              &currentNumber5, &currentNumber6, &currentNumber7};
  for (size_t i = 0; i < 7; ++i) *numbers[i] = checked ? checked->numbers[i] : 0;
  loaded_ = true;
  FollowHistory();
}

void LottoRecord::Update() {
  if (!loaded_ || DrawHistory::Shared().version() == historyVersion_) return;
  historyVersion_ = DrawHistory::Shared().version();
  FollowHistory();
}

void LottoRecord::FollowHistory() {
  const DrawHistory& history = DrawHistory::Shared();
  const PastDraw* newest = history.Newest();
  if (!newest || history.newestRound() <= history.shippedNewest()) return;
  currentRound = newest->round;
  int32_t* const numbers[] = {&currentNumber1, &currentNumber2, &currentNumber3, &currentNumber4,
                              &currentNumber5, &currentNumber6, &currentNumber7};
  for (size_t i = 0; i < 7; ++i) *numbers[i] = newest->numbers[i];
}

bool LottoRecord::FindRound(int32_t round, std::array<int32_t, 7>& numbers) const {
  const PastDraw* d = DrawHistory::Shared().Find(round);
  if (!d) return false;
  numbers = d->numbers;
  return true;
}

}  // namespace brim
