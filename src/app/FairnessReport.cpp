/*
 * Collects draws into running counts, derives chi-square tests from them on request and writes
 * everything as JSON. Add updates the counts draw by draw, and StartRun marks where a new run
 * begins. Merge replays another report's draws through these two, so the merged counts come out as
 * if one report had seen all the draws. The tests change nothing: each forms a statistic from the
 * counts and gets its p-value through ChiSquareSurvival. WriteJson calls them all, then streams
 * the draw list that makes a later merge possible.
 */
#include "app/FairnessReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "platform/Log.h"

namespace brim {

namespace {
constexpr int kBalls = FairnessReport::kBalls;
constexpr int kMain = 6;

// Regularised upper incomplete gamma Q(a, x), by series below a + 1 and a continued
// fraction above it.
double GammaQ(double a, double x) {
  if (x <= 0.0) return 1.0;
  // Kept as a logarithm because the gamma function itself overflows a double above about 171, and
  // the pair test with 945 degrees of freedom needs it at 472.5.
  const double lnPrefix = -x + a * std::log(x) - std::lgamma(a);
  if (x < a + 1.0) {
    double term = 1.0 / a, sum = term;
    for (int n = 1; n < 100000; ++n) {
      // With x below a + 1 the ratio x / (a + n) is under 1 from the first step, so the terms
      // shrink steadily.
      term *= x / (a + n);
      sum += term;
      if (std::fabs(term) < std::fabs(sum) * 1e-15) break;
    }
    // The series gives the lower part P, and Q is 1 - P; max removes a tiny negative left by
    // rounding.
    return std::max(0.0, 1.0 - sum * std::exp(lnPrefix));
  }
  // Stands in for a denominator that comes out as zero, so the continued fraction (Lentz's method)
  // never divides by it.
  const double tiny = 1e-300;
  double b = x + 1.0 - a, c = 1.0 / tiny, d = 1.0 / b, h = d;
  for (int i = 1; i < 100000; ++i) {
    const double an = -i * (i - a);
    b += 2.0;
    d = an * d + b;
    if (std::fabs(d) < tiny) d = tiny;
    c = b + an / c;
    if (std::fabs(c) < tiny) c = tiny;
    d = 1.0 / d;
    const double delta = d * c;
    h *= delta;
    if (std::fabs(delta - 1.0) < 1e-15) break;
  }
  return std::exp(lnPrefix) * h;
}

// Computed through logarithms of factorials, so results are close to whole numbers but not exact.
// A k outside 0..n gives 0.
double Choose(int n, int k) {
  if (k < 0 || k > n) return 0.0;
  return std::exp(std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0));
}

ChiSquareTest Test(double chi2, int df) {
  ChiSquareTest t;
  t.chi2 = chi2;
  t.df = df;
  // No degrees of freedom means nothing can be tested, which is reported as p = 1.
  t.p = df > 0 ? ChiSquareSurvival(chi2, df) : 1.0;
  return t;
}

// Pearson's statistic of counts against equal frequencies.
double Pearson(const std::array<int, kBalls>& counts, double total) {
  if (total <= 0) return 0.0;
  const double expected = total / kBalls;
  double chi2 = 0.0;
  for (int c : counts) chi2 += (c - expected) * (c - expected) / expected;
  return chi2;
}

// True for seven distinct balls in 1..45. The range test comes before the lookup so that seen is
// not indexed out of bounds.
bool ValidSet(const DrawRecord& d) {
  std::array<bool, kBalls + 1> seen{};
  auto take = [&seen](int n) {
    if (n < 1 || n > kBalls || seen[static_cast<size_t>(n)]) return false;
    seen[static_cast<size_t>(n)] = true;
    return true;
  };
  for (int n : d.mainNumbers)
    if (!take(n)) return false;
  return take(d.bonus);
}

// Counts equal pairs, which is the number of shared balls only when each set has no duplicates;
// Add passes valid draws only, so the result fits the indexes 0..6 of overlap_.
int Shared(const std::array<int, kMain>& a, const std::array<int, kMain>& b) {
  int k = 0;
  for (int x : a)
    for (int y : b) k += x == y;
  return k;
}

}  // namespace

// Chi-square with k degrees of freedom is a gamma distribution with both arguments halved: x = 2,
// k = 2 gives Q(1, 1) = 0.368.
double ChiSquareSurvival(double x, int k) { return GammaQ(k / 2.0, x / 2.0); }

