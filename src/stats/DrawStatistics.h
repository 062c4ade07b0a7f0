// The figures of the past draws, computed in one place for the statistics screen, the
// saved sets' history and `brimvale --stats`: how often each number 1..45 was drawn over a
// window of the newest rounds, when each was last seen, which have been absent longest,
// and how the sums of the six main numbers and their odd/even split spread against what
// chance gives. The chances are exact counts over all C(45, 6) sets of six, not a
// simulation.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "state/DrawHistory.h"
#include "ticket/TicketPayload.h"

namespace brim {

inline constexpr int kBallCount = 45;
inline constexpr int kMainNumbers = 6;

// The windows the statistics screen offers, in its order: every round, then the newest
// 10, 50 and 100.
inline constexpr std::array<int32_t, 4> kStatisticsWindows{0, 10, 50, 100};

struct NumberFigures {
  int32_t number = 0;
  int32_t count = 0;       // draws of the window with the number among the six main numbers
  int32_t bonusCount = 0;  // draws of the window with the number as the bonus
  // The newest round of all with the number among the main six; 0 when it never was.
  int32_t lastRound = 0;
  // Rounds drawn since lastRound (0: drawn in the newest round); for a number never drawn,
  // every round known.
  int32_t roundsSince = 0;
};

// Draws whose six main numbers sum to [low, high].
struct SumBin {
  int32_t low = 0;
  int32_t high = 0;
  int32_t draws = 0;
  double chance = 0;  // the share of all sets of six with such a sum
};

// Draws with `odd` odd main numbers (and 6 - odd even ones).
struct OddEvenCell {
  int32_t odd = 0;
  int32_t draws = 0;
  double chance = 0;
};

struct DrawStatistics {
  int32_t windowAsked = 0;  // the newest rounds asked for; 0: every round
  int32_t draws = 0;        // rounds in the window (fewer than asked when fewer are known)
  int32_t firstRound = 0;   // the window's oldest and newest rounds (0 when none is known)
  int32_t lastRound = 0;
  int32_t roundsKnown = 0;                          // every round known, whatever the window
  std::array<NumberFigures, kBallCount> numbers{};  // entry i is number i + 1
  // Every number, the longest absent first (ties by number); over all rounds known.
  std::array<int32_t, kBallCount> longestAbsent{};
  std::vector<SumBin> sums;
  std::array<OddEvenCell, kMainNumbers + 1> oddEven{};
  double meanSum = 0;  // over the window; 0 without draws

  // The draws a number would have in the window by chance: draws × 6/45.
  double ExpectedCount() const { return draws * static_cast<double>(kMainNumbers) / kBallCount; }
  const NumberFigures& Of(int32_t number) const {
    return numbers.at(static_cast<size_t>(number - 1));
  }
};

// The figures of the newest `window` rounds of `rounds` (0: all of them), which are in
// round order as DrawHistory keeps them. Numbers outside 1..45 are not counted.
DrawStatistics ComputeStatistics(const std::vector<PastDraw>& rounds, int32_t window);

// The exact chances. SumChance()[s] is the share of the C(45, 6) sets of six distinct
// numbers of 1..45 whose sum is s (0..255); OddChance()[k] the share with k odd numbers.
const std::array<double, 256>& SumChance();
const std::array<double, kMainNumbers + 1>& OddChance();
// The bins of the sum distribution, low ends: 21–80, 81–100, …, 181–200, 201–255.
const std::vector<std::pair<int32_t, int32_t>>& SumBins();

// How a set of six numbers would have fared in every past round, by the ticket's rank rule.
struct SetHistory {
  int32_t rounds = 0;              // rounds compared
  std::array<int32_t, 5> ranks{};  // entry r: the rounds it would have won rank r + 1
  int32_t lastWinRound = 0;        // the newest round it would have won anything; 0: none
  TicketRank lastWinRank = TicketRank::None;
  int32_t wins() const { return ranks[0] + ranks[1] + ranks[2] + ranks[3] + ranks[4]; }
};
SetHistory HistoryOf(const std::array<int32_t, 6>& set, const std::vector<PastDraw>& rounds);

// The figures as `brimvale --stats` prints them: the window, one line per number
// ("N: count C, last seen round R"), the longest absent, then the sums and the odd/even
// table, each line ending in a newline.
std::string StatisticsText(const DrawStatistics& stats);

}  // namespace brim
