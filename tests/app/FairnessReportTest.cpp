#include <gtest/gtest.h>

#include <cmath>

#include "app/FairnessReport.h"

namespace brim {
namespace {

DrawRecord Draw(std::array<int, 6> numbers, double seconds = 30.0) {
  DrawRecord d;
  d.mainNumbers = numbers;
  d.bonus = 45;
  d.gameSeconds = seconds;
  return d;
}

TEST(FairnessReportTest, ChiSquareSurvivalMatchesKnownCriticalValues) {
  // Tabulated upper points of chi-square with 44 degrees of freedom.
  EXPECT_NEAR(ChiSquareSurvival(68.710, 44), 0.01, 2e-4);
  EXPECT_NEAR(ChiSquareSurvival(60.481, 44), 0.05, 5e-4);
  EXPECT_NEAR(ChiSquareSurvival(43.335, 44), 0.50, 2e-3);
  // With two degrees of freedom the survival is exactly exp(-x/2).
  for (double x : {0.5, 3.0, 12.0}) EXPECT_NEAR(ChiSquareSurvival(x, 2), std::exp(-x / 2), 1e-9) << x;
}

TEST(FairnessReportTest, EvenCountsGiveZeroAndOneRepeatedSetIsScaledByFortyFourThirtyNinths) {
  FairnessReport even;
  for (int k = 0; k < 15; ++k) {  // 90 numbers: every number exactly twice
    std::array<int, 6> n{};
    for (int i = 0; i < 6; ++i) n[static_cast<size_t>(i)] = (6 * k + i) % 45 + 1;
    even.Add(Draw(n));
  }
  EXPECT_DOUBLE_EQ(even.Chi2(), 0.0);
  EXPECT_DOUBLE_EQ(even.PValue(), 1.0);

  FairnessReport same;
  for (int k = 0; k < 45; ++k) same.Add(Draw({1, 2, 3, 4, 5, 6}));
  // Expected 6 per number: Pearson = 6 * 39^2 / 6 + 39 * 6 = 1755, times 44/39.
  EXPECT_NEAR(same.Chi2(), 1980.0, 1e-9);
  EXPECT_LT(same.PValue(), 1e-12);
  EXPECT_EQ(same.firstBallCounts()[0], 45);
  EXPECT_LT(same.FirstBallPValue(), 1e-12);
}

TEST(FairnessReportTest, DurationsAreNearestRankAndTheJsonCarriesTheRunsSpeed) {
  FairnessReport r;
  for (int s = 20; s >= 1; --s) r.Add(Draw({1, 2, 3, 4, 5, 6}, s));
  EXPECT_DOUBLE_EQ(r.DurationQuantile(0.5), 10.0);
  EXPECT_DOUBLE_EQ(r.DurationQuantile(0.95), 19.0);
  EXPECT_DOUBLE_EQ(r.DurationQuantile(1.0), 20.0);
  r.AddFault();
  const std::string json = r.ToJson(10.0, 1500.0);
  for (const char* part : {"\"draws\": 20", "\"faults\": 1", "\"median\": 10", "\"wall_s\": 10",
                           "\"game_s\": 1500", "\"game_s_per_wall_s\": 150"})
    EXPECT_NE(json.find(part), std::string::npos) << part << " in " << json;
}

}  // namespace
}  // namespace brim
