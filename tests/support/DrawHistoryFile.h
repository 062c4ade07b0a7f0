// The draw history beside the checkout (../shared/data/draws.csv), read by the tests
// themselves, so the game's figures are checked against values it did not compute.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace brim::test {

struct HistoryRow {
  int32_t round = 0;
  std::array<int32_t, 7> numbers{};  // n1 … n6, then the bonus
};

// Every row in file order (ascending by round); a missing file fails the test.
std::vector<HistoryRow> ReadDrawHistoryFile();

}  // namespace brim::test
