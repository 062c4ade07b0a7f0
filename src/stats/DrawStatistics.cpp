/*
 * Counts how the past draws fell and sets the counts beside exact chances. ComputeStatistics picks
 * the window, walks all rounds once for the per-number figures, then walks only the window for the
 * sums and the odd/even split. The chance tables and bins are function-local statics, built on
 * first use and shared afterwards. HistoryOf is separate: it ranks one set against each round
 * given. StatisticsText only formats a finished DrawStatistics.
 */
#include "stats/DrawStatistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace brim {

namespace {

constexpr size_t kSix = kMainNumbers;

bool IsBall(int32_t n) { return n >= 1 && n <= kBallCount; }

std::string Percent(double share) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f %%", share * 100.0);
  return text;
}

std::string Draws(int32_t n) { return std::to_string(n) + (n == 1 ? " draw" : " draws"); }

}  // namespace

const std::array<double, 256>& SumChance() {
  // Index 255 is the largest possible sum, 40+41+42+43+44+45, so 256 entries hold every set of
  // six.
  static const std::array<double, 256> chance = [] {
    // ways[k][s]: the sets of k distinct numbers among those seen so far that sum to s.
    std::array<std::array<uint64_t, 256>, kMainNumbers + 1> ways{};
    ways[0][0] = 1;
    // Each number n extends the sets of k-1 numbers to sets of k. k must run downwards: row k-1
    // then still lacks n, so no set uses a number twice. After n = 3, ways[2] holds one set each
    // for the sums 3, 4 and 5: {1,2}, {1,3} and {2,3}.
    for (int n = 1; n <= kBallCount; ++n)
      for (int k = kMainNumbers; k >= 1; --k)
        for (int s = 255; s >= n; --s) ways[k][s] += ways[k - 1][s - n];
    // The row for six numbers adds up to C(45, 6) = 8145060, so the shares add up to 1 apart from
    // rounding.
    const uint64_t all =
        std::accumulate(ways[kMainNumbers].begin(), ways[kMainNumbers].end(), uint64_t{0});
    std::array<double, 256> out{};
    for (size_t s = 0; s < out.size(); ++s)
      out[s] = static_cast<double>(ways[kMainNumbers][s]) / static_cast<double>(all);
    return out;
  }();
  return chance;
}

const std::array<double, kMainNumbers + 1>& OddChance() {
  static const std::array<double, kMainNumbers + 1> chance = [] {
    const auto choose = [](int n, int k) {
      double c = 1;
      // Multiplying before dividing keeps c a whole number after each step: choose(5, 2) goes 1,
      // 4, 10.
      for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
      return c;
    };
    // The share with k odd numbers is C(23, k) × C(22, 6-k) / C(45, 6). For k = 3 that is 1771 ×
    // 1540 / 8145060, about 33.5 %.
    const int odd = (kBallCount + 1) / 2;  // 23 odd numbers, 22 even
    std::array<double, kMainNumbers + 1> out{};
    for (int k = 0; k <= kMainNumbers; ++k)
      out[static_cast<size_t>(k)] = choose(odd, k) * choose(kBallCount - odd, kMainNumbers - k) /
                                    choose(kBallCount, kMainNumbers);
    return out;
  }();
  return chance;
}

// The bins meet without gaps or overlaps from 21 (1+2+3+4+5+6) to 255, so a sum of six distinct
// balls falls in exactly one. A change of the bounds must keep that.
const std::vector<std::pair<int32_t, int32_t>>& SumBins() {
  // Bins of 20 about the mean sum of 138, the thin tails pooled so each bin holds a few
  // per cent of all sets.
  static const std::vector<std::pair<int32_t, int32_t>> bins{
      {21, 80}, {81, 100}, {101, 120}, {121, 140}, {141, 160}, {161, 180}, {181, 200}, {201, 255}};
  return bins;
}

