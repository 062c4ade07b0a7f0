// The one rule for a draw's numbers, for the shipped tables and the fetched results alike.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace brim {

// Empty when `numbers` (six main numbers, then the bonus) is a lottery draw: six distinct
// main numbers and a bonus distinct from them, all in 1..45; otherwise why not, in a
// short English phrase naming the value (e.g. "ball 99 out of 1..45", "ball 7 twice").
std::string CheckDrawNumbers(const std::array<int32_t, 7>& numbers);

}  // namespace brim
