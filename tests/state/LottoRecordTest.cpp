/*
 * Checks how the table of past draws becomes the record of the newest draw, and how the
 * winning-numbers view shows it. Tables are read at boot, so each fixture is put in place before
 * Boot, and the view is then opened from the menu with CommonButton3. Rows that are no valid draw
 * are refused one by one and logged, while the others stay usable. The record outlives its scene,
 * so the reload test also covers which copy survives.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "numbers/WonNumbers.h"
#include "platform/Object.h"
#include "state/LottoRecord.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

// Gathers the seven separate fields into one list, the bonus last, so that a whole draw can be
// compared at once.
std::vector<int32_t> Numbers(const LottoRecord& r) {
  return {r.currentNumber1, r.currentNumber2, r.currentNumber3, r.currentNumber4,
          r.currentNumber5, r.currentNumber6, r.currentNumber7};
}

std::vector<std::string> ShownNumbers(const test::GameHarness& h) {
  std::vector<std::string> shown;
  for (int i = 1; i <= 7; ++i) shown.push_back(h.TextOf("WonNumber" + std::to_string(i)));
  return shown;
}

// The shipped table as the test reads it, newest row first: its row count and the
// newest row's seven numbers (so the tests hold when the table is rebuilt).
struct ShippedTable {
  int rows = 0;
  std::vector<int32_t> newest;
};

// A reader independent of the game's own, so that a fault in the game's parsing cannot hide in the
// expected values. It relies on the shipped layout: the round first, then the seven numbers.
ShippedTable ReadShippedTable() {
  ShippedTable table;
  std::ifstream in(std::string(BRIM_SOURCE_ASSETS_DIR) + "/tables/Lotto_DB.csv");
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    // A blank line, with or without a carriage return, is not a draw and must not raise the count.
    if (line.empty() || line == "\r") continue;
    // The count is raised before the skip, so every row is counted but only the first one is split
    // into numbers.
    if (table.rows++ > 0) continue;
    std::stringstream cells(line);
    std::string cell;
    std::getline(cells, cell, ',');  // the round
    // The seven numbers; the date after them is not a number.
    while (table.newest.size() < 7 && std::getline(cells, cell, ','))
      table.newest.push_back(std::stoi(cell));
  }
  return table;
}

TEST(LottoRecordTest, TheShippedTableGivesTheNewestDrawAndItsRound) {
  const ShippedTable shipped = ReadShippedTable();
  // These stop the test if the asset could not be read, since an empty expectation would say
  // nothing about the game.
  ASSERT_GT(shipped.rows, 0);
  ASSERT_EQ(shipped.newest.size(), 7u);
  test::GameHarness harness;
  harness.Boot();
  harness.Step();
  const LottoRecord& record = *LottoRecord::instance;
  // The newest round equals the number of rows because the shipped table has every round from 1
  // on.
  EXPECT_EQ(record.currentRound, shipped.rows);
  EXPECT_EQ(Numbers(record), shipped.newest);
  EXPECT_TRUE(harness.log().Contains(LogLevel::Info,
                                     "Lotto_DB: " + std::to_string(shipped.rows) + " rows"));

  ASSERT_TRUE(harness.ToMenu());
  ASSERT_TRUE(harness.Press("CommonButton3"));
  harness.Step();
  EXPECT_EQ(harness.TextOf("WonNumbersTitle"),
            "Congratulations (" + std::to_string(shipped.rows) + ")");
  std::vector<std::string> newest;
  for (int32_t n : shipped.newest) newest.push_back(std::to_string(n));
  EXPECT_EQ(ShownNumbers(harness), newest);
  ASSERT_TRUE(harness.Press("WonNumbersCloseButton"));
  EXPECT_FALSE(harness.IsActive("WonNumbersUI"));
}

// The same view under a Korean device language, which must be set before Boot because the texts
// are chosen during start-up.
TEST(LottoRecordTest, TheTitleFollowsTheLanguage) {
  test::GameHarness harness;
  harness.device().language = "ko";
  harness.Boot();
  harness.Step();
  ASSERT_TRUE(harness.ToMenu());
  ASSERT_TRUE(harness.Press("CommonButton3"));
  harness.Step();
  EXPECT_EQ(harness.TextOf("WonNumbersTitle"),
            "축하합니다 (" + std::to_string(ReadShippedTable().rows) + ")");
}

// Tables laid over the shipped one: the round is the row count, and a first row that is
// not all integers stops the loading at its first bad column.
TEST(LottoRecordTest, FixtureTablesAndTheirFailurePaths) {
  // Builds 1093 rows, newest first. Only the newest holds 1 to 7 and all others 8 to 14, so taking
  // the wrong row shows at once.
  std::string thousand;
  for (int round = 1093; round >= 1; --round)
    thousand +=
        std::to_string(round) + (round == 1093 ? ",1,2,3,4,5,6,7\n" : ",8,9,10,11,12,13,14\n");
  // round is the highest round among the accepted rows: the table with rounds 4 and 2 gives 4, and
  // the one listed oldest first gives 2. If no row is accepted, the round and all numbers stay 0.
  struct Case {
    const char* name;
    std::string table;
    int32_t round;
    std::vector<int32_t> numbers;
    const char* logged;
  };
  const std::string header = "round,number1,number2,number3,number4,number5,number6,number7\n";
  // Columns are found by name, so their order is free and extra ones are ignored. A table without
  // a round column still loads, its single row becoming round 1. A refused row does not end the
  // loading: with ball 99 in round 3, round 2 becomes the current draw. Of two rows for the same
  // round the first is kept, and a gap between rounds is logged without refusing anything.
  const Case cases[] = {
      {"1093 draws", header + thousand, 1093, {1, 2, 3, 4, 5, 6, 7}, "Lotto_DB: 1093 rows"},
      {"header only", header, 0, {0, 0, 0, 0, 0, 0, 0}, "holds no draw"},
      // A row that is no draw is refused with a line naming the file, the row and the
      // value; the newest row that is a draw is the current one.
      {"float in number3",
       header + "2,1,2,3.5,4,5,6,7\n1,1,2,3,4,5,6,7\n",
       1,
       {1, 2, 3, 4, 5, 6, 7},
       "Lotto_DB.csv row 1: no integer \"number3\"; row refused"},
      {"text in the bonus",
       header + "1,1,2,3,4,5,6,x\n",
       0,
       {0, 0, 0, 0, 0, 0, 0},
       "Lotto_DB.csv row 1: no integer \"number7\""},
      {"no bonus column",
       "round,number1,number2,number3,number4,number5,number6\n1,1,2,3,4,5,6\n",
       0,
       {0, 0, 0, 0, 0, 0, 0},
       "no integer \"number7\""},
      {"ball 99",
       header + "3,1,2,99,4,5,6,7\n2,8,9,10,11,12,13,14\n",
       2,
       {8, 9, 10, 11, 12, 13, 14},
       "Lotto_DB.csv row 1: ball 99 out of 1..45; row refused"},
      {"ball 0",
       header + "3,0,2,3,4,5,6,7\n2,8,9,10,11,12,13,14\n",
       2,
       {8, 9, 10, 11, 12, 13, 14},
       "row 1: ball 0 out of 1..45"},
      {"ball -3",
       header + "3,1,2,3,4,5,-3,7\n2,8,9,10,11,12,13,14\n",
       2,
       {8, 9, 10, 11, 12, 13, 14},
       "row 1: ball -3 out of 1..45"},
      {"one number six times",
       header + "3,7,7,7,7,7,7,8\n2,8,9,10,11,12,13,14\n",
       2,
       {8, 9, 10, 11, 12, 13, 14},
       "row 1: ball 7 twice"},
      {"the bonus among the six",
       header + "3,1,2,3,4,5,6,6\n2,8,9,10,11,12,13,14\n",
       2,
       {8, 9, 10, 11, 12, 13, 14},
       "row 1: bonus 6 is among the main numbers"},
      {"a round listed twice",
       header + "2,1,2,3,4,5,6,7\n2,8,9,10,11,12,13,14\n",
       2,
       {1, 2, 3, 4, 5, 6, 7},
       "row 2: round 2 again (row 1 is kept); row refused"},
      {"rounds oldest first",
       header + "1,1,2,3,4,5,6,7\n2,8,9,10,11,12,13,14\n",
       2,
       {8, 9, 10, 11, 12, 13, 14},
       "Lotto_DB: 2 rows"},
      {"a round missing",
       header + "4,1,2,3,4,5,6,7\n2,8,9,10,11,12,13,14\n",
       4,
       {1, 2, 3, 4, 5, 6, 7},
       "Lotto_DB.csv has no round 3 (between rounds 2 and 4)"},
      {"other columns first",
       "date,number7,x,number1,number2,number3,number4,number5,number6\n"
       "2025-01-01,9,x,1,2,3,4,5,6\n",
       1,
       {1, 2, 3, 4, 5, 6, 9},
       "Lotto_DB: 1 rows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the harness so that the directory is removed only after the game using it is
    // gone.
    test::TempDir assets;
    assets.Write("tables/Lotto_DB.csv", c.table);
    test::GameHarness harness;
    harness.SetAssetsOverride(assets.path());
    harness.Boot();
    harness.Step();
    ASSERT_TRUE(LottoRecord::instance);
    EXPECT_EQ(LottoRecord::instance->currentRound, c.round);
    EXPECT_EQ(Numbers(*LottoRecord::instance), c.numbers);
    // The level is left open because some of the expected lines report success and others a
    // refusal.
    EXPECT_TRUE(harness.log().Contains(c.logged));

    ASSERT_TRUE(harness.ToMenu());
    ASSERT_TRUE(harness.Press("CommonButton3"));  // the view shows whatever was loaded
    harness.Step();
    // The view has no special case for an empty record: with no draw loaded it shows round 0 and
    // zeros.
    EXPECT_EQ(harness.TextOf("WonNumbersTitle"),
              "Congratulations (" + std::to_string(c.round) + ")");
    EXPECT_EQ(harness.TextOf("WonNumber7"), std::to_string(c.numbers[6]));
  }
}

// Round 2 has a text where number6 belongs and is refused, so it can no longer be looked up, while
// rounds 3 and 1 on either side of it can. The other misses are 0, -1 and 4, which lie outside the
// rounds of the table.
TEST(LottoRecordTest, PastRoundsAreFoundByRoundAndBrokenRowsAreLeftOut) {
  test::TempDir assets;
  assets.Write("tables/Lotto_DB.csv",
               "round,number1,number2,number3,number4,number5,number6,number7\n"
               "3,1,2,3,4,5,6,7\n2,8,9,10,11,12,x,14\n1,15,16,17,18,19,20,21\n");
  test::GameHarness harness;
  harness.SetAssetsOverride(assets.path());
  harness.Boot();
  harness.Step();
  ASSERT_TRUE(LottoRecord::instance);
  std::array<int32_t, 7> numbers{};
  EXPECT_TRUE(LottoRecord::instance->FindRound(3, numbers));
  EXPECT_EQ(numbers, (std::array<int32_t, 7>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_TRUE(LottoRecord::instance->FindRound(1, numbers));
  EXPECT_EQ(numbers, (std::array<int32_t, 7>{15, 16, 17, 18, 19, 20, 21}));
  for (const int32_t missing : {2, 0, 4, -1}) {
    SCOPED_TRACE(missing);
    // Cleared before each lookup; otherwise the numbers of round 1 would still be there and the
    // check for an untouched array would mean nothing.
    numbers = {};
    EXPECT_FALSE(LottoRecord::instance->FindRound(missing, numbers));
    EXPECT_EQ(numbers, (std::array<int32_t, 7>{})) << "nothing is written for a round not found";
  }
  EXPECT_TRUE(harness.log().Contains(LogLevel::Error,
                                     "Lotto_DB.csv row 2: no integer \"number6\"; row refused"));
  EXPECT_TRUE(harness.log().Contains(LogLevel::Warning, "1 Lotto_DB rows refused"));
}

TEST(LottoRecordTest, AMissingTableLeavesRoundAndNumbersAtZero) {
  // Every packaged asset except the past-draws table.
  test::TempDir assets;
  namespace fs = std::filesystem;
  // The assets are copied and then replaced as a whole. Laying a directory without the table over
  // the shipped assets would not do, as the shipped table would still be found.
  fs::copy(BRIM_SOURCE_ASSETS_DIR, assets.path(), fs::copy_options::recursive);
  fs::remove(fs::path(assets.path()) / "tables" / "Lotto_DB.csv");
  test::GameHarness harness;
  harness.ReplaceAssets(assets.path());
  harness.Boot();
  harness.Step();
  ASSERT_TRUE(LottoRecord::instance);
  EXPECT_EQ(LottoRecord::instance->currentRound, 0);
  // Zero is no ball number, so an unfilled record cannot be mistaken for a real draw.
  EXPECT_EQ(Numbers(*LottoRecord::instance), std::vector<int32_t>(7, 0));
  EXPECT_TRUE(harness.log().Contains(LogLevel::Error, "no Lotto_DB table"));
  EXPECT_TRUE(LottoRecord::instance->startUp);  // registration does not depend on the table
}

TEST(LottoRecordTest, ACopyFromASceneReloadIsDestroyedAndTheFirstKeepsItsValues) {
  test::GameHarness harness;
  harness.Boot();
  harness.Step();
  // Kept to compare identity after the reload: the instance must still be this very object, not an
  // equal copy.
  LottoRecord* first = LottoRecord::instance.Get();
  ASSERT_TRUE(first->startUp);
  // A newly made record has startUp set, so a false value after the reload shows that the old
  // object's state was kept.
  first->startUp = false;  // as the intro screen leaves it

  harness.engine().LoadScene("main2");
  // The reload gets two frames before anything is checked, so that the scene change and the
  // removal of the second copy are over.
  harness.Step(2);
  EXPECT_EQ(LottoRecord::instance.Get(), first);
  EXPECT_FALSE(first->startUp);
  const int rows = ReadShippedTable().rows;
  EXPECT_EQ(first->currentRound, rows);
  // The count covers the whole run. A second line would mean that the copy had read the table
  // before it was destroyed.
  EXPECT_EQ(harness.log().Count("Lotto_DB: " + std::to_string(rows) + " rows"),
            1);  // loaded once per run
  int records = 0;
  // Exactly one record may live in the persistent scene. The next check makes sure that the
  // reloaded scene has none left either, not even an inactive one.
  for (const auto& root : harness.engine().persistentScene().roots())
    records += root->GetComponent<LottoRecord>() != nullptr;
  EXPECT_EQ(records, 1);
  EXPECT_EQ(harness.engine().activeScene()->FindIncludingInactive("LottoRecord"), nullptr);

  // The new visit's view reads the surviving record.
  ASSERT_TRUE(harness.ToMenu());
  ASSERT_TRUE(harness.Press("CommonButton3"));
  harness.Step();
  EXPECT_EQ(harness.TextOf("WonNumbersTitle"), "Congratulations (" + std::to_string(rows) + ")");
}

// The view checks its sizes before it writes anything. With 6 texts for 7 numbers even the title
// and the first number stay empty, so a partial draw is never shown.
TEST(WonNumbersTest, TooFewNumbersOrTextsShowNothing) {
  test::GameHarness harness;
  harness.Boot();
  harness.Step();
  ASSERT_TRUE(harness.ToMenu());
  WonNumbers& view = *harness.Find("WonNumbersUI")->GetComponent<WonNumbers>();
  view.wonNumbersView.resize(6);
  ASSERT_TRUE(harness.Press("CommonButton3"));
  harness.Step();
  EXPECT_EQ(harness.TextOf("WonNumbersTitle"), "");
  EXPECT_EQ(harness.TextOf("WonNumber1"), "");
  EXPECT_TRUE(harness.log().Contains(LogLevel::Error, "6 texts for 7 numbers"));

  // The text list is still one short here, yet the shortage of numbers must be reported as well.
  // The method is called directly because the view is already open.
  view.wonNumbers.resize(3);
  view.ShowWonNumbers();
  EXPECT_TRUE(harness.log().Contains(LogLevel::Error, "3 numbers configured, 7 needed"));
}

}  // namespace
}  // namespace brim
