// DrawHistory: the one in-memory table of past draws every screen reads, the rounds
// shipped with the game in tables/Lotto_DB.csv and those kept in the data dir merged on
// top. Needs no engine, so the terminal's figures read the same table as the screens.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace brim {

class Resources;

struct PastDraw {
  int32_t round = 0;
  std::string date;                  // YYYY-MM-DD, or empty when the table has none
  std::array<int32_t, 7> numbers{};  // the six main numbers (table order), then the bonus
};

class DrawHistory {
 public:
  // The run's table.
  static DrawHistory& Shared();

  const std::vector<PastDraw>& draws() const {
    return draws_;
  }  // ascending by round, no duplicates
  const PastDraw* Find(int32_t round) const;
  const PastDraw* Newest() const { return draws_.empty() ? nullptr : &draws_.back(); }
  int32_t shippedNewest() const { return shippedNewest_; }
  uint64_t version() const { return version_; }  // changes whenever the table changes

  // Replaces the table with `draws` (sorted by round; of a round given twice the first kept).
  void Reset(std::vector<PastDraw> draws, int32_t shippedNewest);

 private:
  std::vector<PastDraw> draws_;
  int32_t shippedNewest_ = 0;
  uint64_t version_ = 0;
};

// The shipped tables/Lotto_DB.csv, then the rounds kept in the data dir merged on top.
// False (with a log line) when the shipped table is missing.
bool LoadDrawHistory(const Resources& resources, const std::string& dataDir, DrawHistory& into);

}  // namespace brim
