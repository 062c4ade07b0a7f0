#include "state/DrawRules.h"

namespace brim {

std::string CheckDrawNumbers(const std::array<int32_t, 7>& numbers) {
  std::array<bool, 46> seen{};
  for (size_t i = 0; i < numbers.size(); ++i) {
    const int32_t n = numbers[i];
    const std::string which = i == 6 ? "bonus " : "ball ";
    if (n < 1 || n > 45) return which + std::to_string(n) + " out of 1..45";
    if (seen[static_cast<size_t>(n)])
      return i == 6 ? "bonus " + std::to_string(n) + " is also a main number"
                    : "ball " + std::to_string(n) + " twice";
    seen[static_cast<size_t>(n)] = true;
  }
  return "";
}

}  // namespace brim
