/*
 * Boots a whole game in a test harness, seeds the saved store by hand, and checks what the data
 * manager makes of it: the balance on screen, the values written back, the statistics arrays and
 * the lucky rate. The store must be filled before Boot, because start-up reads it then, and a Step
 * must follow before the results are looked at. The balance tests compare the working field, the
 * stored value and the shown text. The broken-table test boots a fresh game for each of its cases.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "numbers/RecommendNumbers.h"
#include "platform/Object.h"
#include "state/DataManager.h"
#include "state/StoredInstant.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

// Each test gets its own harness, and booting is left to the test so that it can seed the store
// first. The shared accessors are used after Boot, since dm() dereferences the instance that
// loading the scene sets.
class DataManagerTest : public ::testing::Test {
 protected:
  DataManager& dm() { return *DataManager::instance; }
  std::string Balance() { return harness.TextOf("PointText"); }
  test::GameHarness harness;
};

// The store starts without a balance, so the key found afterwards proves that start-up saved the 0
// and did not merely display it. The default of -1 in GetInt keeps a missing key from passing as a
// stored 0. Comparing the whole list of output lines also requires the balance to be printed
// exactly once.
TEST_F(DataManagerTest, FirstRunShowsZeroAndStoresIt) {
  harness.Boot();
  harness.Step();
  EXPECT_TRUE(dm().startupCompleted());
  EXPECT_EQ(Balance(), "My Lucky Coin : 0");
  EXPECT_TRUE(harness.store().HasKey("Point"));
  EXPECT_EQ(harness.store().GetInt("Point", -1), 0);
  EXPECT_EQ(harness.OutputLines("balance: "),
            std::vector<std::string>{"balance: My Lucky Coin : 0"});
}

// The correction has to reach the store as well as the screen; with only the text fixed, -7 would
// come back at the next start.
TEST_F(DataManagerTest, NegativeStoredBalanceBecomesZero) {
  harness.store().SetInt("Point", -7);
  harness.Boot();
  harness.Step();
  EXPECT_EQ(Balance(), "My Lucky Coin : 0");
  EXPECT_EQ(harness.store().GetInt("Point", -1), 0);
}

TEST_F(DataManagerTest, BalanceChangesStartFromTheStoredValue) {
  harness.Boot();
  harness.Step();
  // One balance change: the value put in the store, the direction, the amount, and the result
  // expected in field, store and text alike.
  struct Case {
    int32_t stored;
    bool plus;
    int32_t num;
    int32_t expected;
  };
  const Case cases[] = {
      {30, false, 50, 0},                   // never negative
      {99999, true, 5, 100004},             // no cap
      {120, true, 5, 125},                  // a mini-game wrote the store behind the field's back
      {10, true, 0, 10},                    // 0 only re-saves and refreshes
      {2147483600, true, 100, 2147483647},  // saturates instead of wrapping negative
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + (c.plus ? " + " : " - ") + std::to_string(c.num));
    // The field is set to 100 so that arithmetic based on it would show. For 30 - 50 the stored
    // value gives -20, which becomes 0, while the stale field would give 50. For 120 + 5 it is 125
    // against 105.
    dm().point = 100;  // a stale working copy
    harness.store().SetInt("Point", c.stored);
    if (c.plus)
      dm().PlusPoint(c.num);
    else
      dm().MinusPoint(c.num);
    EXPECT_EQ(dm().point, c.expected);
    EXPECT_EQ(harness.store().GetInt("Point"), c.expected);
    EXPECT_EQ(Balance(), "My Lucky Coin : " + std::to_string(c.expected));
  }
}

// Skin and hearts are loaded at start-up from their own keys. A change to the skin field alone is
// not in the store yet; PlusPoint saves it along with the balance, which is why a point is added
// before the store is read.
TEST_F(DataManagerTest, SaveAndLoadKeepSkinAndHearts) {
  harness.store().SetInt("BallSkin", 3);
  harness.store().SetInt("dailyMiniGameHP", 2);
  harness.Boot();
  harness.Step();
  EXPECT_EQ(dm().myBallMat, 3);
  EXPECT_EQ(dm().dailyMiniGameHPmax, 2);
  dm().myBallMat = 5;
  dm().PlusPoint(1);
  EXPECT_EQ(harness.store().GetInt("BallSkin"), 5);
}

TEST_F(DataManagerTest, DeveloperKeysWorkOnlyWhenEnabled) {
  harness.Boot();
  harness.Step();
  // The key stays down across both halves, so the switch alone makes the difference: three frames
  // change nothing, the next three add 100 each. A held key therefore counts once per frame, not
  // once per press.
  harness.HoldKey("A", true);
  harness.Step(3);
  EXPECT_EQ(harness.store().GetInt("Point"), 0);

  harness.services().devShortcuts = true;
  harness.Step(3);
  harness.HoldKey("A", false);
  // One more frame after the release shows that the adding has stopped at 300.
  harness.Step();
  EXPECT_EQ(harness.store().GetInt("Point"), 300);
  EXPECT_EQ(harness.OutputLines("toast: POINT +100").size(), 3u);
  harness.HoldKey("X", true);
  harness.Step();
  EXPECT_FALSE(harness.store().HasKey("Point"));
}

TEST_F(DataManagerTest, StatisticsFillTheArraysAndTheRecommendationBase) {
  harness.Boot();
  harness.Step();
  for (int i = 0; i < 45; ++i) {
    // Index i belongs to ball i + 1 in all the statistics arrays.
    EXPECT_EQ(dm().ballNum[static_cast<size_t>(i)], i + 1);
    EXPECT_GT(dm().ball_choiceCount[static_cast<size_t>(i)], 0);
  }
  const RecommendNumbers* rec = harness.Find("RecommendButton")->GetComponent<RecommendNumbers>();
  ASSERT_NE(rec, nullptr);
  int inBase = 0;
  for (size_t i = 0; i < 45; ++i) {
    // A ball enters the base only if it reaches all three thresholds, and a value equal to the
    // threshold counts. The test reads the thresholds from the component, so tuning them does not
    // break this loop. A ball that fails leaves 0 in its place instead of shifting the later ones.
    const bool passes = dm().ball_choiceRate[i] >= rec->minChoiceRate &&
                        dm().ball_choiceCount_5weeks[i] >= rec->min5weekCount &&
                        dm().ball_choiceCount_10weeks[i] >= rec->min10weekCount;
    EXPECT_EQ(rec->recommendBaseNumbers[i], passes ? static_cast<int32_t>(i + 1) : 0)
        << "ball " << i + 1;
    inBase += passes;
  }
  EXPECT_GE(inBase, 7);  // enough for a recommendation with the shipped thresholds
}

// A statistics table with one row changed, for the failure paths.
std::string StatsTable(int rows, const std::string& row3 = "") {
  std::ostringstream t;
  t << "num,choiceCount,choiceRate,choiceCount_5weeks,choiceRate_5weeks,choiceCount_10weeks,"
       "choiceRate_10weeks\n";
  for (int i = 1; i <= rows; ++i) {
    if (i == 3 && !row3.empty())
      t << row3 << "\n";
    else
      t << i << ",100,2.50,1,3.33,2,3.33\n";
  }
  return t.str();
}

// Whatever the statistics table holds, the start-up shows the balance and runs the daily
// check; a bad row is refused with a line naming the file, the row and the value, and
// its ball keeps no statistics.
TEST_F(DataManagerTest, ABrokenStatisticsTableCostsItsRowsNeverTheDailyReward) {
  // An empty logged text skips the log check, and an empty table selects the run without any
  // tables.
  struct Case {
    const char* what;
    std::string table;
    int refusedBall;  // 0: none refused by value (the whole table or its end is missing)
    const char* logged;
  };
  const Case cases[] = {
      {"rate without a fractional part", StatsTable(45, "3,100,2,1,3.33,2,3.33"), 3,
       "Lotto_excel.csv row 3: \"choiceRate\" is no rate"},
      {"count with a decimal point", StatsTable(45, "3,100.0,2.50,1,3.33,2,3.33"), 3,
       "Lotto_excel.csv row 3: \"choiceCount\" is no count"},
      {"missing column", StatsTable(45, "3,100,2.50,1,3.33,2"), 3,
       "Lotto_excel.csv row 3: \"choiceRate_10weeks\" is missing"},
      {"num 99", StatsTable(45, "99,100,2.50,1,3.33,2,3.33"), 3,
       "Lotto_excel.csv row 3: num 99 out of 1..45"},
      {"a negative rate", StatsTable(45, "3,100,-9.59,1,3.33,2,3.33"), 3,
       "Lotto_excel.csv row 3: a rate outside 0..100"},
      {"an empty row", StatsTable(45, ""), 0, ""},
      {"more than 45 rows", StatsTable(46), 0, "more than 45 data rows"},
      {"no table at all", "", 0, "Lotto_excel.csv could not be loaded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture's own harness is never booted here, so DataManager::instance belongs to this
    // case's game.
    test::GameHarness h;
    test::TempDir assets;
    std::string table = c.table;
    // StatsTable takes an empty row3 to mean no change, so the blank line is cut in afterwards.
    // The search finds the line break before row 3, and only the text up to the next break is
    // removed, leaving 44 rows with data.
    if (std::string(c.what) == "an empty row") {
      const size_t row3 = table.find("\n3,");
      table.replace(row3 + 1, table.find('\n', row3 + 1) - row3 - 1, "");
    }
    if (c.table.empty()) {
      // Only the scene's config, no tables anywhere.
      assets.Write("config/main2.toml", test::ShippedConfig());
      h.ReplaceAssets(assets.path());
    } else {
      assets.Write("tables/Lotto_excel.csv", table);
      h.SetAssetsOverride(assets.path());
    }
    // Day 2 of a player with 40 points: the reward is due.
    h.store().SetInt("Point", 40);
    const LocalDateTime now = CurrentLocalDateTime(h.device());
    // The stored time lies 90000 seconds back, which is 25 hours, so it falls on an earlier
    // calendar day whatever the hour of the device clock.
    h.store().SetString(
        "Time",
        EncodeStoredInstant(h.device(), *LocalDateTime::FromTicks(
                                            now.Ticks() - 90000 * LocalDateTime::kTicksPerSecond)));
    h.Boot();
    h.Step();
    DataManager& d = *DataManager::instance;
    EXPECT_TRUE(d.startupCompleted());
    EXPECT_FALSE(d.statisticsLoaded());
    if (*c.logged) {
      EXPECT_TRUE(h.log().Contains(LogLevel::Error, c.logged)) << c.logged;
    }
    // 40 points plus a daily reward of 150 make 190.
    EXPECT_EQ(h.TextOf("PointText"), "My Lucky Coin : 190");
    EXPECT_EQ(h.store().GetInt("Point", -1), 190);
    EXPECT_EQ(h.store().GetInt("dailyMiniGameHP", -1), 5);
    if (c.refusedBall) {
      for (int i = 0; i < 45; ++i)
        EXPECT_EQ(d.ballNum[static_cast<size_t>(i)], i + 1 == c.refusedBall ? 0 : i + 1)
            << "ball " << i + 1;
    }
    // No lucky rate is below 0, whatever the statistics.
    for (int first = 1; first <= 40; first += 3)
      EXPECT_GE(d.ComputeRate(first, first + 1, first + 2, first + 3, first + 4, first + 5), 0.0f);
  }
}

TEST_F(DataManagerTest, LuckyRateFollowsTheFormulaAndReseedsFromTheGameClock) {
  harness.Boot();
  harness.Step();
  auto& rate = dm().ball_choiceRate;
  // A rate of 2.0 cancels the formula's base term, since (2 - 2) * 7 is 0 for every ball, so the
  // result is the bonus alone: 0, 1 or 2.
  rate.fill(2.0f);
  std::set<float> seen;
  for (int i = 0; i < 60; ++i) {
    harness.Step();
    const float r = dm().ComputeRate(1, 2, 3, 4, 5, 6);
    EXPECT_TRUE(r == 0.0f || r == 1.0f || r == 2.0f) << r;
    seen.insert(r);
  }
  EXPECT_GE(seen.size(), 2u);  // the bonus varies with the clock
  // At 3.0 each ball gives (3 - 2) * 7 = 7 and the mean of six is 7, so the bonus makes it 7, 8 or
  // 9. No Step lies between the next two calls, which keeps the clock and thus the bonus equal.
  rate.fill(3.0f);
  const float a = dm().ComputeRate(1, 2, 3, 4, 5, 6);
  const float b = dm().ComputeRate(40, 41, 42, 43, 44, 45);  // same clock, same seed, same bonus
  EXPECT_EQ(a, b);
  EXPECT_TRUE(a == 7.0f || a == 8.0f || a == 9.0f) << a;

  rate[0] = 2.31f;
  rate[1] = 1.97f;
  const float r = dm().ComputeRate(1, 2, 45, 45, 45, 45);
  // The sum is built in the order of the arguments, because float addition rounds at each step and
  // the bonus is compared exactly. By hand: 2.17 - 0.21 + 28 = 29.96, and a sixth of that is about
  // 4.99.
  float expect = (2.31f - 2.0f) * 7.0f + (1.97f - 2.0f) * 7.0f;
  for (int k = 0; k < 4; ++k) expect = expect + (3.0f - 2.0f) * 7.0f;
  expect = expect / 6.0f;
  const float bonus = r - expect;
  EXPECT_TRUE(bonus == 0.0f || bonus == 1.0f || bonus == 2.0f) << r;

  LogCapture log;
  dm().ComputeRate(0, 46, 1, 2, 3, 4);  // a bad ball number is logged, never read out of range
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ball 0"));
}

}  // namespace
}  // namespace brim
