// The numbers of one draw as the exit check records them: the six main numbers in the
// order their balls came out, then the bonus. The exit check hands this value to the
// draw screen's slots, the result panel and the save; their labels only show it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace brim {

struct DrawnNumbers {
  static constexpr size_t kMain = 6;
  std::array<int32_t, kMain + 1> balls{};  // balls[0..5] the main numbers, balls[6] the bonus
  size_t count = 0;                        // balls recorded so far, 0..7

  bool Complete() const { return count == balls.size(); }
  // The number of ball k (0..6), or 0 while it is not drawn.
  int32_t At(size_t k) const { return k < count ? balls[k] : 0; }
  // Whether `number` is among the balls recorded so far.
  bool Contains(int32_t number) const;
  // Records the next ball; false (and nothing changes) once all seven are recorded.
  bool Add(int32_t number);
  // Empty when the set is complete and a lottery draw (CheckDrawNumbers); otherwise why
  // not, in a short English phrase.
  std::string Check() const;
};

}  // namespace brim
