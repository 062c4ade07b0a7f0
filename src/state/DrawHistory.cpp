#include "state/DrawHistory.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "state/CSVReader.h"
#include "state/DrawRules.h"

namespace brim {

DrawHistory& DrawHistory::Shared() {
  static DrawHistory shared;
  return shared;
}

const PastDraw* DrawHistory::Find(int32_t round) const {
  const auto at = std::lower_bound(draws_.begin(), draws_.end(), round,
                                   [](const PastDraw& d, int32_t r) { return d.round < r; });
  return at != draws_.end() && at->round == round ? &*at : nullptr;
}

void DrawHistory::Reset(std::vector<PastDraw> draws, int32_t shippedNewest) {
  std::stable_sort(draws.begin(), draws.end(),
                   [](const PastDraw& a, const PastDraw& b) { return a.round < b.round; });
  draws.erase(std::unique(draws.begin(), draws.end(),
                          [](const PastDraw& a, const PastDraw& b) { return a.round == b.round; }),
              draws.end());
  draws_ = std::move(draws);
  shippedNewest_ = shippedNewest;
  ++version_;
}

namespace {

// A row as a past draw: its round and seven numbers; empty when it is one, otherwise why
// not, naming the value. A table without a "round" column counts its rows: the last is
// round 1 (`positionRound`).
std::string ReadDraw(const TableRow& row, int32_t positionRound, PastDraw& draw) {
  if (row.count("round") == 0) {
    draw.round = positionRound;
  } else {
    const int32_t* r = CSVReader::GetInt(row, "round");
    if (!r) return "no integer \"round\"";
    draw.round = *r;
  }
  for (size_t i = 0; i < draw.numbers.size(); ++i) {
    const std::string column = "number" + std::to_string(i + 1);
    const int32_t* value = CSVReader::GetInt(row, column);
    if (!value) return "no integer \"" + column + "\"";
    draw.numbers[i] = *value;
  }
  if (draw.round < 1) return "round " + std::to_string(draw.round) + " is not a round";
  if (const std::string* date = CSVReader::GetString(row, "date")) draw.date = *date;
  return CheckDrawNumbers(draw.numbers);
}

}  // namespace

bool LoadDrawHistory(const Resources& resources, const std::string& /*dataDir*/,
                     DrawHistory& into) {
  std::vector<TableRow> rows;
  const bool found = CSVReader::ReadRows(resources, "Lotto_DB", [&](const TableRow& row, size_t) {
    rows.push_back(row);
    return true;
  });
  if (!found) return false;
  Log::Info("Lotto_DB: " + std::to_string(rows.size()) + " rows");
  if (rows.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    Log::Error("past draws: Lotto_DB has too many rows for a round number");
    return false;
  }
  // Every row is checked value by value: a round, six distinct main numbers and a
  // distinct bonus in 1..45, each round once. A row that fails is refused with a line
  // naming it and the value; the others are kept, in round order whatever the table's.
  std::vector<PastDraw> draws;
  std::vector<size_t> rowOf;  // the table row of each kept draw
  size_t refused = 0;
  for (size_t index = 0; index < rows.size(); ++index) {
    PastDraw draw;
    std::string why = ReadDraw(rows[index], static_cast<int32_t>(rows.size() - index), draw);
    if (why.empty()) {
      const auto same = std::find_if(draws.begin(), draws.end(),
                                     [&](const PastDraw& d) { return d.round == draw.round; });
      if (same != draws.end())
        why = "round " + std::to_string(draw.round) + " again (row " +
              std::to_string(rowOf[static_cast<size_t>(same - draws.begin())] + 1) + " is kept)";
    }
    if (!why.empty()) {
      ++refused;
      Log::Error("past draws: Lotto_DB.csv row " + std::to_string(index + 1) + ": " + why +
                 "; row refused");
      continue;
    }
    draws.push_back(std::move(draw));
    rowOf.push_back(index);
  }
  if (refused)
    Log::Warning(
        "past draws: " + std::to_string(refused) +
        " Lotto_DB rows refused; tickets of those rounds are compared with the newest draw");
  // Rounds come one after another: a gap is said (the rows there are missing, not wrong).
  std::vector<int32_t> rounds;
  for (const PastDraw& d : draws) rounds.push_back(d.round);
  std::sort(rounds.begin(), rounds.end());
  for (size_t i = 1; i < rounds.size(); ++i)
    if (rounds[i] != rounds[i - 1] + 1)
      Log::Warning("past draws: Lotto_DB.csv has no round " + std::to_string(rounds[i - 1] + 1) +
                   (rounds[i] - rounds[i - 1] > 2 ? "-" + std::to_string(rounds[i] - 1) : "") +
                   " (between rounds " + std::to_string(rounds[i - 1]) + " and " +
                   std::to_string(rounds[i]) + ")");
  int32_t shippedNewest = 0;
  for (const PastDraw& d : draws) shippedNewest = std::max(shippedNewest, d.round);
  into.Reset(std::move(draws), shippedNewest);
  return true;
}

}  // namespace brim
