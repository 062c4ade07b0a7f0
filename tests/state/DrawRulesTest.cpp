#include <gtest/gtest.h>

#include "state/DrawRules.h"
#include "state/DrawnNumbers.h"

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

// A draw in the making: only the balls recorded so far count (the unfilled places hold
// 0, which is no ball), the seventh completes the set and an eighth changes nothing.
TEST(DrawRulesTest, ADrawnSetHoldsTheRecordedBallsAndIsCheckedOnlyWhenComplete) {
  DrawnNumbers drawn;
  EXPECT_FALSE(drawn.Contains(0));
  EXPECT_EQ(drawn.Check(), "0 of 7 balls drawn");
  for (const int32_t n : {14, 18, 19, 29, 40, 45}) ASSERT_TRUE(drawn.Add(n));
  EXPECT_TRUE(drawn.Contains(45));
  EXPECT_FALSE(drawn.Contains(1));
  EXPECT_EQ(drawn.At(6), 0);
  EXPECT_EQ(drawn.Check(), "6 of 7 balls drawn");
  ASSERT_TRUE(drawn.Add(1));
  EXPECT_TRUE(drawn.Complete());
  EXPECT_EQ(drawn.Check(), "");
  EXPECT_FALSE(drawn.Add(2));
  EXPECT_EQ(drawn.At(6), 1);
  EXPECT_EQ(drawn.count, 7u);
}

}  // namespace
}  // namespace brim