// Picks k of the six earlier numbers and the rest from the other 39. For k = 0 that is 3262623 /
// 8145060, about 0.40.
double OverlapProbability(int k) {
  return Choose(kMain, k) * Choose(kBalls - kMain, kMain - k) / Choose(kBalls, kMain);
}

// Forgetting the previous draw keeps the overlap count from pairing draws across two runs. A run
// that is still empty is reused, so calling this twice adds no second entry.
void FairnessReport::StartRun() {
  previous_.reset();
  if (runLengths_.empty() || runLengths_.back() > 0) runLengths_.push_back(0);
}

void FairnessReport::Add(const DrawRecord& draw) {
  if (runLengths_.empty()) runLengths_.push_back(0);
  // Invalid draws count towards the run length too, because Merge uses the lengths to walk the
  // full draw list.
  ++runLengths_.back();
  StoredDraw stored;
  // 0 is not a ball, so a draw with a number that does not fit a byte is still invalid when it is
  // read back and added again.
  auto keep = [](int n) { return static_cast<std::uint8_t>(n >= 0 && n <= 255 ? n : 0); };
  for (size_t i = 0; i < kMain; ++i) stored.numbers[i] = keep(draw.mainNumbers[i]);
  stored.numbers[kMain] = keep(draw.bonus);
  const double millis = std::round(draw.gameSeconds * 1000.0);
  // Limited to 4000000000 to fit 32 bits; negative and NaN durations fail the first comparison and
  // become 0.
  stored.gameMillis =
      millis > 0.0 ? (millis < 4e9 ? static_cast<std::uint32_t>(millis) : 4000000000u) : 0u;
  draws_.push_back(stored);
  if (!ValidSet(draw)) {
    Log::Warning("fairness report: draw " + std::to_string(draws_.size()) +
                 " is not seven distinct numbers 1-45; left out of the statistics");
    // The draws on either side of an invalid one are not consecutive, so they must not be
    // compared.
    previous_.reset();
    return;
  }
  ++valid_;
  for (int i = 0; i < kMain; ++i) {
    const auto n = static_cast<size_t>(draw.mainNumbers[static_cast<size_t>(i)] - 1);
    ++counts_[n];
    ++positions_[static_cast<size_t>(i)][n];
  }
  // The bonus enters only the position table, so counts_ sums to exactly six per valid draw, as
  // MainNumbers and Pairs assume.
  ++positions_[kMain][static_cast<size_t>(draw.bonus - 1)];
  for (size_t i = 0; i < kMain; ++i)
    for (size_t j = i + 1; j < kMain; ++j) {
      // The smaller number is the row: 17 and 5 go to together_[4][16]. Pairs reads only this
      // upper half.
      const auto a = static_cast<size_t>(std::min(draw.mainNumbers[i], draw.mainNumbers[j]) - 1);
      const auto b = static_cast<size_t>(std::max(draw.mainNumbers[i], draw.mainNumbers[j]) - 1);
      ++together_[a][b];
    }
  if (previous_) ++overlap_[static_cast<size_t>(Shared(*previous_, draw.mainNumbers))];
  previous_ = draw.mainNumbers;
}

// The other report must be a different object, since StartRun can grow the list of run lengths
// while the loop walks it. The bound on at ends the copy if the lengths promise more draws than
// there are.
void FairnessReport::Merge(const FairnessReport& other) {
  size_t at = 0;
  for (int length : other.runLengths_) {
    StartRun();
    for (int i = 0; i < length && at < other.draws_.size(); ++i)
      Add(other.draw(static_cast<int>(at++)));
  }
  faults_ += other.faults_;
}

DrawRecord FairnessReport::draw(int i) const {
  DrawRecord d;
  if (i < 0 || static_cast<size_t>(i) >= draws_.size()) return d;
  const StoredDraw& s = draws_[static_cast<size_t>(i)];
  for (size_t k = 0; k < kMain; ++k) d.mainNumbers[k] = s.numbers[k];
  d.bonus = s.numbers[kMain];
  d.gameSeconds = s.gameMillis / 1000.0;
  return d;
}

const std::array<int, kBalls>& FairnessReport::positionCounts(int position) const {
  return positions_[static_cast<size_t>(std::clamp(position, 0, kPositions - 1))];
}

