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

// A row as a past round; false when it lacks its round or a number.
template <class Round>
bool ReadRound(const TableRow& row, Round& out) {
  const int32_t* round = CSVReader::GetInt(row, "round");
  if (!round) return false;
  for (int i = 0; i < 7; ++i) {
    const int32_t* value = CSVReader::GetInt(row, "number" + std::to_string(i + 1));
    if (!value) return false;
    out.numbers[static_cast<size_t>(i)] = *value;
  }
  out.round = *round;
  return true;
}

}  // namespace

void LottoRecord::Start() {
  if (!registered_) return;
  // The table every screen's figures read.
  LoadDrawHistory(*engine().services().resources, "", DrawHistory::Shared());
  // Every row counts towards the round; the newest (the first) gives the current draw,
  // and every complete row is kept as a past round for checking tickets.
  std::optional<TableRow> newest;
  size_t rows = 0;
  size_t skipped = 0;
  rounds_.clear();
  const bool found = CSVReader::ReadRows(*engine().services().resources, "Lotto_DB",
                                         [&](const TableRow& row, size_t index) {
                                           if (index == 0) newest = row;
                                           ++rows;
                                           PastRound past{};
                                           if (ReadRound(row, past))
                                             rounds_.push_back(past);
                                           else
                                             ++skipped;
                                           return true;
                                         });
  if (!found) {
    Log::Error("past draws: no Lotto_DB table; the newest draw stays unknown (round 0)");
    return;
  }
  if (skipped)
    Log::Warning(
        "past draws: " + std::to_string(skipped) +
        " Lotto_DB rows lack a round or a number; tickets of those rounds use the newest draw");
  LoadRows(newest ? &*newest : nullptr, rows);
}

bool LottoRecord::FindRound(int32_t round, std::array<int32_t, 7>& numbers) const {
  for (const PastRound& r : rounds_)
    if (r.round == round) {
      numbers = r.numbers;
      return true;
    }
  return false;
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
