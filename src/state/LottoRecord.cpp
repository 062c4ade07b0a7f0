#include "state/LottoRecord.h"

#include <limits>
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

namespace {

// A row with its round and seven integer numbers.
bool CompleteRow(const TableRow& row) {
  if (!CSVReader::GetInt(row, "round")) return false;
  for (int i = 0; i < 7; ++i)
    if (!CSVReader::GetInt(row, "number" + std::to_string(i + 1))) return false;
  return true;
}

}  // namespace

void LottoRecord::Start() {
  if (!registered_) return;
  // Every row counts towards the round; the newest (the first) gives the current draw.
  // The past rounds for the ticket check and the statistics are the run's history.
  std::optional<TableRow> newest;
  size_t rows = 0;
  size_t skipped = 0;
  const Services& services = engine().services();
  LoadDrawHistory(*services.resources, services.dataDir, DrawHistory::Shared());
  historyVersion_ = DrawHistory::Shared().version();
  const bool found =
      CSVReader::ReadRows(*services.resources, "Lotto_DB", [&](const TableRow& row, size_t index) {
        if (index == 0) newest = row;
        ++rows;
        if (!CompleteRow(row)) ++skipped;
        return true;
      });
  if (!found) {
    Log::Error("past draws: no Lotto_DB table; the newest draw stays unknown (round 0)");
    return;
  }
  if (skipped)
    Log::Warning("past draws: " + std::to_string(skipped) +
                 " Lotto_DB rows lack a round or a number; tickets of those rounds get no result");
  LoadRows(newest ? &*newest : nullptr, rows);
  // The history's rows were checked as they loaded: its newest draw is the current one,
  // so a first row that is no draw (a ball 99) never shows.
  const PastDraw* checked = DrawHistory::Shared().Newest();
  if (checked && checked->round > DrawHistory::Shared().shippedNewest()) checked = nullptr;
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

void LottoRecord::LoadRows(const TableRow* newest, size_t rows) {
  Log::Info("Lotto_DB: " + std::to_string(rows) + " rows");
  if (rows > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    Log::Error("past draws: Lotto_DB has too many rows for a round number");
    return;
  }
  currentRound = static_cast<int32_t>(rows);
  if (!newest) {
    Log::Warning("past draws: Lotto_DB holds no draw; the newest draw stays unknown");
    return;
  }
  int32_t* const numbers[] = {&currentNumber1, &currentNumber2, &currentNumber3, &currentNumber4,
                              &currentNumber5, &currentNumber6, &currentNumber7};
  for (int i = 0; i < 7; ++i) {
    const std::string column = "number" + std::to_string(i + 1);
    const int32_t* value = CSVReader::GetInt(*newest, column);
    if (!value) {
      Log::Error("past draws: Lotto_DB row 1 has no integer \"" + column + "\"; loading stopped");
      return;
    }
    *numbers[i] = *value;
  }
}

}  // namespace brim
