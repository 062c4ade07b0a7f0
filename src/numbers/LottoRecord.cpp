/*
 * Loads the table of past draws into a single object that survives scene changes, and answers
 * lookups by round from it. Awake settles which object is the instance, Start reads the table only
 * for that one, and LoadRows fills the round count, the list behind FindRound and the seven newest
 * numbers.
 */
#include "numbers/LottoRecord.h"

#include <limits>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Services.h"

namespace brim {

Ref<LottoRecord> LottoRecord::instance;

void LottoRecord::Awake() {
  // A second copy leaves before registered_ is set, so its Start would load nothing and the first
  // copy stays the instance.
  if (instance) {
    engine().Destroy(object());
    return;
  }
  instance = Ref<LottoRecord>(this);
  registered_ = true;
  engine().DontDestroyOnLoad(object());
  startUp = true;
}

void LottoRecord::Start() {
  if (!registered_) return;
  const std::optional<std::vector<TableRow>> rows =
      CSVReader::Read(*engine().services().resources, "Lotto_DB");
  if (!rows) {
    Log::Error("past draws: no Lotto_DB table; the newest draw stays unknown (round 0)");
    return;
  }
  LoadRows(*rows);
}

namespace {

// The rows as rounds; a row missing its round or a number is left out (logged once).
template <class Round>
void ReadRounds(const std::vector<TableRow>& rows, std::vector<Round>& out) {
  out.clear();
  size_t skipped = 0;
  for (const TableRow& row : rows) {
    Round r{};
    const int32_t* round = CSVReader::GetInt(row, "round");
    bool ok = round != nullptr;
    // Stops at the first missing column; r is new for each row, so a half-read row never reaches
    // out.
    for (int i = 0; ok && i < 7; ++i) {
      const int32_t* value = CSVReader::GetInt(row, "number" + std::to_string(i + 1));
      if (value) r.numbers[static_cast<size_t>(i)] = *value;
      ok = value != nullptr;
    }
    if (!ok) {
      ++skipped;
      continue;
    }
    r.round = *round;
    out.push_back(r);
  }
  if (skipped)
    Log::Warning("past draws: " + std::to_string(skipped) +
                 " Lotto_DB rows lack a round or a number; tickets of those rounds use the newest draw");
}

}  // namespace

// Searches from the front, so the first of two rows with the same round wins; on false, numbers is
// left untouched.
bool LottoRecord::FindRound(int32_t round, std::array<int32_t, 7>& numbers) const {
  for (const PastRound& r : rounds_)
    if (r.round == round) {
      numbers = r.numbers;
      return true;
    }
  return false;
}

void LottoRecord::LoadRows(const std::vector<TableRow>& rows) {
  Log::Info("Lotto_DB: " + std::to_string(rows.size()) + " rows");
  // Checked before the cast below, which could not hold a larger count.
  if (rows.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    Log::Error("past draws: Lotto_DB has too many rows for a round number");
    return;
  }
  // The newest round is the row count, not the round column: 1100 rows give 1100. This needs one
  // row per draw, and rows that ReadRounds leaves out still count.
  currentRound = static_cast<int32_t>(rows.size());
  if (rows.empty()) {
    Log::Warning("past draws: Lotto_DB holds no draw; the newest draw stays unknown");
    return;
  }
  ReadRounds(rows, rounds_);
  int32_t* const numbers[] = {&currentNumber1, &currentNumber2, &currentNumber3, &currentNumber4,
                              &currentNumber5, &currentNumber6, &currentNumber7};
  // The table has to list the newest draw first.
  const TableRow& newest = rows.front();
  for (int i = 0; i < 7; ++i) {
    const std::string column = "number" + std::to_string(i + 1);
    const int32_t* value = CSVReader::GetInt(newest, column);
    if (!value) {
      Log::Error("past draws: Lotto_DB row 1 has no integer \"" + column + "\"; loading stopped");
      return;
    }
    *numbers[i] = *value;
  }
}

}  // namespace brim
