/*
 * Boots the game in a harness and checks how the past-draws table reaches the player. At start-up
 * the first row fills the LottoRecord singleton, and pressing CommonButton3 shows that record in
 * the WonNumbersUI texts, so most tests check the record first and the view second. Fixture
 * tables, a missing table and a scene reload cover the other ways in. Language and assets have to
 * be set on the harness before Boot, and a Step runs before the results are read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "numbers/LottoRecord.h"
#include "numbers/WonNumbers.h"
#include "platform/Object.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

// Gathers the seven separate fields in column order with the bonus last, so that one comparison
// covers the whole draw and a failure prints all of it.
std::vector<int32_t> Numbers(const LottoRecord& r) {
  return {r.currentNumber1, r.currentNumber2, r.currentNumber3, r.currentNumber4,
          r.currentNumber5, r.currentNumber6, r.currentNumber7};
}

// The text objects are numbered from 1, so the loop runs from 1 to 7 and entry 0 holds WonNumber1.
std::vector<std::string> ShownNumbers(const test::GameHarness& h) {
  std::vector<std::string> shown;
  for (int i = 1; i <= 7; ++i) shown.push_back(h.TextOf("WonNumber" + std::to_string(i)));
  return shown;
}

TEST(LottoRecordTest, TheShippedTableGivesTheNewestDrawAndItsRound) {
  test::GameHarness harness;
  harness.Boot();
  harness.Step();
  const LottoRecord& record = *LottoRecord::instance;
  EXPECT_EQ(record.currentRound, 1251);
  // The final 1 is the bonus from number7, which is why it follows 45 out of order.
  EXPECT_EQ(Numbers(record), (std::vector<int32_t>{14, 18, 19, 29, 40, 45, 1}));
  EXPECT_TRUE(harness.log().Contains(LogLevel::Info, "Lotto_DB: 1251 rows"));

  ASSERT_TRUE(harness.Press("CommonButton3"));
  harness.Step();
  EXPECT_EQ(harness.TextOf("WonNumbersTitle"), "Congratulation (1251)");
  EXPECT_EQ(ShownNumbers(harness),
            (std::vector<std::string>{"14", "18", "19", "29", "40", "45", "1"}));
  ASSERT_TRUE(harness.Press("WonNumbersCloseButton"));
  EXPECT_FALSE(harness.IsActive("WonNumbersUI"));
}

TEST(LottoRecordTest, TheTitleFollowsTheLanguage) {
  test::GameHarness harness;
  harness.device().language = "ko";
  harness.Boot();
  harness.Step();
  ASSERT_TRUE(harness.Press("CommonButton3"));
  harness.Step();
  EXPECT_EQ(harness.TextOf("WonNumbersTitle"), "축하합니다 (1251)");
}

// Tables laid over the shipped one: the round is the row count, and a first row that is
// not all integers stops the loading at its first bad column.
TEST(LottoRecordTest, FixtureTablesAndTheirFailurePaths) {
  // Rounds run downwards from 1093, newest first. Only the top row holds 1 to 7 and the others
  // hold 8 to 14, so numbers taken from a wrong row would show up in the comparison.
  std::string thousand;
  for (int round = 1093; round >= 1; --round)
    thousand +=
        std::to_string(round) + (round == 1093 ? ",1,2,3,4,5,6,7\n" : ",8,9,10,11,12,13,14\n");
  struct Case {
    const char* name;
    std::string table;
    int32_t round;
    std::vector<int32_t> numbers;
    const char* logged;
  };
  const std::string header = "round,number1,number2,number3,number4,number5,number6,number7\n";
  // In the float case two rows give round 2, number1 and number2 are stored as 1 and 2, and 3.5
  // ends the loading, so the valid 4 to 7 after it stay 0. The last case has no round column and
  // puts number7 near the front, so it passes only if columns are found by name and the round is
  // counted.
  const Case cases[] = {
      {"1093 draws", header + thousand, 1093, {1, 2, 3, 4, 5, 6, 7}, "Lotto_DB: 1093 rows"},
      {"header only", header, 0, {0, 0, 0, 0, 0, 0, 0}, "holds no draw"},
      {"float in number3",
       header + "2,1,2,3.5,4,5,6,7\n1,1,2,3,4,5,6,7\n",
       2,
       {1, 2, 0, 0, 0, 0, 0},
       "no integer \"number3\""},
      {"text in the bonus",
       header + "1,1,2,3,4,5,6,x\n",
       1,
       {1, 2, 3, 4, 5, 6, 0},
       "no integer \"number7\""},
      {"no bonus column",
       "round,number1,number2,number3,number4,number5,number6\n1,1,2,3,4,5,6\n",
       1,
       {1, 2, 3, 4, 5, 6, 0},
       "no integer \"number7\""},
      {"other columns first",
       "date,number7,x,number1,number2,number3,number4,number5,number6\n"
       "2025-01-01,9,x,1,2,3,4,5,6\n",
       1,
       {1, 2, 3, 4, 5, 6, 9},
       "Lotto_DB: 1 rows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir assets;
    assets.Write("tables/Lotto_DB.csv", c.table);
    test::GameHarness harness;
    harness.SetAssetsOverride(assets.path());
    harness.Boot();
    harness.Step();
    ASSERT_TRUE(LottoRecord::instance);
    EXPECT_EQ(LottoRecord::instance->currentRound, c.round);
    EXPECT_EQ(Numbers(*LottoRecord::instance), c.numbers);
    EXPECT_TRUE(harness.log().Contains(c.logged));

    ASSERT_TRUE(harness.Press("CommonButton3"));  // the view shows whatever was loaded
    harness.Step();
    EXPECT_EQ(harness.TextOf("WonNumbersTitle"),
              "Congratulation (" + std::to_string(c.round) + ")");
    // Entry 6 is the bonus. Where loading stopped early it is 0, and the view shows "0" rather
    // than a blank.
    EXPECT_EQ(harness.TextOf("WonNumber7"), std::to_string(c.numbers[6]));
  }
}

TEST(LottoRecordTest, AMissingTableLeavesRoundAndNumbersAtZero) {
  // Every packaged asset except the past-draws table.
  test::TempDir assets;
  namespace fs = std::filesystem;
  fs::copy(BRIM_SOURCE_ASSETS_DIR, assets.path(), fs::copy_options::recursive);
  // An override folder is laid over the shipped assets, so it cannot make a table disappear. The
  // full copy minus this one file is used as a replacement instead.
  fs::remove(fs::path(assets.path()) / "tables" / "Lotto_DB.csv");
  test::GameHarness harness;
  harness.ReplaceAssets(assets.path());
  harness.Boot();
  harness.Step();
  ASSERT_TRUE(LottoRecord::instance);
  EXPECT_EQ(LottoRecord::instance->currentRound, 0);
  // The parentheses matter: they build seven zeros, while braces would build the two elements 7
  // and 0.
  EXPECT_EQ(Numbers(*LottoRecord::instance), std::vector<int32_t>(7, 0));
  EXPECT_TRUE(harness.log().Contains(LogLevel::Error, "no Lotto_DB table"));
  EXPECT_TRUE(LottoRecord::instance->startUp);  // registration does not depend on the table
}

TEST(LottoRecordTest, ACopyFromASceneReloadIsDestroyedAndTheFirstKeepsItsValues) {
  test::GameHarness harness;
  harness.Boot();
  harness.Step();
  LottoRecord* first = LottoRecord::instance.Get();
  ASSERT_TRUE(first->startUp);
  // Registration leaves startUp true, so a false value that survives the reload shows that the
  // first record was not set up again.
  first->startUp = false;  // as the intro screen leaves it

  harness.engine().LoadScene("main2");
  harness.Step(2);
  EXPECT_EQ(LottoRecord::instance.Get(), first);
  EXPECT_FALSE(first->startUp);
  EXPECT_EQ(first->currentRound, 1251);
  EXPECT_EQ(harness.log().Count("Lotto_DB: 1251 rows"), 1);  // loaded once per run
  int records = 0;
  // Each comparison adds 0 or 1, so this counts the persistent roots that carry a LottoRecord. The
  // check after it looks for a leftover copy in the active scene, inactive objects included.
  for (const auto& root : harness.engine().persistentScene().roots())
    records += root->GetComponent<LottoRecord>() != nullptr;
  EXPECT_EQ(records, 1);
  EXPECT_EQ(harness.engine().activeScene()->FindIncludingInactive("LottoRecord"), nullptr);

  // The new visit's view reads the surviving record.
  ASSERT_TRUE(harness.Press("CommonButton3"));
  harness.Step();
  EXPECT_EQ(harness.TextOf("WonNumbersTitle"), "Congratulation (1251)");
}

TEST(WonNumbersTest, TooFewNumbersOrTextsShowNothing) {
  test::GameHarness harness;
  harness.Boot();
  harness.Step();
  WonNumbers& view = *harness.Find("WonNumbersUI")->GetComponent<WonNumbers>();
  // One text short of the seven numbers. The view then writes nothing at all, not even the title
  // or the first number.
  view.wonNumbersView.resize(6);
  ASSERT_TRUE(harness.Press("CommonButton3"));
  harness.Step();
  EXPECT_EQ(harness.TextOf("WonNumbersTitle"), "");
  EXPECT_EQ(harness.TextOf("WonNumber1"), "");
  EXPECT_TRUE(harness.log().Contains(LogLevel::Error, "6 texts for 7 numbers"));

  // The view still has six texts here, yet the call must also report the short number list.
  view.wonNumbers.resize(3);
  view.ShowWonNumbers();
  EXPECT_TRUE(harness.log().Contains(LogLevel::Error, "3 numbers configured, 7 needed"));
}

}  // namespace
}  // namespace brim
