/*
 * Pins the one range both functions share, 1 to 45: BallColor gives a palette colour inside it and
 * nothing outside, and BallNumberOf turns a text into a number only within it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "draw/NumberBall.h"

namespace brim {
namespace {

TEST(NumberBallTest, ColoursFollowTheRangesAndNothingElseIsABall) {
  struct Case {
    int number;
    std::optional<size_t> range;  // index into the palette; none: not a ball
  };
  // Both ends of each range: 10 still takes entry 0 and 11 takes entry 1, while the last range
  // stops at 45.
  for (const Case c :
       {Case{0, {}}, Case{-3, {}}, Case{1, 0}, Case{10, 0}, Case{11, 1}, Case{20, 1}, Case{21, 2},
        Case{30, 2}, Case{31, 3}, Case{40, 3}, Case{41, 4}, Case{45, 4}, Case{46, {}}}) {
    SCOPED_TRACE(c.number);
    const std::optional<Color> colour = BallColor(c.number);
    // Stops the test on a mismatch, since *colour below must not read an empty optional.
    ASSERT_EQ(colour.has_value(), c.range.has_value());
    if (c.range) {
      EXPECT_EQ(*colour, kDefaultBallPalette[*c.range]);
    }
  }
}

TEST(NumberBallTest, ReadsOneBallNumberFromAText) {
  struct Case {
    const char* text;
    std::optional<int> number;
  };
  // Outer spaces are dropped, but an inner space, a sign or a trailing letter rejects the whole
  // text; the twenty-digit number overflows even 64 bits and must give none.
  for (const Case c : {Case{"7", 7}, Case{" 7 ", 7}, Case{"45", 45}, Case{"1", 1}, Case{" ", {}},
                       Case{"", {}}, Case{"0", {}}, Case{"46", {}}, Case{"-5", {}}, Case{"7a", {}},
                       Case{"4 5", {}}, Case{"99999999999999999999", {}}, Case{"+7", {}}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(BallNumberOf(c.text), c.number);
  }
}

}  // namespace
}  // namespace brim
