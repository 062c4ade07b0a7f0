/*
 * Checks the `--stats` command and the statistics functions against figures counted here by other
 * means. For the command, Work counts the rows of the draw history and Read turns the printed text
 * back into maps that can be compared entry by entry. The function tests go through every set of
 * six for the chances, and match sets of numbers against made-up rounds and the full history. Bad
 * `--last` values are tried on the parser, and one of them on the built program as well.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "stats/DrawStatistics.h"
#include "support/DrawHistoryFile.h"
#include "support/GameHarness.h"
#include "support/RunGame.h"

namespace brim {
namespace {

using test::RunResult;
using test::RunWith;

// ---- The figures as the test works them out from the draw history file itself ----

struct Expected {
  int draws = 0;
  int first = 0, last = 0;
  // Index 0 stays unused, so a number is its own index.
  std::array<int, 46> count{};     // main numbers in the window
  std::array<int, 46> lastSeen{};  // newest round of all with the number among the six
  std::map<std::pair<int, int>, int> sums;
  // The index is how many of the six are odd, 0 to 6.
  std::array<int, 7> odd{};
};

// Counts the last `window` rows, or all rows when it is 0 or at least the number of rows. The rows
// must ascend by round, because first, last and lastSeen follow from the order in which they are
// visited.
Expected Work(const std::vector<test::HistoryRow>& rows, int window) {
  Expected e;
  // With 120 rows and a window of 50, `from` is 70 and rows 70 to 119 are counted. The size is
  // tested before the subtraction, which would otherwise wrap around in size_t.
  const size_t from =
      window == 0 || static_cast<size_t>(window) >= rows.size() ? 0 : rows.size() - window;
  // The lowest sum is 1+2+3+4+5+6 = 21 and the highest 40+41+42+43+44+45 = 255, so a draw falls in
  // exactly one bin.
  const std::vector<std::pair<int, int>> bins{{21, 80},   {81, 100},  {101, 120}, {121, 140},
                                              {141, 160}, {161, 180}, {181, 200}, {201, 255}};
  // Empty bins get an entry too, since this map is compared as a whole with the one read from the
  // output.
  for (const auto& b : bins) e.sums[b] = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& r = rows[i];
    int sum = 0, odd = 0;
    for (int k = 0; k < 6; ++k) {
      // This runs before the window check, so a number absent from the window still gets its
      // newest round.
      e.lastSeen[r.numbers[k]] = r.round;
      if (i >= from) ++e.count[r.numbers[k]];
      sum += r.numbers[k];
      odd += r.numbers[k] % 2;
    }
    if (i < from) continue;
    ++e.draws;
    // 0 stands for not set yet, so only the first row inside the window is taken.
    if (!e.first) e.first = r.round;
    e.last = r.round;
    ++e.odd[odd];
    for (const auto& b : bins)
      if (sum >= b.first && sum <= b.second) ++e.sums[b];
  }
  return e;
}

// What `--stats` printed, read back by pattern.
struct Printed {
  std::map<int, std::pair<int, int>> numbers;  // number -> count, last seen
  std::map<std::pair<int, int>, int> sums;
  std::map<int, int> odd;
  std::string header;
};

// Sorts each output line by the pattern it matches in full and passes over lines that match none.
// A figure missing from the output leaves its key out of the maps, which the size check, the map
// comparison or at() then brings to light.
Printed Read(const std::string& out) {
  Printed p;
  std::istringstream in(out);
  std::string line;
  // A number never drawn prints "never" in place of a round and does not match this pattern.
  const std::regex number(R"(^(\d+): count (\d+), last seen round (\d+)$)");
  // Both "1 draw" and "2 draws" match; the share and the chance must be there but are not read.
  const std::regex sum(R"(^sum (\d+)-(\d+): (\d+) draws? \(.*\), chance .*$)");
  const std::regex odd(R"(^odd (\d) even (\d): (\d+) draws? \(.*\), chance .*$)");
  std::smatch m;
  while (std::getline(in, line)) {
    if (line.rfind("statistics:", 0) == 0) p.header = line;
    if (std::regex_match(line, m, number))
      p.numbers[std::stoi(m[1])] = {std::stoi(m[2]), std::stoi(m[3])};
    else if (std::regex_match(line, m, sum))
      p.sums[{std::stoi(m[1]), std::stoi(m[2])}] = std::stoi(m[3]);
    else if (std::regex_match(line, m, odd)) {
      // The two halves of the line must agree: 2 odd goes with 4 even.
      EXPECT_EQ(std::stoi(m[1]) + std::stoi(m[2]), 6) << line;
      p.odd[std::stoi(m[1])] = std::stoi(m[3]);
    }
  }
  return p;
}

TEST(StatisticsCommandTest, PrintsTheFiguresOfTheDrawHistoryForEveryWindow) {
  const std::vector<test::HistoryRow> rows = test::ReadDrawHistoryFile();
  // With more than 100 rows, the largest window tried is still shorter than the history.
  ASSERT_GT(rows.size(), 100u);
  test::TempDir data;
  for (int window : {0, 1, 10, 50, 100}) {
    SCOPED_TRACE("window " + std::to_string(window));
    std::vector<std::string> args{"--stats", "--data-dir", data.path()};
    // Window 0 leaves `--last` out, which must give the figures of all rounds.
    if (window) args.insert(args.end(), {"--last", std::to_string(window)});
    const RunResult r = RunWith(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const Expected e = Work(rows, window);
    const Printed p = Read(r.out);
    EXPECT_EQ(p.header, "statistics: rounds " + std::to_string(e.first) + "-" +
                            std::to_string(e.last) + " (" + std::to_string(e.draws) +
                            (e.draws == 1 ? " draw)" : " draws)"));
    // A wrong count stops the test here, before at() is asked for each number and throws on a
    // missing key.
    ASSERT_EQ(p.numbers.size(), 45u) << r.out;
    for (int n = 1; n <= 45; ++n) {
      EXPECT_EQ(p.numbers.at(n).first, e.count[n]) << "number " << n;
      EXPECT_EQ(p.numbers.at(n).second, e.lastSeen[n]) << "number " << n;
    }
    EXPECT_EQ(p.sums, e.sums);
    for (int k = 0; k <= 6; ++k) EXPECT_EQ(p.odd.at(k), e.odd[k]) << k << " odd";
  }
}

TEST(StatisticsCommandTest, AWindowLargerThanTheHistoryTakesEveryRoundAndSaysSo) {
  const std::vector<test::HistoryRow> rows = test::ReadDrawHistoryFile();
  test::TempDir data;
  const RunResult r = RunWith({"--stats", "--last", "1000000", "--data-dir", data.path()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("statistics: rounds 1-" + std::to_string(rows.back().round) + " (" +
                       std::to_string(rows.size()) + " draws; 1000000 asked, " +
                       std::to_string(rows.size()) + " known)"),
            std::string::npos)
      << r.out;
}

// A table of its own: rounds out of order, one listed twice, numbers never drawn.
TEST(StatisticsCommandTest, ASmallTableInAnyOrderGivesRoundsSinceAndNeverDrawn) {
  test::TempDir assets;
  assets.Write("tables/Lotto_DB.csv",
               "round,number1,number2,number3,number4,number5,number6,number7\n"
               "3,1,2,3,4,5,6,7\n"
               "1,1,11,21,31,41,45,2\n"
               "2,2,12,22,32,42,44,1\n"
               "2,9,9,9,9,9,9,9\n");  // a second listing of round 2: the first is kept
  test::TempDir data;
  const RunResult r = RunWith({"--stats", "--assets", assets.path(), "--data-dir", data.path()});
  ASSERT_EQ(r.status, 0) << r.err;
  // Round 3 sums to 21 with three odd numbers, round 1 to 1+11+21+31+41+45 = 150 with six, and
  // round 2 to 2+12+22+32+42+44 = 154 with none, so 141-160 holds 2 of 3 draws, 66.67 %. Number 9
  // stays at 0 because it stands only in the second listing of round 2. Ties among the longest
  // absent go by number, and 11 and 12 are skipped because they were drawn.
  for (const char* line :
       {"statistics: rounds 1-3 (3 draws)\n", "1: count 2, last seen round 3\n",
        "45: count 1, last seen round 1\n", "9: count 0, last seen round never\n",
        "7: count 0, last seen round never\n",  // a bonus only
        "longest absent: 7 (3 rounds), 8 (3 rounds), 9 (3 rounds), 10 (3 rounds), "
        "13 (3 rounds), 14 (3 rounds)\n",
        "sum 21-80: 1 draw (33.33 %)", "sum 141-160: 2 draws (66.67 %)",
        "sum 81-100: 0 draws (0.00 %)", "odd 0 even 6: 1 draw", "odd 3 even 3: 1 draw",
        "odd 6 even 0: 1 draw", "odd 1 even 5: 0 draws"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
}

// The rounds the results feed kept in the data dir are counted with the shipped ones.
TEST(StatisticsCommandTest, CountsTheRoundsKeptInTheDataDir) {
  const std::vector<test::HistoryRow> rows = test::ReadDrawHistoryFile();
  // The round written below has to follow the newest one in the file directly, so this number and
  // the 1252 further down must change together with the draw history.
  ASSERT_EQ(rows.back().round, 1251);
  test::TempDir data;
  data.Write("results.csv",
             "round,date,n1,n2,n3,n4,n5,n6,bonus\n"
             "1252,2026-11-28,3,10,17,30,33,41,8\n");
  // A window of 1 leaves just the added round. Its bonus, 8, must stay at 0, and the round 8 was
  // last seen in is left open because it depends on the older draws.
  const RunResult r = RunWith({"--stats", "--last", "1", "--data-dir", data.path()});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* line :
       {"statistics: rounds 1252-1252 (1 draw)\n", "17: count 1, last seen round 1252\n",
        "30: count 1, last seen round 1252\n", "8: count 0, last seen round "})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
  const RunResult all = RunWith({"--stats", "--data-dir", data.path()});
  EXPECT_NE(all.out.find("statistics: rounds 1-1252 (1252 draws)\n"), std::string::npos) << all.out;
}

TEST(StatisticsCommandTest, RefusesBadWindows) {
  struct Case {
    std::vector<const char*> args;
    const char* message;
  };
  // Covered are zero, a negative, a word, a value beyond 32 bits, an empty value, no value at all,
  // and `--last` without `--stats`.
  const std::vector<Case> cases{
      {{"--stats", "--last", "0"}, "--last needs a count of rounds of at least 1, not \"0\""},
      {{"--stats", "--last", "-5"}, "not \"-5\""},
      {{"--stats", "--last", "ten"}, "not \"ten\""},
      {{"--stats", "--last", "99999999999"}, "not \"99999999999\""},
      {{"--stats", "--last", ""}, "not \"\""},
      {{"--stats", "--last"}, "--last needs a value"},
      {{"--last", "10"}, "--last goes with --stats"},
  };
  for (const Case& c : cases) {
    // The first entry is the program name, as in the argv of main.
    std::vector<const char*> argv{"brimvale"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    Options o;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(static_cast<int>(argv.size()), argv.data(), o, error))
        << c.message;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  // The program itself: the message and exit status 2, nothing printed on stdout.
  const std::string command = std::string(BRIM_BINARY_DIR) + "/brimvale --stats --last 0 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = pclose(pipe);
  // WEXITSTATUS has a meaning only if the program exited by itself and was not ended by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  // The command joins stderr to stdout, so this exact match also rules out further text on either.
  EXPECT_EQ(output, "brimvale: --last needs a count of rounds of at least 1, not \"0\"\n");
}

// ---- The chances: worked out by going through all C(45, 6) sets of six ----

TEST(DrawStatisticsTest, ChancesAreTheExactSharesOfAllSetsOfSix) {
  // Indexed by the sum itself, so 256 entries reach the highest sum, 255.
  std::array<uint64_t, 256> sums{};
  std::array<uint64_t, 7> odd{};
  uint64_t all = 0;
  // Each loop starts above the number before it, so a set comes up once, in ascending order. The
  // upper limits leave room for the numbers still to come, such as 41 to 45 after a = 40.
  for (int a = 1; a <= 40; ++a)
    for (int b = a + 1; b <= 41; ++b)
      for (int c = b + 1; c <= 42; ++c)
        for (int d = c + 1; d <= 43; ++d)
          for (int e = d + 1; e <= 44; ++e)
            for (int f = e + 1; f <= 45; ++f) {
              ++all;
              ++sums[a + b + c + d + e + f];
              ++odd[a % 2 + b % 2 + c % 2 + d % 2 + e % 2 + f % 2];
            }
  // 45 x 44 x 43 x 42 x 41 x 40 / 720 = 8145060.
  ASSERT_EQ(all, 8145060u);
  double total = 0;
  for (size_t s = 0; s < sums.size(); ++s) {
    // Sums that no set can have, such as 0 to 20, must come out with a chance of 0.
    EXPECT_NEAR(SumChance()[s], static_cast<double>(sums[s]) / all, 1e-15) << "sum " << s;
    total += SumChance()[s];
  }
  EXPECT_NEAR(total, 1.0, 1e-12);
  for (size_t k = 0; k < odd.size(); ++k)
    EXPECT_NEAR(OddChance()[k], static_cast<double>(odd[k]) / all, 1e-15) << k << " odd";
  // The bins cover every possible sum once, and their chances add up to certainty.
  const DrawStatistics none = ComputeStatistics({}, 0);
  double binned = 0;
  // Each bin must start right after the one before: 21-80 makes the next low 81. Ending at 256
  // means the last bin stops at 255, with no gap or overlap on the way.
  int32_t next = 21;
  for (const SumBin& bin : none.sums) {
    EXPECT_EQ(bin.low, next);
    next = bin.high + 1;
    binned += bin.chance;
  }
  EXPECT_EQ(next, 256);
  EXPECT_NEAR(binned, 1.0, 1e-12);
}

// ---- What a saved set would have won ----

PastDraw Draw(int32_t round, std::array<int32_t, 7> numbers) { return {round, "", numbers}; }

TEST(DrawStatisticsTest, ASetsHistoryCountsEachRankAndItsNewestWin) {
  const std::vector<PastDraw> rounds{
      Draw(1, {1, 2, 3, 4, 5, 6, 7}),        // six: 1st
      Draw(2, {1, 2, 3, 4, 5, 9, 6}),        // five and the bonus: 2nd
      Draw(3, {1, 2, 3, 4, 5, 9, 10}),       // five: 3rd
      Draw(4, {1, 2, 3, 4, 30, 31, 6}),      // four (the bonus does not count): 4th
      Draw(5, {1, 2, 3, 30, 31, 32, 4}),     // three: 5th
      Draw(6, {1, 2, 30, 31, 32, 33, 3}),    // two and the bonus: nothing
      Draw(7, {40, 41, 42, 43, 44, 45, 1}),  // nothing
  };
  // The set is given in descending order, so the ranks must not depend on how it is sorted.
  const SetHistory h = HistoryOf({6, 5, 4, 3, 2, 1}, rounds);
  EXPECT_EQ(h.rounds, 7);
  EXPECT_EQ(h.ranks, (std::array<int32_t, 5>{1, 1, 1, 1, 1}));
  EXPECT_EQ(h.wins(), 5);
  // Rounds 6 and 7 win nothing, so the newest win stays at round 5.
  EXPECT_EQ(h.lastWinRound, 5);
  EXPECT_EQ(h.lastWinRank, TicketRank::Fifth);

  // Round 7 is left out because its 40, 41 and 42 would be three hits and so a 5th rank.
  const SetHistory never = HistoryOf({40, 41, 42, 7, 8, 9}, {rounds.begin(), rounds.begin() + 6});
  EXPECT_EQ(never.wins(), 0);
  EXPECT_EQ(never.lastWinRound, 0);
}

// Ranks every row by plain counting and expects HistoryOf to agree. The set taken from the newest
// draw is sure to have a 1st, in the newest round.
TEST(DrawStatisticsTest, ASetsHistoryOverTheWholeDrawHistory) {
  const std::vector<test::HistoryRow> rows = test::ReadDrawHistoryFile();
  std::vector<PastDraw> rounds;
  for (const auto& r : rows) rounds.push_back(Draw(r.round, r.numbers));
  // The newest draw's own numbers, and a set of the most common kind.
  for (const std::array<int32_t, 6>& set :
       {std::array<int32_t, 6>{rows.back().numbers[0], rows.back().numbers[1],
                               rows.back().numbers[2], rows.back().numbers[3],
                               rows.back().numbers[4], rows.back().numbers[5]},
        std::array<int32_t, 6>{3, 12, 19, 27, 34, 43}}) {
    std::array<int32_t, 5> ranks{};
    int32_t lastWin = 0;
    for (const auto& r : rows) {
      int main = 0;
      // The numbers of a set differ from each other, so each count adds 0 or 1.
      for (int k = 0; k < 6; ++k) main += std::count(set.begin(), set.end(), r.numbers[k]);
      const bool bonus = std::count(set.begin(), set.end(), r.numbers[6]) > 0;
      // The bonus matters only with five hits, where it decides between ranks 2 and 3; 0 means no
      // win.
      const int rank = main == 6   ? 1
                       : main == 5 ? (bonus ? 2 : 3)
                       : main == 4 ? 4
                       : main == 3 ? 5
                                   : 0;
      if (rank) {
        ++ranks[rank - 1];
        // The rows ascend by round, so the last write is the newest win.
        lastWin = r.round;
      }
    }
    const SetHistory h = HistoryOf(set, rounds);
    EXPECT_EQ(h.rounds, static_cast<int32_t>(rows.size()));
    EXPECT_EQ(h.ranks, ranks);
    EXPECT_EQ(h.lastWinRound, lastWin);
  }
}

}  // namespace
}  // namespace brim
