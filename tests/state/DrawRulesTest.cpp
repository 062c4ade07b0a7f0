#include <gtest/gtest.h>

#include "state/DrawRules.h"

namespace brim {
namespace {

TEST(DrawRulesTest, ADrawIsSixDistinctBallsAndADistinctBonusIn1To45) {
  const struct {
    std::array<int32_t, 7> numbers;
    const char* why;
  } cases[] = {
      {{14, 18, 19, 29, 40, 45, 1}, ""},
      {{1, 2, 3, 4, 5, 6, 45}, ""},
      {{14, 18, 99, 29, 40, 45, 1}, "ball 99 out of 1..45"},
      {{0, 18, 19, 29, 40, 45, 1}, "ball 0 out of 1..45"},
      {{14, 18, 19, 29, 40, -3, 1}, "ball -3 out of 1..45"},
      {{7, 7, 7, 7, 7, 7, 8}, "ball 7 twice"},
      {{14, 18, 19, 29, 40, 45, 46}, "ball 46 out of 1..45"},
      {{14, 18, 19, 29, 40, 45, 18}, "bonus 18 is among the main numbers"},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckDrawNumbers(c.numbers), c.why);
}

}  // namespace
}  // namespace brim