DrawStatistics ComputeStatistics(const std::vector<PastDraw>& rounds, int32_t window) {
  DrawStatistics stats;
  stats.windowAsked = std::max(0, window);
  stats.roundsKnown = static_cast<int32_t>(rounds.size());
  // A window larger than the history shrinks to what is known. With 1000 rounds and a window of
  // 10, `first` is 990 and the window is entries 990 to 999.
  const size_t taken = stats.windowAsked == 0
                           ? rounds.size()
                           : std::min(rounds.size(), static_cast<size_t>(stats.windowAsked));
  const size_t first = rounds.size() - taken;
  stats.draws = static_cast<int32_t>(taken);
  if (taken > 0) {
    stats.firstRound = rounds[first].round;
    stats.lastRound = rounds.back().round;
  }
  for (int n = 1; n <= kBallCount; ++n) stats.numbers[static_cast<size_t>(n - 1)].number = n;

  // Last seen and the rounds since, over every round; counts over the window.
  std::array<int32_t, kBallCount> lastIndex;
  // -1 makes the subtraction below right for a number never drawn: with 100 rounds it gives 100 -
  // 1 + 1 = 100, while a number in the newest round (index 99) gives 0.
  lastIndex.fill(-1);
  for (size_t i = 0; i < rounds.size(); ++i) {
    const PastDraw& d = rounds[i];
    const bool inWindow = i >= first;
    for (size_t k = 0; k < kSix; ++k) {
      const int32_t n = d.numbers[k];
      if (!IsBall(n)) continue;
      lastIndex[static_cast<size_t>(n - 1)] = static_cast<int32_t>(i);
      stats.numbers[static_cast<size_t>(n - 1)].lastRound = d.round;
      if (inWindow) ++stats.numbers[static_cast<size_t>(n - 1)].count;
    }
    // A bonus ball does not touch lastIndex or lastRound, so a number drawn only as the bonus
    // still counts as absent.
    if (const int32_t bonus = d.numbers[kSix]; inWindow && IsBall(bonus))
      ++stats.numbers[static_cast<size_t>(bonus - 1)].bonusCount;
  }
  for (size_t i = 0; i < stats.numbers.size(); ++i)
    stats.numbers[i].roundsSince = static_cast<int32_t>(rounds.size()) - 1 - lastIndex[i];

  // Starting from 1 to 45 in order, the stable sort leaves numbers with equal absence in rising
  // order.
  std::iota(stats.longestAbsent.begin(), stats.longestAbsent.end(), 1);
  std::stable_sort(
      stats.longestAbsent.begin(), stats.longestAbsent.end(),
      [&stats](int32_t a, int32_t b) { return stats.Of(a).roundsSince > stats.Of(b).roundsSince; });

  for (const auto& [low, high] : SumBins()) {
    SumBin bin{low, high, 0, 0};
    for (int32_t s = low; s <= high; ++s) bin.chance += SumChance()[static_cast<size_t>(s)];
    stats.sums.push_back(bin);
  }
  for (int k = 0; k <= kMainNumbers; ++k)
    stats.oddEven[static_cast<size_t>(k)] = {k, 0, OddChance()[static_cast<size_t>(k)]};
  double sumTotal = 0;
  for (size_t i = first; i < rounds.size(); ++i) {
    int32_t sum = 0;
    int32_t odd = 0;
    for (size_t k = 0; k < kSix; ++k) {
      const int32_t n = rounds[i].numbers[k];
      sum += n;
      odd += n % 2 != 0 ? 1 : 0;
    }
    sumTotal += sum;
    for (SumBin& bin : stats.sums)
      if (sum >= bin.low && sum <= bin.high) ++bin.draws;
    ++stats.oddEven[static_cast<size_t>(std::clamp(odd, 0, kMainNumbers))].draws;
  }
  if (taken > 0) stats.meanSum = sumTotal / static_cast<double>(taken);
  return stats;
}

SetHistory HistoryOf(const std::array<int32_t, 6>& set, const std::vector<PastDraw>& rounds) {
  SetHistory history;
  for (const PastDraw& past : rounds) {
    DrawNumbers draw;
    draw.round = past.round;
    std::copy_n(past.numbers.begin(), kMainNumbers, draw.main.begin());
    draw.bonus = past.numbers[kSix];
    ++history.rounds;
    const TicketRank rank = RankOf(set, draw);
    if (rank == TicketRank::None) continue;
    // Ranks are stored from First on, so First lands in entry 0. None has already been skipped, as
    // it has no entry.
    ++history.ranks[static_cast<size_t>(rank) - static_cast<size_t>(TicketRank::First)];
    // Compares round numbers rather than relying on the order of `rounds`.
    if (draw.round >= history.lastWinRound) {
      history.lastWinRound = draw.round;
      history.lastWinRank = rank;
    }
  }
  return history;
}

std::string StatisticsText(const DrawStatistics& stats) {
  std::string out;
  if (stats.draws == 0) {
    out += "statistics: no draws known\n";
  } else {
    out += "statistics: rounds " + std::to_string(stats.firstRound) + "-" +
           std::to_string(stats.lastRound) + " (" + Draws(stats.draws);
    // Shown only when the window could not be filled: 50 asked with 30 known prints "30 draws; 50
    // asked, 30 known". A window of 0 never gets here.
    if (stats.windowAsked > stats.draws)
      out += "; " + std::to_string(stats.windowAsked) + " asked, " +
             std::to_string(stats.roundsKnown) + " known";
    out += ")\n";
  }
  for (const NumberFigures& n : stats.numbers)
    out += std::to_string(n.number) + ": count " + std::to_string(n.count) + ", last seen round " +
           (n.lastRound ? std::to_string(n.lastRound) : std::string("never")) + "\n";
  out += "longest absent:";
  for (size_t i = 0; i < 6; ++i) {
    const NumberFigures& n = stats.Of(stats.longestAbsent[i]);
    out += (i ? ", " : " ") + std::to_string(n.number) + " (" + std::to_string(n.roundsSince) +
           (n.roundsSince == 1 ? " round)" : " rounds)");
  }
  out += "\n";
  // At least 1, so that without draws the shares print as 0.00 % instead of dividing zero by zero.
  const double draws = std::max(1, stats.draws);
  char mean[32];
  std::snprintf(mean, sizeof mean, "%.1f", stats.meanSum);
  out += std::string("sums of the six numbers (mean ") + mean + ", chance 138.0):\n";
  for (const SumBin& bin : stats.sums)
    out += "sum " + std::to_string(bin.low) + "-" + std::to_string(bin.high) + ": " +
           Draws(bin.draws) + " (" + Percent(bin.draws / draws) + "), chance " +
           Percent(bin.chance) + "\n";
  out += "odd/even of the six numbers:\n";
  for (const OddEvenCell& cell : stats.oddEven)
    out += "odd " + std::to_string(cell.odd) + " even " + std::to_string(kMainNumbers - cell.odd) +
           ": " + Draws(cell.draws) + " (" + Percent(cell.draws / draws) + "), chance " +
           Percent(cell.chance) + "\n";
  return out;
}

}  // namespace brim