ChiSquareTest FairnessReport::MainNumbers() const {
  if (!valid_) return {};
  // With 600 valid draws the total is 3600 and each ball is expected 80 times.
  return Test(Pearson(counts_, double{kMain} * valid_) * (kBalls - 1.0) / (kBalls - kMain),
              kBalls - 1);
}

ChiSquareTest FairnessReport::Position(int position) const {
  if (!valid_) return {};
  // A position holds one ball per draw, so no correction for drawing without replacement applies.
  return Test(Pearson(positionCounts(position), valid_), kBalls - 1);
}

ChiSquareTest FairnessReport::PositionsAlike() const {
  if (!valid_) return {};
  double chi2 = 0.0;
  int columns = 0;
  for (size_t n = 0; n < kBalls; ++n) {
    int column = 0;
    for (const auto& p : positions_) column += p[n];
    // A ball that never came out has an expected count of 0 and would divide by zero. It also
    // gives no degrees of freedom; with all 45 seen there are 6 * 44 = 264.
    if (column == 0) continue;
    ++columns;
    const double expected = column / double{kPositions};  // every row holds valid_ draws
    for (const auto& p : positions_) chi2 += (p[n] - expected) * (p[n] - expected) / expected;
  }
  return Test(chi2 * (kBalls - 1.0) / kBalls, (kPositions - 1) * (columns - 1));
}

ChiSquareTest FairnessReport::Pairs() const {
  if (!valid_) return {};
  const auto& together = together_;
  // Expected pair counts e(i, j) = w(i) w(j), fitted so that every number pairs with
  // the others as often as it was drawn times five: sum over j of e(i, j) = 5 c(i).
  std::array<double, kBalls> w{};
  double total = 0.0;
  int present = 0;
  for (size_t i = 0; i < kBalls; ++i) {
    total += counts_[i];
    present += counts_[i] > 0;
  }
  // Starting guess: w(i) w(j) = 5 c(i) c(j) / total, which meets the margin only if i is also
  // paired with itself. The sweeps correct for that missing pair.
  for (size_t i = 0; i < kBalls; ++i) w[i] = counts_[i] * std::sqrt((kMain - 1.0) / total);
  // Each sweep moves w(i) half way (geometrically) to the value that meets its own
  // margin; the undamped step only swaps between two values.
  for (int sweep = 0; sweep < 1000; ++sweep) {
    double sum = 0.0;
    for (double x : w) sum += x;
    std::array<double, kBalls> next = w;
    double change = 0.0;
    for (size_t i = 0; i < kBalls; ++i) {
      // The weight of an undrawn number stays 0, which drops its pairs from the sum below.
      if (counts_[i] == 0) continue;
      next[i] = std::sqrt(w[i] * (kMain - 1.0) * counts_[i] / (sum - w[i]));
      change = std::max(change, std::fabs(next[i] - w[i]) / next[i]);
    }
    // Replaced only after the whole sweep, so each number is updated from the same weights and the
    // same sum.
    w = next;
    if (change < 1e-13) break;
  }
  double chi2 = 0.0;
  int cells = 0;
  for (size_t i = 0; i < kBalls; ++i)
    for (size_t j = i + 1; j < kBalls; ++j) {
      const double expected = w[i] * w[j];
      if (!(expected > 0.0)) continue;
      ++cells;
      chi2 += (together[i][j] - expected) * (together[i][j] - expected) / expected;
    }
  const double scale =
      (kBalls - 2.0) * (kBalls - 3.0) / ((kBalls - kMain) * (kBalls - kMain - 1.0));
  // Each fitted weight costs one degree of freedom: 990 cells less 45 numbers leaves 945 when all
  // have been drawn.
  return Test(chi2 * scale, cells - present);
}

