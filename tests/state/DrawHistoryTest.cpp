/*
 * Checks how a history of draws is put together from shipped rounds and a results feed. A feed is
 * first parsed as text, then checked as a whole against the known rounds, and one fault at either
 * stage refuses all of it. The same strictness applies to the results file kept on disk, which is
 * merged when the history is loaded. The last tests use the real shipped assets and so depend on
 * their newest round, 1251.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/AtomicFile.h"
#include "platform/Resources.h"
#include "state/CSVReader.h"
#include "state/DrawHistory.h"
#include "state/DrawRules.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

// Rounds 1-3 of the real history.
DrawHistory Known() {
  // The rounds are handed over out of order on purpose; round 3 must still come out as the newest.
  DrawHistory h;
  h.SetShipped({{2, "2002-12-14", {9, 13, 21, 25, 32, 42, 2}},
                {1, "2002-12-07", {10, 23, 29, 33, 37, 40, 16}},
                {3, "2002-12-21", {11, 16, 19, 21, 27, 31, 30}}});
  return h;
}

// Rounds 4 and 5 continue the known history a week apart each, so they are valid together, and
// round 5 alone leaves a gap.
const std::string kRound4 = "4,2002-12-28,14,27,30,31,40,42,2";
const std::string kRound5 = "5,2003-01-04,16,24,29,40,41,42,3";

std::string Feed(const std::vector<std::string>& lines) {
  std::string text(kResultsHeader);
  for (const auto& l : lines) text += "\n" + l;
  return text + "\n";
}

// The refusal of a feed, or "+A-B" for the rounds it adds, or "=" when it adds none.
std::string Verdict(const std::string& text, const DrawHistory& known) {
  // The parse comes first, so a feed with an unreadable line is refused for that line and its
  // rounds are never compared with the known ones.
  const FeedRows rows = ReadFeed(text);
  if (!rows.refusal.empty()) return rows.refusal;
  const FeedCheck check = CheckFeed(rows.rows, known);
  if (!check.refusal.empty()) return check.refusal;
  if (check.added.empty()) return "=";
  // Front and back are the lowest and highest new round only because the added rounds come sorted:
  // the feed with round 5 before round 4 must give +4-5.
  return "+" + std::to_string(check.added.front().round) + "-" +
         std::to_string(check.added.back().round);
}

// Range faults are reported as a ball for the bonus too, as with -3 in the last place. A bonus
// that repeats a main number has its own message, and an empty text means the draw is valid.
TEST(DrawRulesTest, CheckDrawNumbersNamesTheFaultyValue) {
  struct Case {
    std::array<int32_t, 7> numbers;
    std::string why;
  };
  const Case cases[] = {
      {{1, 2, 3, 4, 5, 45, 6}, ""},
      {{1, 2, 3, 4, 5, 99, 6}, "ball 99 out of 1..45"},
      {{0, 2, 3, 4, 5, 6, 7}, "ball 0 out of 1..45"},
      {{1, 2, 3, 4, 5, 6, -3}, "ball -3 out of 1..45"},
      {{7, 2, 3, 4, 5, 7, 8}, "ball 7 twice"},
      {{1, 2, 3, 4, 5, 6, 6}, "bonus 6 is among the main numbers"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckDrawNumbers(c.numbers), c.why) << ::testing::PrintToString(c.numbers);
}

// Known rounds may be repeated if they say the same thing. The order of the main numbers does not
// matter, so round 3 written backwards is no change, while another ball or date is. New rounds
// must follow the newest known one without a gap and with strictly later dates. Values quoted in a
// refusal have control characters escaped, so a feed cannot send them to a terminal.
TEST(DrawHistoryTest, AFeedIsCheckedWholeAgainstTheKnownRounds) {
  const DrawHistory known = Known();
  struct Case {
    std::string feed;
    std::string verdict;
  };
  const Case cases[] = {
      // What may be kept: new rounds in any order, with or without known ones, or nothing new.
      {Feed({kRound5, kRound4}), "+4-5"},
      {Feed({"1,2002-12-07,10,23,29,33,37,40,16", "3,2002-12-21,31,27,21,19,16,11,30", kRound4}),
       "+4-4"},
      {"\xEF\xBB\xBF" + Feed({kRound4}) + "\r\n\r\n", "+4-4"},
      {Feed({"2,2002-12-14,9,13,21,25,32,42,2"}), "="},
      {Feed({}), "="},
      // One bad value refuses the whole feed.
      {Feed({kRound4, "5,2003-01-04,16,24,29,40,41,99,3"}), "round 5: ball 99 out of 1..45"},
      {Feed({kRound4, "5,2003-01-04,16,24,29,40,40,42,3"}), "round 5: ball 40 twice"},
      {Feed({"4,2002-12-28,14,27,30,31,40,42,42"}), "round 4: bonus 42 is among the main numbers"},
      {Feed({"2,2002-12-14,9,13,21,25,32,43,2", kRound4}),
       "round 2 changed: 9 13 21 25 32 43 + 2 where 9 13 21 25 32 42 + 2 is known"},
      {Feed({"3,2002-12-22,11,16,19,21,27,31,30"}),
       "round 3 changed: drawn 2002-12-22 where 2002-12-21 is known"},
      {Feed({kRound5}), "round 5 leaves a gap: round 4 is missing after the newest known round 3"},
      {Feed({kRound4, "6,2003-01-11,1,2,3,4,5,6,7"}),
       "round 6 leaves a gap: round 5 is missing after the newest known round 3"},
      {Feed({"4,2002-12-21,14,27,30,31,40,42,2"}),
       "round 4 drawn 2002-12-21, not after round 3 (2002-12-21)"},
      {Feed({kRound4, "5,2002-12-28,16,24,29,40,41,42,3"}),
       "round 5 drawn 2002-12-28, not after round 4 (2002-12-28)"},
      {Feed({kRound4, kRound4}), "round 4 is given twice"},
      // What cannot be read at all.
      {"", "empty: no header line"},
      {"round,date,n1,n2,n3,n4,n5,n6\n" + kRound4,
       "line 1: the header is not round,date,n1,n2,n3,n4,n5,n6,bonus"},
      {Feed({"4,2002-12-28,14,27,30,31,40,42"}), "line 2: expected 9 fields, found 8"},
      {Feed({"4,2002-12-28,14,27,30,31,40,42,2,9"}), "line 2: expected 9 fields, found 10"},
      {Feed({"4,2002-12-28,14,27,30,31,40,+42,2"}), "line 2: n6 \"+42\" is not a number"},
      {Feed({"4,2002-02-29,14,27,30,31,40,42,2"}),
       "line 2: date \"2002-02-29\" is not a date YYYY-MM-DD"},
      {Feed({"0,2002-12-28,14,27,30,31,40,42,2"}), "line 2: round \"0\" is not a round number"},
      {Feed({"4,2002-12-28,14,27,30,31,40,42,\x1b[2J"}),
       "line 2: bonus \"\\x1b[2J\" is not a number"},
  };
  for (const Case& c : cases) EXPECT_EQ(Verdict(c.feed, known), c.verdict) << c.feed;
}

// Known dates are returned as they are; later ones are counted on by 7 days per round. Round 7 is
// four rounds after round 3, so 28 days after 2002-12-21 gives 2003-01-18. Without any dated round
// there is nothing to count from, and the date stays empty.
TEST(DrawHistoryTest, TheNextRoundsDatesFollowTheNewestDatedRound) {
  DrawHistory h = Known();
  EXPECT_EQ(h.DateOf(2), "2002-12-14");
  EXPECT_EQ(h.DateOf(4), "2002-12-28");
  EXPECT_EQ(h.DateOf(7), "2003-01-18");
  DrawHistory undated;
  undated.SetShipped({{1, "", {1, 2, 3, 4, 5, 6, 7}}});
  EXPECT_EQ(undated.DateOf(2), "");
}

// The shipped statistics table is a recount of the shipped draws: the figures a grown
// history computes for itself are the same kind of figures.
TEST(DrawHistoryTest, ComputedStatisticsMatchTheShippedTable) {
  Resources resources({BRIM_SOURCE_ASSETS_DIR});
  DrawHistory h;
  ASSERT_TRUE(LoadDrawHistory(resources, "", h));
  ASSERT_EQ(h.newestRound(), 1251);
  ASSERT_EQ(h.draws().size(), 1251u);
  EXPECT_EQ(h.Find(1251)->date, "2026-11-21");
  const BallStatistics s = ComputeBallStatistics(h.draws());
  const auto table = CSVReader::Read(resources, "Lotto_excel");
  ASSERT_TRUE(table);
  ASSERT_EQ(table->size(), 45u);
  for (size_t i = 0; i < 45; ++i) {
    const TableRow& row = (*table)[i];
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(s.count[i], *CSVReader::GetInt(row, "choiceCount"));
    // The rates are compared exactly, so the computed value must be rounded just as the table's
    // figures are; a tiny difference in the last digits fails here.
    EXPECT_EQ(s.rate[i], *CSVReader::GetFloat(row, "choiceRate"));
    EXPECT_EQ(s.count5[i], *CSVReader::GetInt(row, "choiceCount_5weeks"));
    EXPECT_EQ(s.rate5[i], *CSVReader::GetFloat(row, "choiceRate_5weeks"));
    EXPECT_EQ(s.count10[i], *CSVReader::GetInt(row, "choiceCount_10weeks"));
    EXPECT_EQ(s.rate10[i], *CSVReader::GetFloat(row, "choiceRate_10weeks"));
  }
}

TEST(DrawHistoryTest, KeptRoundsMergeAtStartUpAndADamagedFileIsLeftOutWhole) {
  Resources resources({BRIM_SOURCE_ASSETS_DIR});
  test::TempDir dir;
  // Two rounds that continue the shipped history directly, the basis for the damaged variants.
  const std::string good =
      std::string(kResultsHeader) +
      "\n1252,2026-11-28,5,11,22,30,36,44,7\n1253,2026-12-05,3,9,17,28,33,41,12\n";
  struct Case {
    std::string kept;
    int32_t newest;
  };
  // Cutting 10 characters leaves the last row with six of its nine fields. Round 1252 before it is
  // intact but is dropped as well, so the newest stays 1251. The third file lacks round 1252 and
  // is refused for the gap.
  const Case cases[] = {
      {good, 1253},
      {good.substr(0, good.size() - 10), 1251},  // cut in its last line
      {std::string(kResultsHeader) + "\n1253,2026-12-05,3,9,17,28,33,41,12\n", 1251},
      {std::string(kResultsHeader) + "\n1251,2026-11-21,14,18,19,29,40,45,2\n", 1251},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kept);
    std::string error;
    // All cases write to the same directory, each replacing the previous file, and each loads into
    // a new history so that nothing carries over.
    ASSERT_TRUE(
        WriteFileAtomically(std::filesystem::path(dir.path()) / kKeptResultsFile, c.kept, &error))
        << error;
    DrawHistory h;
    LogCapture log;
    // Loading succeeds even when the kept file is refused, because the shipped draws are enough to
    // go on with.
    ASSERT_TRUE(LoadDrawHistory(resources, dir.path(), h));
    EXPECT_EQ(h.newestRound(), c.newest);
    EXPECT_EQ(h.shippedNewest(), 1251);
    // Fetched holds just the rounds beyond the shipped ones: two for the good file, 1253 - 1251,
    // and none for the others.
    EXPECT_EQ(h.Fetched().size(), static_cast<size_t>(c.newest - 1251));
    // The warning has to appear exactly when the kept file adds nothing; a good file must not
    // cause one.
    EXPECT_EQ(log.Contains(LogLevel::Warning, "is left out"), c.newest == 1251);
  }
}

}  // namespace
}  // namespace brim
