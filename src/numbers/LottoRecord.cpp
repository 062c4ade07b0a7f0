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
  // Every row counts towards the round; only the newest (the first) is kept.
  std::optional<TableRow> newest;
  size_t rows = 0;
  const bool found = CSVReader::ReadRows(*engine().services().resources, "Lotto_DB",
                                         [&](const TableRow& row, size_t index) {
    if (index == 0) newest = row;
    ++rows;
    return true;
  });
  if (!found) {
    Log::Error("past draws: no Lotto_DB table; the newest draw stays unknown (round 0)");
    return;
  }
  LoadRows(newest ? &*newest : nullptr, rows);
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