ChiSquareTest FairnessReport::ConsecutiveOverlap() const {
  double pairs = 0.0;
  for (int c : overlap_) pairs += c;
  if (pairs <= 0) return {};
  // Cells 0..top-1 alone, the rest pooled into the top cell, which needs an expected
  // count of at least 5.
  int top = kMain;
  // With 100 pairs, three or more shared numbers are expected only 2.4 times, so two is pooled in
  // as well (17.5): top is 2 and the cells are 0, 1 and 2 or more. Below nine pairs top reaches 0
  // and the test gives p = 1.
  double tail = pairs * OverlapProbability(kMain);
  while (top > 0 && tail < 5.0) tail += pairs * OverlapProbability(--top);
  double chi2 = 0.0;
  for (int k = 0; k <= top; ++k) {
    double observed = 0.0, expected = 0.0;
    for (int j = k; j <= (k == top ? kMain : k); ++j) {
      observed += overlap_[static_cast<size_t>(j)];
      expected += pairs * OverlapProbability(j);
    }
    chi2 += (observed - expected) * (observed - expected) / expected;
  }
  return Test(chi2, top);
}

double FairnessReport::DurationQuantile(double q) const {
  if (draws_.empty()) return 0.0;
  std::vector<std::uint32_t> d;
  d.reserve(draws_.size());
  for (const auto& r : draws_) d.push_back(r.gameMillis);
  std::sort(d.begin(), d.end());
  const size_t rank =
      static_cast<size_t>(std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(d.size())));
  return d[rank == 0 ? 0 : rank - 1] / 1000.0;
}

std::string FairnessReport::ToJson(const ReportRun& run) const {
  std::ostringstream out;
  WriteJson(out, run);
  return out.str();
}

void FairnessReport::WriteJson(std::ostream& out, const ReportRun& run) const {
  using Json = nlohmann::ordered_json;
  auto test = [](const ChiSquareTest& t) {
    return Json{{"chi2", t.chi2}, {"df", t.df}, {"p_value", t.p}};
  };
  const ChiSquareTest main = MainNumbers();
  Json doc;
  doc["draws"] = draws();
  doc["valid_draws"] = valid_;
  doc["counts"] = counts_;
  doc["chi2"] = main.chi2;
  doc["p_value"] = main.p;
  doc["first_ball_counts"] = positions_[0];
  doc["first_ball_p_value"] = Position(0).p;
  Json positions = Json::array();
  for (int i = 0; i < kPositions; ++i) {
    Json position{{"position", i + 1}, {"counts", positions_[static_cast<size_t>(i)]}};
    // Adds chi2, df and p_value beside the position's counts in the same object.
    position.update(test(Position(i)));
    positions.push_back(std::move(position));
  }
  doc["positions"] = std::move(positions);
  doc["positions_alike"] = test(PositionsAlike());
  doc["pairs"] = test(Pairs());
  Json overlap{{"counts", overlap_}};
  overlap.update(test(ConsecutiveOverlap()));
  doc["consecutive_overlap"] = std::move(overlap);
  doc["duration_game_s"] = {{"median", DurationQuantile(0.5)},
                            {"p95", DurationQuantile(0.95)},
                            {"max", DurationQuantile(1.0)}};
  doc["faults"] = faults_;
  doc["wall_s"] = run.wallSeconds;
  doc["game_s"] = run.gameSeconds;
  doc["game_s_per_wall_s"] = run.wallSeconds > 0 ? run.gameSeconds / run.wallSeconds : 0.0;
  if (run.jobs) {
    Json jobs = Json::array();
    for (const AuditJobEntry& j : *run.jobs)
      jobs.push_back({{"seed", j.seed}, {"draws", j.draws}, {"wall_s", j.wallSeconds}});
    doc["jobs"] = std::move(jobs);
  }
  if (run.shard)
    doc["shard"] = {{"index", run.shard->index},
                    {"count", run.shard->count},
                    {"seed", run.shard->seed},
                    {"draws", run.shard->draws}};
  // Every draw, so that reports can be merged: the runs' lengths, then per draw the six
  // main numbers, the bonus and the duration, one line each.
  doc["runs"] = runLengths_;
  std::string head = doc.dump();
  // Members added to doc after the dump would be lost, so all of them must be set before it.
  head.pop_back();  // the closing brace: the draw list follows
  out << head << ",\n\"draw_list\":[";
  for (size_t i = 0; i < draws_.size(); ++i) {
    const StoredDraw& d = draws_[i];
    Json row = Json::array();
    for (std::uint8_t n : d.numbers) row.push_back(int{n});
    row.push_back(d.gameMillis / 1000.0);
    // The separator goes before each row but the first, so no comma trails and a report without
    // draws still closes as a valid empty list.
    out << (i ? ",\n" : "\n") << row.dump();
  }
  out << "]}\n";
}

}  // namespace brim
