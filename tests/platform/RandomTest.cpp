/*
 * Checks that Random repeats its sequence for the same seed, keeps its results within bounds and
 * gives different sequences for different seeds.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/Random.h"

namespace brim {
namespace {

TEST(RandomTest, SameSeedSameSequenceAndRangesHoldTheirBounds) {
  Random a, b;
  a.InitState(42);
  b.InitState(42);
  std::array<int, 3> seen{};
  bool floatHitsEnds = false;
  for (int i = 0; i < 20000; ++i) {
    const int32_t r = a.Range(0, 3);
    EXPECT_EQ(r, b.Range(0, 3));
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 3);
    ++seen[static_cast<size_t>(r)];
    const float f = a.Range(-1.0f, 1.0f);
    // The result is dropped, but b must make every draw that a makes, or their next integers would
    // no longer match.
    b.Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
    floatHitsEnds |= (f == -1.0f || f == 1.0f);
    const float v = a.Value();
    b.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
  }
  for (int n : seen) EXPECT_NEAR(n, 20000 / 3, 400);
  EXPECT_EQ(a.Range(5, 5), 5);  // empty range gives its minimum
  EXPECT_EQ(a.Range(7, 2), 7);
  (void)floatHitsEnds;  // both ends are allowed; hitting them is chance
}

TEST(RandomTest, DifferentSeedsDiffer) {
  Random a, b;
  a.InitState(1);
  b.InitState(2);
  int same = 0;
  for (int i = 0; i < 100; ++i) same += a.Range(0, 1000) == b.Range(0, 1000);
  // Two unrelated sequences over 1000 values agree about 0.1 times in 100 draws, so a few matches
  // are tolerated.
  EXPECT_LT(same, 5);
}

}  // namespace
}  // namespace brim
