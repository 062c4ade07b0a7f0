/*
 * Fills a draw ball by ball and leaves judging the numbers to CheckDrawNumbers once seven are in.
 */
#include "state/DrawnNumbers.h"

#include <algorithm>

#include "state/DrawRules.h"

namespace brim {

bool DrawnNumbers::Contains(int32_t number) const {
  // Stops at count: the unfilled slots hold 0, so searching them would make Contains(0) true.
  return std::find(balls.begin(), balls.begin() + static_cast<std::ptrdiff_t>(count), number) !=
         balls.begin() + static_cast<std::ptrdiff_t>(count);
}

bool DrawnNumbers::Add(int32_t number) {
  if (Complete()) return false;
  balls[count++] = number;
  return true;
}

std::string DrawnNumbers::Check() const {
  if (!Complete()) return std::to_string(count) + " of 7 balls drawn";
  return CheckDrawNumbers(balls);
}

}  // namespace brim
