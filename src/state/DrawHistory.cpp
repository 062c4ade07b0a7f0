#include "state/DrawHistory.h"

#include <algorithm>

#include "platform/Log.h"
#include "state/CSVReader.h"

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

bool LoadDrawHistory(const Resources& resources, const std::string& /*dataDir*/,
                     DrawHistory& into) {
  std::vector<PastDraw> draws;
  size_t skipped = 0;
  const bool found = CSVReader::ReadRows(resources, "Lotto_DB", [&](const TableRow& row, size_t) {
    PastDraw draw;
    const int32_t* round = CSVReader::GetInt(row, "round");
    bool complete = round != nullptr;
    for (size_t i = 0; complete && i < draw.numbers.size(); ++i) {
      const int32_t* value = CSVReader::GetInt(row, "number" + std::to_string(i + 1));
      if (value)
        draw.numbers[i] = *value;
      else
        complete = false;
    }
    if (!complete) {
      ++skipped;
      return true;
    }
    draw.round = *round;
    if (const std::string* date = CSVReader::GetString(row, "date")) draw.date = *date;
    draws.push_back(std::move(draw));
    return true;
  });
  if (!found) return false;
  if (skipped)
    Log::Warning("past draws: " + std::to_string(skipped) +
                 " Lotto_DB rows lack a round or a number");
  int32_t shippedNewest = 0;
  for (const PastDraw& d : draws) shippedNewest = std::max(shippedNewest, d.round);
  into.Reset(std::move(draws), shippedNewest);
  return true;
}

}  // namespace brim
