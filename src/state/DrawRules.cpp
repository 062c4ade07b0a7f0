/*
 * Checks the range of all seven numbers before looking for repeats, because the second pass uses
 * each number as an array index.
 */
#include "state/DrawRules.h"

namespace brim {

std::string CheckDrawNumbers(const std::array<int32_t, 7>& numbers) {
  // Sized 46 so that 45 is a valid index; slot 0 stays unused.
  std::array<bool, 46> seen{};
  for (const int32_t n : numbers)
    if (n < 1 || n > 45) return "ball " + std::to_string(n) + " out of 1..45";
  for (size_t i = 0; i < numbers.size(); ++i) {
    const auto n = static_cast<size_t>(numbers[i]);
    if (seen[n])
      return i == 6 ? "bonus " + std::to_string(n) + " is among the main numbers"
                    : "ball " + std::to_string(n) + " twice";
    seen[n] = true;
  }
  return "";
}

}  // namespace brim
