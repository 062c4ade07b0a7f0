/*
 * Checks the statistics a FairnessReport works out from recorded draws, and its merging, JSON and
 * duration figures. Hand-made draws go in through Draw where the exact chi-square can be worked
 * out on paper; SoftwareDraws feeds in thousands of seeded random draws, optionally bent, where
 * only the p-values can be judged. AllTests then gathers the results in a fixed order, so that two
 * reports can be compared index by index. The seeds are constants, so a failure comes back on the
 * next run with the same standard library.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <numeric>
#include <random>

#include "app/FairnessReport.h"

namespace brim {
namespace {

// The defaults suit tests that look at neither the duration nor the bonus. A caller whose main
// numbers may include 45 has to pass its own bonus, or the seven balls are no longer distinct.
DrawRecord Draw(std::array<int, 6> numbers, double seconds = 30.0, int bonus = 45) {
  DrawRecord d;
  d.mainNumbers = numbers;
  d.bonus = bonus;
  d.gameSeconds = seconds;
  return d;
}

// Seven distinct balls from a generator; `bend` may change the draw (a biased machine).
using Bend = std::function<void(std::array<int, 7>&, std::mt19937&)>;
// A partial Fisher-Yates shuffle: position i swaps with a random place from i to 44, so seven
// swaps give seven distinct balls. The pool is not put back in order between draws, which does no
// harm, since a uniform pick from any arrangement is still uniform. Each call seeds its own
// generator and pool, so the same seed and count repeat the same draws.
void SoftwareDraws(FairnessReport& report, unsigned seed, int draws, const Bend& bend = nullptr) {
  std::mt19937 rng(seed);
  std::array<int, 45> balls{};
  for (int n = 0; n < 45; ++n) balls[static_cast<size_t>(n)] = n + 1;
  for (int d = 0; d < draws; ++d) {
    std::array<int, 7> seven{};
    for (size_t i = 0; i < 7; ++i) {
      std::uniform_int_distribution<size_t> pick(i, 44);
      std::swap(balls[i], balls[pick(rng)]);
      seven[i] = balls[i];
    }
    // The bend works on the copy, with the main numbers in 0 to 5 and the bonus in 6. The pool
    // stays a permutation of 1 to 45 whatever it does, but the bend itself must leave the seven
    // distinct.
    if (bend) bend(seven, rng);
    report.Add(Draw({seven[0], seven[1], seven[2], seven[3], seven[4], seven[5]}, 30.0, seven[6]));
  }
}

// Eleven results: four over the whole report, then one for each of the seven positions, index 6
// being the bonus. The calibration test sizes its vectors by this count, and the bias cases look
// results up by these names.
std::vector<std::pair<const char*, ChiSquareTest>> AllTests(const FairnessReport& r) {
  std::vector<std::pair<const char*, ChiSquareTest>> all = {
      {"main numbers", r.MainNumbers()},
      {"positions alike", r.PositionsAlike()},
      {"pairs", r.Pairs()},
      {"consecutive overlap", r.ConsecutiveOverlap()}};
  static const char* const kNames[] = {"ball 1", "ball 2", "ball 3", "ball 4",
                                       "ball 5", "ball 6", "bonus"};
  for (int i = 0; i < 7; ++i) all.emplace_back(kNames[i], r.Position(i));
  return all;
}

// The loop at the end divides by the exact value instead of subtracting it: at x = 400 the
// survival is about 1.4e-87, and a result of plain zero would pass any ordinary absolute
// tolerance.
TEST(FairnessReportTest, ChiSquareSurvivalMatchesKnownCriticalValues) {
  // Tabulated upper points of chi-square with 44 and 100 degrees of freedom.
  EXPECT_NEAR(ChiSquareSurvival(68.710, 44), 0.01, 2e-4);
  EXPECT_NEAR(ChiSquareSurvival(60.481, 44), 0.05, 5e-4);
  EXPECT_NEAR(ChiSquareSurvival(43.335, 44), 0.50, 2e-3);
  EXPECT_NEAR(ChiSquareSurvival(149.449, 100), 0.001, 2e-5);
  EXPECT_NEAR(ChiSquareSurvival(124.342, 100), 0.05, 5e-4);
  // With two degrees of freedom the survival is exactly exp(-x/2).
  for (double x : {0.5, 3.0, 12.0, 400.0})
    EXPECT_NEAR(ChiSquareSurvival(x, 2) / std::exp(-x / 2), 1.0, 1e-9) << x;
}

// The chance of k shared numbers is (6 choose k) times (39 choose 6 - k) over (45 choose 6). For k
// = 3 that is 20 ways to pick the shared numbers times 9139 ways to pick the other three. The
// tolerances shrink with the probabilities, since 1e-12 would say little about a value near 1e-7.
TEST(FairnessReportTest, OverlapOfTwoFairDrawsIsHypergeometric) {
  constexpr double kSets = 8145060.0;                            // 45 choose 6
  EXPECT_NEAR(OverlapProbability(0), 3262623.0 / kSets, 1e-12);  // 39 choose 6
  EXPECT_NEAR(OverlapProbability(3), 20.0 * 9139.0 / kSets, 1e-12);
  EXPECT_NEAR(OverlapProbability(5), 6.0 * 39.0 / kSets, 1e-15);
  EXPECT_NEAR(OverlapProbability(6), 1.0 / kSets, 1e-18);
  double sum = 0.0;
  for (int k = 0; k <= 6; ++k) sum += OverlapProbability(k);
  EXPECT_NEAR(sum, 1.0, 1e-12);
}

TEST(FairnessReportTest, EvenCountsGiveZeroAndOneRepeatedSetIsScaledByFortyFourThirtyNinths) {
  FairnessReport even;
  for (int k = 0; k < 15; ++k) {  // 90 numbers: every number exactly twice
    std::array<int, 6> n{};
    // Six numbers further on for each draw, wrapping after 45: draw 7 holds 43, 44, 45, 1, 2, 3.
    // The bonus is the next number in line, 4 here, so it never repeats a main number.
    for (int i = 0; i < 6; ++i) n[static_cast<size_t>(i)] = (6 * k + i) % 45 + 1;
    even.Add(Draw(n, 30.0, (6 * k + 6) % 45 + 1));
  }
  EXPECT_DOUBLE_EQ(even.Chi2(), 0.0);
  EXPECT_DOUBLE_EQ(even.PValue(), 1.0);

  FairnessReport same;
  for (int k = 0; k < 45; ++k) same.Add(Draw({1, 2, 3, 4, 5, 6}, 30.0, 7));
  // Expected 6 per number: Pearson = 6 * 39^2 / 6 + 39 * 6 = 1755, times 44/39.
  EXPECT_NEAR(same.Chi2(), 1980.0, 1e-9);
  EXPECT_LT(same.PValue(), 1e-12);
  // Index 0 counts ball 1, which comes first in all 45 draws.
  EXPECT_EQ(same.firstBallCounts()[0], 45);
  EXPECT_LT(same.FirstBallPValue(), 1e-12);
  // Each of the seven balls always in its own position: per ball 6 N over the 7 x 7
  // cells it fills (N = 45), times 44/45, with 6 x 6 degrees of freedom.
  EXPECT_NEAR(same.PositionsAlike().chi2, 7 * 6 * 45 * 44.0 / 45.0, 1e-9);
  EXPECT_EQ(same.PositionsAlike().df, 36);
  // The pairs of six numbers that always come together are just what their own
  // frequencies predict: no pair stands out beyond the numbers.
  EXPECT_NEAR(same.Pairs().chi2, 0.0, 1e-6);
  // Six numbers form 15 pairs, and each number's own frequency takes away one degree of freedom.
  // The numbers that were never drawn add nothing.
  EXPECT_EQ(same.Pairs().df, 15 - 6);
  // 44 consecutive draws that share all six numbers.
  EXPECT_EQ(same.overlapCounts()[6], 44);
  EXPECT_LT(same.ConsecutiveOverlap().p, 1e-12);
}

TEST(FairnessReportTest, RotatingSetsAreEvenInEveryPositionButNotBetweenDraws) {
  // Draw k holds k, k+1, ..., k+6 (mod 45): every ball once in every position.
  FairnessReport r;
  for (int k = 0; k < 45; ++k) {
    std::array<int, 6> n{};
    for (int i = 0; i < 6; ++i) n[static_cast<size_t>(i)] = (k + i) % 45 + 1;
    r.Add(Draw(n, 30.0, (k + 6) % 45 + 1));
  }
  for (int i = 0; i < 7; ++i) EXPECT_DOUBLE_EQ(r.Position(i).chi2, 0.0) << i;
  EXPECT_DOUBLE_EQ(r.PositionsAlike().chi2, 0.0);
  EXPECT_EQ(r.PositionsAlike().df, 6 * 44);
  EXPECT_EQ(r.overlapCounts()[5], 44);  // neighbours share five numbers
  EXPECT_LT(r.ConsecutiveOverlap().p, 1e-12);
  // All 45 numbers occur here, so the count is 990 pairs less 45 numbers.
  EXPECT_EQ(r.Pairs().df, 945);
  // Two numbers d apart on the circle meet in 6 - d draws: neighbours five times, numbers six or
  // more apart not at all, where an even spread would give each pair 675 / 990, about 0.7.
  EXPECT_LT(r.Pairs().p, 1e-12);  // only near neighbours ever pair
}

// The bound is loose on purpose: with eleven tests, a new seed would still miss p > 0.001 about
// once in a hundred tries.
TEST(FairnessReportTest, APerfectGeneratorPassesEveryTest) {
  FairnessReport r;
  SoftwareDraws(r, 20261223u, 30000);
  for (const auto& [name, test] : AllTests(r))
    EXPECT_GT(test.p, 0.001) << name << " chi2 " << test.chi2;
  // In 30000 draws a fair machine is expected to share five numbers about 0.86 times and six about
  // 0.004 times, too rarely for cells of their own. Five cells remain, hence four degrees of
  // freedom.
  EXPECT_EQ(r.ConsecutiveOverlap().df, 4);  // 0, 1, 2, 3, then 4-6 pooled
}

// Over many small samples of a perfect generator each statistic averages its degrees of
// freedom and about 5 % of the p-values fall below 0.05: the without-replacement
// scalings (44/39, 44/45, 43 x 42 / 39 x 38) are right, not just roughly so.
TEST(FairnessReportTest, StatisticsOfAPerfectGeneratorAreCalibrated) {
  constexpr int kSamples = 400;
  // One entry for each result of AllTests, in its order; a test added there needs these sizes
  // raised.
  std::vector<double> ratio(11, 0.0);
  std::vector<int> below(11, 0);
  std::vector<int> dfs(11, 1);
  std::vector<const char*> names;
  for (int s = 0; s < kSamples; ++s) {
    FairnessReport r;
    SoftwareDraws(r, 1000u + static_cast<unsigned>(s), 400);
    const auto all = AllTests(r);
    names.clear();
    for (size_t i = 0; i < all.size(); ++i) {
      names.push_back(all[i].first);
      dfs[i] = all[i].second.df;
      ratio[i] += all[i].second.chi2 / all[i].second.df / kSamples;
      below[i] += all[i].second.p < 0.05;
    }
  }
  // For the main numbers (44 degrees of freedom) the tolerance is about 0.043, while a missing
  // 44/39 would pull the mean down to 0.886. For the positions (264) it is about 0.017, just fine
  // enough to notice a missing 44/45, which would give 1.023.
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    // Four standard errors of the mean of chi-square over df.
    EXPECT_NEAR(ratio[i], 1.0, 4.0 * std::sqrt(2.0 / dfs[i] / kSamples));
    // Of 400 samples 20 are expected below 0.05, with a standard deviation of about 4.4; the
    // bounds leave room for chance on both sides.
    EXPECT_GE(below[i], 8);
    EXPECT_LE(below[i], 36);
  }
}

TEST(FairnessReportTest, EachTestSeesItsOwnKindOfBias) {
  struct Case {
    const char* name;
    Bend bend;
    // The names must match those of AllTests letter for letter, for a name that matches nothing
    // checks nothing. A test in neither list is left open, such as "main numbers" in the second
    // case, where ball 2 also comes more often.
    std::vector<const char*> failing;  // the tests that must see it (p < 1e-6)
    std::vector<const char*> passing;  // the tests that must not (p > 0.001)
  };
  const std::vector<Case> cases = {
      {"ball 45 is rarely first: moved back behind the second ball",
       [](std::array<int, 7>& s, std::mt19937& g) {
         // Swapping two main positions leaves the set of six and the bonus as they were, so only
         // tests that look at the order can notice.
         if (s[0] == 45 && g() % 2) std::swap(s[0], s[1]);
       },
       {"ball 1", "positions alike"},
       {"main numbers", "pairs", "consecutive overlap", "bonus"}},
      {"ball 2 follows ball 1 into the main numbers",
       [](std::array<int, 7>& s, std::mt19937& g) {
         // The end of the main numbers: both searches stop before the bonus.
         const auto main = s.begin() + 6;
         const auto one = std::find(s.begin(), main, 1);
         // Of the draws with ball 1 but not ball 2 among the main numbers, one in four is changed.
         if (one == main || std::find(s.begin(), main, 2) != main || g() % 4) return;
         const size_t other = one == s.begin() ? 1 : 0;  // a main position that is not ball 1's
         // When ball 2 is already the bonus, overwriting would put it in the draw twice, so the
         // two balls change places: 7, 1, ... with bonus 2 becomes 2, 1, ... with bonus 7.
         if (s[6] == 2)
           std::swap(s[other], s[6]);
         else
           s[other] = 2;
       },
       {"pairs"},
       {"consecutive overlap"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FairnessReport r;
    SoftwareDraws(r, 77u, 30000, c.bend);
    for (const auto& [name, test] : AllTests(r)) {
      for (const char* f : c.failing)
        if (std::string(f) == name) {
          EXPECT_LT(test.p, 1e-6) << name;
        }
      for (const char* p : c.passing)
        if (std::string(p) == name) {
          EXPECT_GT(test.p, 0.001) << name;
        }
    }
  }
}

TEST(FairnessReportTest, RepeatingTheLastDrawShowsInTheOverlapOnly) {
  // All zeros until the first draw is over; the bend takes a zero to mean that there is no draw
  // before.
  std::array<int, 6> last{};
  FairnessReport r;
  SoftwareDraws(r, 5u, 20000, [&last](std::array<int, 7>& s, std::mt19937& g) {
    // One draw in five keeps a number of the draw before (when it can).
    if (last[0] && g() % 5 == 0 && std::find(s.begin(), s.end(), last[0]) == s.end())
      s[0] = last[0];
    // Stored after the change, so the next draw is compared with what the report was given, not
    // with what the generator picked.
    std::copy(s.begin(), s.begin() + 6, last.begin());
  });
  EXPECT_LT(r.ConsecutiveOverlap().p, 1e-6);
  EXPECT_GT(r.MainNumbers().p, 0.001);
}

TEST(FairnessReportTest, MergedRunsGiveTheFiguresOfOneReportWithoutJoiningTheRuns) {
  FairnessReport a, b, whole;
  SoftwareDraws(a, 11u, 300);
  SoftwareDraws(b, 12u, 200);
  b.AddFault();
  SoftwareDraws(whole, 11u, 300);
  // Without this the last draw of seed 11 and the first of seed 12 would count as consecutive, and
  // the overlap would differ from that of the merged report.
  whole.StartRun();
  SoftwareDraws(whole, 12u, 200);
  FairnessReport merged;
  merged.Merge(a);
  merged.Merge(b);
  EXPECT_EQ(merged.draws(), 500);
  EXPECT_EQ(merged.faults(), 1);
  const auto m = AllTests(merged), w = AllTests(whole);
  for (size_t i = 0; i < m.size(); ++i)
    EXPECT_DOUBLE_EQ(m[i].second.chi2, w[i].second.chi2) << m[i].first;
  // 299 + 199 consecutive pairs: none across the boundary of the runs.
  const auto& o = merged.overlapCounts();
  EXPECT_EQ(std::accumulate(o.begin(), o.end(), 0), 498);
}

TEST(FairnessReportTest, TheJsonReadsBackToTheSameReport) {
  FairnessReport r;
  SoftwareDraws(r, 3u, 50);
  r.StartRun();
  SoftwareDraws(r, 4u, 30);
  // Its 12.5 s is the shortest duration here, so quantile 0 further down shows that the draw
  // outside the valid ones came back too.
  r.Add(Draw({1, 1, 2, 3, 4, 5}, 12.5));  // not a set: kept for the durations only
  r.AddFault();
  r.AddFault();
  ReportRun run;
  run.wallSeconds = 10.0;
  run.gameSeconds = 1500.25;
  // The seeds are a negative one and the largest a signed 32-bit integer holds; the draws add up
  // to the report's 81.
  run.jobs = std::vector<AuditJobEntry>{{-7, 50, 4.5}, {2147483647, 31, 5.0}};
  run.shard = AuditShard{2, 3, -7, 243};
  ReportRun read;
  std::string error;
  const auto back = FairnessReport::FromJson(r.ToJson(run), read, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->draws(), 81);
  EXPECT_EQ(back->validDraws(), 80);
  EXPECT_EQ(back->faults(), 2);
  EXPECT_DOUBLE_EQ(read.wallSeconds, 10.0);
  EXPECT_DOUBLE_EQ(read.gameSeconds, 1500.25);
  ASSERT_TRUE(read.jobs && read.jobs->size() == 2);
  EXPECT_EQ((*read.jobs)[0].seed, -7);
  EXPECT_EQ((*read.jobs)[1].seed, 2147483647);
  EXPECT_EQ((*read.jobs)[1].draws, 31);
  EXPECT_DOUBLE_EQ((*read.jobs)[0].wallSeconds, 4.5);
  EXPECT_EQ(read.shard, run.shard);
  for (int i = 0; i < back->draws(); ++i) {
    EXPECT_EQ(back->draw(i).mainNumbers, r.draw(i).mainNumbers) << i;
    EXPECT_EQ(back->draw(i).bonus, r.draw(i).bonus) << i;
    EXPECT_DOUBLE_EQ(back->draw(i).gameSeconds, r.draw(i).gameSeconds) << i;
  }
  // Equal only if the start of the second run survives: joined runs would gain the pair of draws
  // 50 and 51.
  EXPECT_EQ(back->overlapCounts(), r.overlapCounts());
  EXPECT_DOUBLE_EQ(back->DurationQuantile(0.0), 12.5);
  const auto x = AllTests(r), y = AllTests(*back);
  for (size_t i = 0; i < x.size(); ++i)
    EXPECT_NEAR(x[i].second.chi2, y[i].second.chi2, 1e-6) << x[i].first;
}

TEST(FairnessReportTest, BrokenJsonIsRefusedWithAReason) {
  // The lengths in "runs" must add up to the number of draws, and a draw is six numbers, the bonus
  // and its seconds. This text has to pass first, or the refusals below would prove nothing.
  const std::string good =
      R"({"faults": 0, "wall_s": 1, "game_s": 2, "runs": [1], "draw_list": [[1,2,3,4,5,6,7,30.5]]})";
  double wall = 0, game = 0;
  std::string error;
  ASSERT_TRUE(FairnessReport::FromJson(good, wall, game, error)) << error;
  // Among the flaws are a run length that does not match the draws, fractions where whole numbers
  // belong, a number too large for a double, a seed beyond 32 bits, a shard index equal to its
  // count, and brackets nested deep without an end.
  const char* const bad[] = {
      "",
      "[]",
      R"({"faults": 0, "wall_s": 1, "game_s": 2, "runs": [2], "draw_list": [[1,2,3,4,5,6,7,30.5]]})",
      R"({"faults": 0, "wall_s": 1, "game_s": 2, "runs": [1], "draw_list": [[1,2,3,4,5,6,7]]})",
      R"({"faults": 0, "wall_s": 1, "game_s": 2, "runs": [1], "draw_list": [[1,2,3,4,5,6.5,7,30]]})",
      R"({"faults": 0, "wall_s": 1, "runs": [1], "draw_list": [[1,2,3,4,5,6,7,30.5]]})",
      R"({"faults": 0, "wall_s": 1, "game_s": 2, "runs": [-1], "draw_list": []})",
      R"({"faults": 0, "wall_s": 1, "game_s": 2, "runs": [1], "draw_list": [[1,2,3,4,5,6,7,30.5]])",
      R"({"faults": 0, "wall_s": 1, "game_s": 2, "runs": [0], "draw_list": []} trailing)",
      R"({"faults": 0 "wall_s": 1})",
      R"({"a": "unterminated)",
      R"({"faults": 1e999, "wall_s": 1, "game_s": 2, "runs": [], "draw_list": []})",
      R"({"faults": 0.5, "wall_s": 1, "game_s": 2, "runs": [], "draw_list": []})",
      R"({"faults": 0, "wall_s": 1, "game_s": 2, "runs": [1], "draw_list": [[1,2,3,4,5,6,7,"30"]]})",
      R"({"faults": 0, "wall_s": 1, "game_s": 2, "runs": [], "draw_list": [], "jobs": {}})",
      R"({"faults": 0, "wall_s": 1, "game_s": 2, "runs": [], "draw_list": [], "jobs": [{"seed": 1, "draws": 2}]})",
      R"({"faults": 0, "wall_s": 1, "game_s": 2, "runs": [], "draw_list": [], "jobs": [{"seed": 3000000000, "draws": 2, "wall_s": 1}]})",
      R"({"faults": 0, "wall_s": 1, "game_s": 2, "runs": [], "draw_list": [], "shard": {"index": 3, "count": 3, "seed": 1, "draws": 9}})",
      R"({"faults": 0, "wall_s": 1, "game_s": 2, "runs": [], "draw_list": [], "shard": {"index": 0, "count": 0, "seed": 1, "draws": 9}})",
      R"({"faults": 0, "wall_s": 1, "game_s": 2, "runs": [], "draw_list": [], "shard": {"index": 0, "count": 2, "seed": 1}})",
      R"({"faults": 0, "wall_s": 1, "game_s": 2, "runs": [], "draw_list": [], "shard": [0, 2, 1, 9]})",
      "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
  };
  for (const char* text : bad) {
    // Emptied each time, so that the reason for an earlier text cannot pass for this one's.
    error.clear();
    EXPECT_FALSE(FairnessReport::FromJson(text, wall, game, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(FairnessReportTest, DurationsAreNearestRankAndTheJsonCarriesTheRunsSpeed) {
  FairnessReport r;
  // Added longest first, so the quantiles must sort. Nearest rank takes the value at rank ceil(q *
  // 20): 10 for the median, where interpolation would give 10.5, and 19 for 0.95.
  for (int s = 20; s >= 1; --s) r.Add(Draw({1, 2, 3, 4, 5, 6}, s));
  EXPECT_DOUBLE_EQ(r.DurationQuantile(0.5), 10.0);
  EXPECT_DOUBLE_EQ(r.DurationQuantile(0.95), 19.0);
  EXPECT_DOUBLE_EQ(r.DurationQuantile(1.0), 20.0);
  r.AddFault();
  const auto json = nlohmann::json::parse(r.ToJson(10.0, 1500.0));
  EXPECT_EQ(json["draws"], 20);
  EXPECT_EQ(json["faults"], 1);
  EXPECT_EQ(json["duration_game_s"]["median"], 10.0);
  EXPECT_EQ(json["wall_s"], 10.0);
  EXPECT_EQ(json["game_s"], 1500.0);
  EXPECT_EQ(json["game_s_per_wall_s"], 150.0);
  for (const char* part : {"positions_alike", "pairs", "consecutive_overlap"})
    EXPECT_TRUE(json[part].contains("p_value")) << part;
  // A report written without jobs or a shard leaves the keys out altogether.
  EXPECT_FALSE(json.contains("jobs"));
  EXPECT_FALSE(json.contains("shard"));
}

}  // namespace
}  // namespace brim
