/*
 * Presses "Lucky Picks" in the main scene and checks its outcomes: below 50 points the shop opens,
 * an unusable base or entry count is refused without a charge, and otherwise 50 points buy a
 * report with six numbers and a rate. The fixture's Boot stores the balance and, if given, a
 * statistics table from which start-up builds the base. Tests then press the button and compare
 * the component's fields, the panel texts, the stored points and the toasts. The last tests alter
 * the component directly to reach sizes and steps that the scene does not produce.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>

#include "numbers/RecommendNumbers.h"
#include "platform/Object.h"
#include "state/DataManager.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

// A statistics table in which exactly the balls of `base` pass any sensible thresholds
// (rate 9.99, counts 9) and every other ball fails them (rate 0.50, counts 0).
std::string TableWithBase(const std::set<int>& base) {
  std::ostringstream t;
  t << "num,choiceCount,choiceRate,choiceCount_5weeks,choiceRate_5weeks,choiceCount_10weeks,"
       "choiceRate_10weeks\n";
  // Every ball gets a row, in the base or not. With base {3}, row 3 reads
  // "3,200,9.99,9,30.00,9,15.00" and row 4 reads "4,40,0.50,0,0.00,0,0.00".
  for (int n = 1; n <= 45; ++n) {
    if (base.count(n))
      t << n << ",200,9.99,9,30.00,9,15.00\n";
    else
      t << n << ",40,0.50,0,0.00,0,0.00\n";
  }
  return t.str();
}

// Builds the expected rate text on its own, without the game's formatting. The doubled percent
// sign prints a single one, so 7.5 gives "7.50 %".
std::string TwoDecimalsPercent(float rate) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f %%", static_cast<double>(rate));
  return buffer;
}

// Each test gets a fresh harness and asset folder. Boot has to run before the other helpers,
// because dm() and rec() dereference objects that exist once the scene is up.
class RecommendNumbersTest : public ::testing::Test {
 protected:
  // Boots the main scene with `balance` stored; with a base, on a fixture table.
  // The player closes what the last press opened, then presses "Lucky Picks" again.
  bool PressRecommend() {
    // Neither panel need be open, so inactive buttons are skipped. An active close button that
    // cannot be pressed makes the helper return false, which fails the caller's assertion.
    for (const char* close : {"RecommendReportCloseButton", "RecommendShopCloseButton"})
      if (harness.IsActive(close) && !harness.Press(close)) return false;
    return harness.Press("RecommendButton");
  }
  void Boot(int32_t balance, const std::set<int>* base = nullptr) {
    // The table and the balance must be in place before harness.Boot(), since start-up reads them.
    if (base) {
      assets.Write("tables/Lotto_excel.csv", TableWithBase(*base));
      harness.SetAssetsOverride(assets.path());
    }
    harness.store().SetInt("Point", balance);
    harness.Boot();
    harness.Step();
    // A failed ASSERT here leaves only this helper, not the test that called it.
    ASSERT_TRUE(harness.ToMenu());
    ASSERT_TRUE(dm().startupCompleted());
    // Drops start-up output so that Toasts() counts only what the test itself causes.
    harness.ClearOutput();
  }
  DataManager& dm() { return *DataManager::instance; }
  RecommendNumbers& rec() {
    return *harness.Find("RecommendButton")->GetComponent<RecommendNumbers>();
  }
  // Unused places in the base array hold 0 and are skipped. The set merges repeats, so its size is
  // the count of different numbers, which is what a draw without repeats needs.
  std::set<int32_t> Base() {
    std::set<int32_t> base;
    for (int32_t n : rec().recommendBaseNumbers)
      if (n != 0) base.insert(n);
    return base;
  }
  std::vector<std::string> Toasts() { return harness.OutputLines("toast: "); }
  std::vector<std::string> ShownNumbers() {
    std::vector<std::string> shown;
    for (int k = 1; k <= 6; ++k)
      shown.push_back(harness.TextOf("RecommendNumber" + std::to_string(k)));
    return shown;
  }
  // Compares the balance both in the store and in memory, since a charge could reach one without
  // the other. The expected vector takes its length from the actual one, so this checks for zeros
  // whatever the entry count.
  void ExpectNothingHappened(int32_t balance) {
    EXPECT_FALSE(harness.IsActive("RecommendReportUI"));
    EXPECT_EQ(harness.store().GetInt("Point"), balance);
    EXPECT_EQ(dm().point, balance);
    EXPECT_EQ(rec().recommendNumbers, std::vector<int32_t>(rec().recommendNumbers.size(), 0));
    EXPECT_EQ(ShownNumbers(), std::vector<std::string>(6, ""));
  }

  test::GameHarness harness;
  test::TempDir assets;
};

TEST_F(RecommendNumbersTest, TooFewPointsOpenTheShopAndChargeNothing) {
  // One point below the price of 50.
  Boot(49);
  EXPECT_FALSE(harness.IsActive("RecommendShopUI"));
  EXPECT_FALSE(harness.IsActive("RecommendReportUI"));
  ASSERT_TRUE(PressRecommend());
  EXPECT_TRUE(harness.IsActive("RecommendShopUI"));
  EXPECT_EQ(harness.TextOf("RecommendShopTitle"), "Not enough coins");
  ExpectNothingHappened(49);
  EXPECT_TRUE(Toasts().empty());

  ASSERT_TRUE(harness.Press("RecommendShopCloseButton"));
  EXPECT_FALSE(harness.IsActive("RecommendShopUI"));
}

TEST_F(RecommendNumbersTest, PanelTextsFollowTheLanguage) {
  harness.device().language = "ko";
  Boot(100);
  ASSERT_TRUE(PressRecommend());  // 50 left
  EXPECT_EQ(harness.TextOf("RecommendReportTitle"), "오늘의 추천 번호");
  EXPECT_EQ(harness.TextOf("RecommendReportCloseButtonText"), "닫기");
  ASSERT_TRUE(PressRecommend());  // 0 left
  ASSERT_TRUE(PressRecommend());  // the shop
  EXPECT_EQ(harness.TextOf("RecommendShopTitle"), "코인이 부족해요");
}

TEST_F(RecommendNumbersTest, PurchaseShowsSixDistinctBaseNumbersAndCharges) {
  // Exactly the price, so the purchase must succeed and leave 0.
  Boot(50);
  const std::set<int32_t> base = Base();
  ASSERT_GE(base.size(), 7u);
  // No Step may come between this press and the ComputeRate call below: the bonus depends on the
  // game clock, and a moved clock could give another rate.
  ASSERT_TRUE(PressRecommend());

  EXPECT_TRUE(harness.IsActive("RecommendReportUI"));
  EXPECT_FALSE(harness.IsActive("RecommendShopUI"));
  const std::vector<int32_t>& drawn = rec().recommendNumbers;
  // Seven entries are drawn although the report shows six. The seventh must also be distinct and
  // from the base, but has no text to compare.
  ASSERT_EQ(drawn.size(), 7u);
  EXPECT_EQ(std::set<int32_t>(drawn.begin(), drawn.end()).size(), 7u) << "no entry repeats";
  for (size_t k = 0; k < drawn.size(); ++k) {
    EXPECT_TRUE(base.count(drawn[k])) << drawn[k] << " is not in the base";
    if (k < 6) {
      EXPECT_EQ(harness.TextOf("RecommendNumber" + std::to_string(k + 1)),
                std::to_string(drawn[k]));
    }
  }
  // Same game clock, same seed, same bonus: the shown rate is the formula's.
  const float expected =
      rec().upPoint + dm().ComputeRate(drawn[0], drawn[1], drawn[2], drawn[3], drawn[4], drawn[5]);
  EXPECT_EQ(harness.TextOf("RecommendRateText"), TwoDecimalsPercent(expected));

  EXPECT_EQ(harness.store().GetInt("Point"), 0);
  EXPECT_EQ(harness.TextOf("PointText"), "My Lucky Coin : 0");
  EXPECT_EQ(Toasts(), std::vector<std::string>{"toast: POINT -50"});

  ASSERT_TRUE(harness.Press("RecommendReportCloseButton"));
  EXPECT_FALSE(harness.IsActive("RecommendReportUI"));
}

TEST_F(RecommendNumbersTest, RateTextHasTwoDecimalsAndAPercentSignAsOnTheResultCard) {
  Boot(1000);
  // Every rate 2.0 makes the lucky rate the bonus alone (0, 1 or 2).
  dm().ball_choiceRate.fill(2.0f);
  // Each allowed set is upPoint plus a bonus of 0, 1 or 2, so 7.5 allows 7.50, 8.50 and 9.50. The
  // float nearest to 12.345 lies slightly above it, so it rounds to 12.35 and not 12.34.
  const struct {
    float upPoint;
    std::set<std::string> allowed;
  } cases[] = {
      {7.5f, {"7.50 %", "8.50 %", "9.50 %"}},
      {0.0f, {"0.00 %", "1.00 %", "2.00 %"}},
      {12.345f, {"12.35 %", "13.35 %", "14.35 %"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.upPoint);
    rec().upPoint = c.upPoint;
    ASSERT_TRUE(PressRecommend());
    EXPECT_TRUE(c.allowed.count(harness.TextOf("RecommendRateText")))
        << harness.TextOf("RecommendRateText");
    harness.Step();
  }
}

TEST_F(RecommendNumbersTest, BaseOfSevenGivesAllSevenInDrawnOrder) {
  const std::set<int> seven = {3, 9, 17, 22, 30, 38, 44};
  // Pays for exactly eight purchases, which is why the balance must end at 0.
  Boot(50 * 8, &seven);
  // Confirms that the fixture table selects just these seven balls, as the checks in the loop rely
  // on it.
  ASSERT_EQ(Base(), std::set<int32_t>(seven.begin(), seven.end()));
  std::set<std::vector<int32_t>> orders;
  for (int purchase = 0; purchase < 8; ++purchase) {
    SCOPED_TRACE(purchase);
    ASSERT_TRUE(PressRecommend());
    // A copy, because the next purchase draws into the same vector.
    const std::vector<int32_t> drawn = rec().recommendNumbers;
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()), seven);
    for (size_t k = 0; k < 6; ++k)
      EXPECT_EQ(harness.TextOf("RecommendNumber" + std::to_string(k + 1)),
                std::to_string(drawn[k]));
    orders.insert(drawn);
    harness.Step();
  }
  // Each purchase must use all seven numbers, so the draws can differ in order only. Sorted
  // entries would leave a single element in this set.
  EXPECT_GT(orders.size(), 1u) << "entries keep their random drawing order";
  EXPECT_EQ(harness.store().GetInt("Point"), 0);
  EXPECT_EQ(Toasts().size(), 8u);
}

TEST_F(RecommendNumbersTest, TooSmallBaseIsRefusedBeforeDrawing) {
  const std::set<int> six = {1, 2, 3, 4, 5, 6};
  const std::set<int> none = {};
  const struct {
    const char* what;
    const std::set<int>* table;
    std::vector<int32_t> preset;  // replaces the base after start-up when not empty
    const char* language;
    const char* toast;
  } cases[] = {
      {"six numbers for seven entries",
       &six,
       {},
       "en",
       "toast: No numbers can be recommended right now. Your coins are untouched."},
      {"an empty base",
       &none,
       {},
       "ko",
       "toast: 지금은 번호를 추천할 수 없어요. 코인은 그대로예요."},
      {"seven entries but six different numbers",
       &six,
       {5, 5, 6, 7, 8, 9, 10},
       "en",
       "toast: No numbers can be recommended right now. Your coins are untouched."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs its own start-up with its own table and language, so the fixture's harness
    // stays unbooted in this test.
    test::GameHarness h;
    test::TempDir dir;
    dir.Write("tables/Lotto_excel.csv", TableWithBase(*c.table));
    h.SetAssetsOverride(dir.path());
    h.device().language = c.language;
    // Enough for two purchases, so a refusal cannot come from a lack of points.
    h.store().SetInt("Point", 100);
    h.Boot();
    h.Step();
    ASSERT_TRUE(h.ToMenu());
    RecommendNumbers& r = *h.Find("RecommendButton")->GetComponent<RecommendNumbers>();
    if (!c.preset.empty()) {
      r.recommendBaseNumbers.fill(0);
      // The preset lands at indexes 10 to 16 with zeros around it. It has seven nonzero entries
      // but 5 occurs twice, leaving six different numbers. A check that merely counted filled
      // places would let it through, and seven distinct entries could never be drawn.
      std::copy(c.preset.begin(), c.preset.end(), r.recommendBaseNumbers.begin() + 10);
    }
    // Taken after the preset is applied, so the later comparison shows that the refusal leaves the
    // base as it found it.
    const auto baseBefore = r.recommendBaseNumbers;
    h.ClearOutput();

    ASSERT_TRUE(h.Press("RecommendButton"));  // returns: the drawing never started
    EXPECT_EQ(h.OutputLines("toast: "), std::vector<std::string>{c.toast});
    EXPECT_TRUE(h.log().Contains(LogLevel::Warning, "recommendation refused"));
    EXPECT_FALSE(h.IsActive("RecommendReportUI"));
    EXPECT_FALSE(h.IsActive("RecommendShopUI"));
    EXPECT_EQ(h.store().GetInt("Point"), 100);
    EXPECT_EQ(r.recommendNumbers, std::vector<int32_t>(7, 0));
    EXPECT_EQ(r.recommendBaseNumbers, baseBefore);
    EXPECT_EQ(r.step, 0);
  }
}

TEST_F(RecommendNumbersTest, OddSceneCountsNeverReadOutOfRange) {
  Boot(500);
  const size_t baseSize = Base().size();

  // More entries than the six shown: all drawn distinct, the first six shown.
  rec().recommendNumbers.assign(10, 0);
  // Ten distinct entries need at least ten base numbers; with fewer, the purchase would be
  // refused.
  ASSERT_GE(baseSize, 10u);
  ASSERT_TRUE(PressRecommend());
  // Copied so that ten[4] is still known after the next purchase redraws the entries. That value
  // shows that the fifth text was left alone.
  const std::vector<int32_t> ten = rec().recommendNumbers;
  EXPECT_EQ(std::set<int32_t>(ten.begin(), ten.end()).size(), 10u);
  // The price is per purchase, not per entry: ten entries still cost 50.
  EXPECT_EQ(harness.store().GetInt("Point"), 450);

  // Fewer number texts than six: the existing ones are filled, the rest is skipped.
  rec().recommendText.resize(4);
  rec().recommendNumbers.assign(7, 0);
  ASSERT_TRUE(PressRecommend());
  EXPECT_EQ(harness.TextOf("RecommendNumber4"), std::to_string(rec().recommendNumbers[3]));
  EXPECT_EQ(harness.TextOf("RecommendNumber5"), std::to_string(ten[4])) << "left from before";
  EXPECT_TRUE(harness.log().Contains(LogLevel::Warning, "4 number texts"));
  EXPECT_EQ(harness.store().GetInt("Point"), 400);

  // Fewer entries than the report rates: refused, nothing charged.
  rec().recommendNumbers.assign(3, 0);
  harness.ClearOutput();
  ASSERT_TRUE(PressRecommend());
  EXPECT_TRUE(harness.log().Contains(LogLevel::Error, "the report needs 6"));
  EXPECT_EQ(rec().recommendNumbers, std::vector<int32_t>(3, 0));
  EXPECT_EQ(harness.store().GetInt("Point"), 400);
  // Output was cleared just before the press, so this is the refusal's toast alone. A charge would
  // have added a "POINT -50" toast.
  EXPECT_EQ(Toasts().size(), 1u);

  // Asked for directly on an empty base, one number gives 0 instead of looping.
  rec().recommendBaseNumbers.fill(0);
  EXPECT_EQ(rec().ChoiceAnumber(), 0);
  EXPECT_TRUE(harness.log().Contains(LogLevel::Error, "holds no ball number"));
}

TEST_F(RecommendNumbersTest, DuplicateTestLooksOnlyAtEarlierEntries) {
  // No points are needed, because CheckResult is called directly and nothing is bought.
  Boot(0);
  RecommendNumbers& r = rec();
  r.recommendNumbers = {4, 8, 15, 16, 23, 42, 7};
  // True means that n is accepted. At step 2 only 4 and 8 are compared, so 15 passes and 8 does
  // not; at step 6 the 42 at index 5 is found. Steps 0 and -1 give false even for 99, which is in
  // no entry. Step 100 stops at the seven entries, finding 7 but not 99.
  const struct {
    int32_t step, n;
    bool result;
  } cases[] = {
      {0, 99, false},                                    // the first entry is never tested
      {-1, 99, false}, {2, 15, true},                    // 15 sits at index 2, not before it
      {2, 8, false},   {6, 42, false}, {100, 7, false},  // a step past the end looks at every entry
      {100, 99, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.step) + " / " + std::to_string(c.n));
    r.step = c.step;
    EXPECT_EQ(r.CheckResult(c.n), c.result);
  }
}

}  // namespace
}  // namespace brim
