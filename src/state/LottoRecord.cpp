#include "state/LottoRecord.h"

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Services.h"
#include "state/DrawRules.h"

namespace brim {

Ref<LottoRecord> LottoRecord::instance;

void LottoRecord::Awake() {
  if (instance) {
    engine().Destroy(object());
    return;
  }
  instance = Ref<LottoRecord>(this);
  registered_ = true;
  engine().DontDestroyOnLoad(object());
  startUp = true;
}

namespace {

// A row as a past round: its round and seven numbers; empty when it is one, otherwise
// why not, naming the value. A table without a "round" column counts its rows: the
// last is round 1 (`positionRound`).
std::string ReadRound(const TableRow& row, int32_t positionRound, int32_t& round,
                      std::array<int32_t, 7>& numbers) {
  if (row.count("round") == 0) {
    round = positionRound;
  } else {
    const int32_t* r = CSVReader::GetInt(row, "round");
    if (!r) return "no integer \"round\"";
    round = *r;
  }
  for (int i = 0; i < 7; ++i) {
    const std::string column = "number" + std::to_string(i + 1);
    const int32_t* value = CSVReader::GetInt(row, column);
    if (!value) return "no integer \"" + column + "\"";
    numbers[static_cast<size_t>(i)] = *value;
  }
  if (round < 1) return "round " + std::to_string(round) + " is not a round";
  return CheckDrawNumbers(numbers);
}

}  // namespace

void LottoRecord::Start() {
  if (!registered_) return;
  // Every row is checked value by value: a round, six distinct main numbers and a
  // distinct bonus in 1..45, rounds newest first and one apart. A row that fails is
  // refused (with a line naming it and the value) and the others are kept; the newest
  // kept row is the current draw.
  std::vector<TableRow> rows;
  const bool found = CSVReader::ReadRows(*engine().services().resources, "Lotto_DB",
                                         [&](const TableRow& row, size_t) {
                                           rows.push_back(row);
                                           return true;
                                         });
  if (!found) {
    Log::Error("past draws: no Lotto_DB table; the newest draw stays unknown (round 0)");
    return;
  }
  Log::Info("Lotto_DB: " + std::to_string(rows.size()) + " rows");
  if (rows.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    Log::Error("past draws: Lotto_DB has too many rows for a round number");
    return;
  }
  size_t refused = 0;
  std::optional<int32_t> previousRound;  // the round that belonged to the row above
  rounds_.clear();
  for (size_t index = 0; index < rows.size(); ++index) {
    const TableRow& row = rows[index];
    PastRound past{};
    std::string why =
        ReadRound(row, static_cast<int32_t>(rows.size() - index), past.round, past.numbers);
    const bool hasRound = row.count("round") == 0 || CSVReader::GetInt(row, "round") != nullptr;
    // A row out of its place counts as the round that belonged there, so one wrong
    // round refuses one row, not every row after it.
    const bool outOfPlace = hasRound && previousRound && past.round != *previousRound - 1;
    if (why.empty() && outOfPlace)
      why = "round " + std::to_string(past.round) + " after round " +
            std::to_string(*previousRound) + " (rounds go newest first, one apart)";
    if (previousRound && (outOfPlace || !hasRound))
      previousRound = *previousRound - 1;
    else if (hasRound)
      previousRound = past.round;
    if (!why.empty()) {
      ++refused;
      Log::Error("past draws: Lotto_DB.csv row " + std::to_string(index + 1) + ": " + why +
                 "; row refused");
      continue;
    }
    rounds_.push_back(past);
  }
  if (refused)
    Log::Warning(
        "past draws: " + std::to_string(refused) +
        " Lotto_DB rows refused; tickets of those rounds are compared with the newest draw");
  if (rounds_.empty()) {
    Log::Warning("past draws: Lotto_DB holds no draw; the newest draw stays unknown");
    return;
  }
  const PastRound& newest = rounds_.front();
  currentRound = newest.round;
  int32_t* const numbers[] = {&currentNumber1, &currentNumber2, &currentNumber3, &currentNumber4,
                              &currentNumber5, &currentNumber6, &currentNumber7};
  for (size_t i = 0; i < 7; ++i) *numbers[i] = newest.numbers[i];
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
