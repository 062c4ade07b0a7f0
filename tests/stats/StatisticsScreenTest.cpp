// The statistics screen and the saved sets' past results, played as a player would: open
// from the menu, choose a window, tap bars, read the texts; every figure is checked
// against the draw history file as the test itself counts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/ui/Widgets.h"
#include "state/DrawHistory.h"
#include "support/DrawHistoryFile.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

// Gives a share in the form the screen prints: 1 of 3 becomes "33.33 %". `draws` must not be 0.
std::string Share(int count, int draws) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f %%", 100.0 * count / draws);
  return text;
}

// The figures of the newest `window` rows (0: all), as the test counts them.
struct Window {
  int draws = 0, first = 0, last = 0;
  // count and bonus cover the window only, lastSeen every row. Index 0 is unused in all three.
  std::array<int, 46> count{}, bonus{}, lastSeen{};
  // One entry for each sum bin, in the order of `edges` in Count.
  std::array<int, 8> sums{};
  std::array<int, 7> odd{};
};

// Fills a Window from rows that ascend by round. `window` must not exceed the number of rows,
// because the subtraction below would wrap around; the test that tries the windows asserts more
// than 100 rows first.
Window Count(const std::vector<test::HistoryRow>& rows, int window) {
  Window w;
  const size_t from = window == 0 ? 0 : rows.size() - static_cast<size_t>(window);
  // The highest sum of each bin, inclusive. The first edge not below the sum gives the index: 80
  // goes to 0, 81 to 1 and 150 to 4. Six different numbers up to 45 never pass 255, so an edge is
  // found each time.
  const int edges[] = {80, 100, 120, 140, 160, 180, 200, 255};
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& r = rows[i];
    // Done for rows before the window too, because the screen names the last round over the whole
    // history.
    for (int k = 0; k < 6; ++k) w.lastSeen[r.numbers[k]] = r.round;
    if (i < from) continue;
    if (!w.first) w.first = r.round;
    w.last = r.round;
    ++w.draws;
    int sum = 0, odd = 0;
    for (int k = 0; k < 6; ++k) {
      ++w.count[r.numbers[k]];
      sum += r.numbers[k];
      odd += r.numbers[k] % 2;
    }
    ++w.bonus[r.numbers[6]];
    ++w.odd[odd];
    ++w.sums[std::find_if(std::begin(edges), std::end(edges), [sum](int e) { return sum <= e; }) -
             std::begin(edges)];
  }
  return w;
}

// Looks up an object's rectangle by name. A missing object is reported as a failure and gives an
// empty rectangle, so the test goes on without following a null pointer.
Rect RectOf(const test::GameHarness& h, const std::string& name) {
  const Object* o = h.Find(name);
  EXPECT_TRUE(o) << name;
  return o ? o->GetComponent<RectTransform>()->rect : Rect{};
}

class StatisticsScreenTest : public ::testing::Test {
 protected:
  // Starts the game in the given language and goes through the menu to the statistics screen.
  // Tests that first write saved sets to the store call Boot themselves, so that they can do it
  // before the menu.
  void Open(const std::string& language = "en") {
    h.device().language = language;
    h.Boot();
    ASSERT_TRUE(h.ToMenu());
    ASSERT_TRUE(h.Press("StatisticsButton"));
    // A frame runs after the press before the state of the screen is checked.
    h.Step();
    ASSERT_TRUE(h.IsActive("StatisticsUI"));
  }
  // GoogleTest builds the fixture anew for each test, so each one reads the file again and has a
  // harness of its own.
  const std::vector<test::HistoryRow> rows = test::ReadDrawHistoryFile();
  test::GameHarness h;
};

// For each window button, compares the caption, bars, details and bin counts with the figures from
// Count. Bar heights are compared as ratios to the tallest bar, which keeps those checks free of
// the chart's size in pixels.
TEST_F(StatisticsScreenTest, EveryWindowShowsTheFiguresOfTheDrawHistory) {
  ASSERT_GT(rows.size(), 100u);
  Open();
  // The rounds since a number was drawn are measured from this round, whatever the window.
  const int newest = rows.back().round;
  for (const auto& [button, window] :
       std::vector<std::pair<std::string, int>>{{"StatsWindow10", 10},
                                                {"StatsWindow50", 50},
                                                {"StatsWindow100", 100},
                                                {"StatsWindowAll", 0}}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(h.Press(button));
    h.Step();
    const Window w = Count(rows, window);
    EXPECT_EQ(h.TextOf("StatsCaption"), "Rounds " + std::to_string(w.first) + "-" +
                                            std::to_string(w.last) + " · " +
                                            std::to_string(w.draws) + " draws · line: chance");
    // Each bar's height against the tallest; a tap shows the number's own figures.
    const int most = *std::max_element(w.count.begin(), w.count.end());
    const float tallest =
        RectOf(h, "StatsBarFill" + std::to_string(std::max_element(w.count.begin(), w.count.end()) -
                                                  w.count.begin()))
            .h;
    // The line across each row of bars (1-23, 24-45) stands at the count chance gives:
    // draws x 6/45, on the one scale of both rows.
    const auto tallest_n = std::max_element(w.count.begin(), w.count.end()) - w.count.begin();
    const Rect tallBar = RectOf(h, "StatsBarFill" + std::to_string(tallest_n));
    // Objects of the second row carry the suffix 2, those of the first row none.
    for (const char* row : {"", "2"}) {
      const Rect line = RectOf(h, std::string("StatsExpectedLine") + row);
      // Bar 1 stands for the upper row and bar 45 for the lower. Only the foot, y + h, is used, as
      // y grows downwards.
      const Rect rowBar = RectOf(h, row[0] ? "StatsBarFill45" : "StatsBarFill1");
      // In 100 draws chance gives 100 x 6 / 45 = 13.33; if the most drawn number has 20, the line
      // must stand at 0.667 of the tallest bar.
      EXPECT_NEAR((rowBar.y + rowBar.h - (line.y + line.h / 2)) / tallest,
                  w.draws * 6.0 / 45 / most, 0.01)
          << row;
      EXPECT_EQ(h.TextOf(std::string("StatsScaleTop") + row), std::to_string(most)) << row;
    }
    // The two rows: 1-23 above 24-45, their bars as wide as half the numbers allow.
    EXPECT_EQ(RectOf(h, "StatsBarFill24").x, RectOf(h, "StatsBarFill1").x);
    const auto foot = [&](int n) {
      const Rect r = RectOf(h, "StatsBarFill" + std::to_string(n));
      return r.y + r.h;
    };
    // The lower row's foot lies more than a tallest bar below the upper one's, so no bar of the
    // lower row reaches up into the other.
    EXPECT_GT(foot(24), foot(23) + tallBar.h);
    // At 390 / 720 a bar 26 canvas pixels wide is 14.08 CSS px and just passes.
    EXPECT_GE(RectOf(h, "StatsBar1").w * 390.0f / 720.0f, 14.0f);
    for (int n = 1; n <= 45; ++n) {
      SCOPED_TRACE("number " + std::to_string(n));
      const std::string id = std::to_string(n);
      // Only numbers drawn in the window have their height checked.
      if (w.count[n] > 0) {
        EXPECT_NEAR(RectOf(h, "StatsBarFill" + id).h / tallest, double(w.count[n]) / most, 0.01);
      }
      ASSERT_TRUE(h.Press("StatsBar" + id));
      h.Step();
      EXPECT_EQ(h.TextOf("StatsDetailNumber"), id);
      EXPECT_EQ(h.TextOf("StatsDetailCount"), std::to_string(w.count[n]) + " of " +
                                                  std::to_string(w.draws) + " draws (" +
                                                  Share(w.count[n], w.draws) + ")");
      // Taken over the full history: with the newest round 1210, a number last drawn in 1200 reads
      // "(10 ago)" even when the window no longer reaches back to it.
      const int since = newest - w.lastSeen[n];
      EXPECT_EQ(
          h.TextOf("StatsDetailLast"),
          "Last: round " + std::to_string(w.lastSeen[n]) +
              (since == 0 ? std::string(" (newest)") : " (" + std::to_string(since) + " ago)"));
      EXPECT_EQ(h.TextOf("StatsDetailBonus"), "As the bonus: " + std::to_string(w.bonus[n]));
    }
    // The object names count from 1, so sum bin 0 is StatsSumCount1, and a draw with no odd number
    // is counted in StatsOddCount1.
    for (size_t b = 0; b < w.sums.size(); ++b)
      EXPECT_EQ(h.TextOf("StatsSumCount" + std::to_string(b + 1)), std::to_string(w.sums[b]))
          << "sum bin " << b;
    for (size_t k = 0; k < w.odd.size(); ++k)
      EXPECT_EQ(h.TextOf("StatsOddCount" + std::to_string(k + 1)), std::to_string(w.odd[k]))
          << k << " odd";
    // The chance lines are pictures over the two bin charts.
    for (const char* line : {"StatsSumChanceLine", "StatsOddChanceLine"}) {
      const RawImage* raw = h.Find(line)->GetComponent<RawImage>();
      // The texture must be there before valid() is called through it.
      ASSERT_TRUE(raw->texture) << line;
      EXPECT_TRUE(raw->texture->valid()) << line;
    }
  }

  // The longest absent, over every round whatever the window: most rounds since first,
  // ties by number.
  std::vector<std::pair<int, int>> absent;  // (-rounds since, number)
  const Window all = Count(rows, 0);
  // Stored negated, so that a plain ascending sort puts the longest absence first and, on a tie,
  // the smaller number: (-12, 7), (-12, 9), (-5, 3).
  for (int n = 1; n <= 45; ++n) absent.emplace_back(-(newest - all.lastSeen[n]), n);
  std::sort(absent.begin(), absent.end());
  // A short window is chosen on purpose, to show that this list does not follow it.
  ASSERT_TRUE(h.Press("StatsWindow10"));
  h.Step();
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(h.TextOf("StatsAbsentNumber" + std::to_string(i + 1)),
              std::to_string(absent[i].second));
    EXPECT_EQ(h.TextOf("StatsAbsentRounds" + std::to_string(i + 1)),
              std::to_string(-absent[i].first) + " rounds");
  }
}

// On a phone 390 CSS px wide the 720-pixel canvas is drawn at 0.54: a touch target of 44
// CSS px is 82 canvas pixels tall, a text of 12 CSS px 22 canvas pixels.
TEST_F(StatisticsScreenTest, EveryTargetAndTextOfTheNewPagesIsPhoneSized) {
  // Both pages are measured from the object tree right after Boot, without being opened.
  h.Boot();
  // A button of 82 canvas pixels comes to 44.4 CSS px, one of 81 to 43.9, which is too small.
  constexpr float kCssPerCanvas = 390.0f / 720.0f;
  // Visits an object and everything below it. A lambda has no name to call itself by, so it is
  // handed itself as `self`; the return type is written out because it can't be deduced while the
  // body calls itself.
  const auto walk = [&](const Object& o, const auto& self) -> void {
    // An object without a RectTransform counts as height 0, so a button lacking one fails the
    // check.
    const Rect r = o.GetComponent<RectTransform>() ? o.GetComponent<RectTransform>()->rect : Rect{};
    if (o.GetComponent<Button>()) {
      EXPECT_GE(r.h * kCssPerCanvas, 44.0f) << o.name;
    }
    if (const Text* t = o.GetComponent<Text>()) {
      EXPECT_GE(t->fontSize * kCssPerCanvas, 12.0f) << o.name;
    }
    for (const auto& child : o.children()) self(*child, self);
  };
  for (const char* page : {"StatisticsUI", "SavedHistoryUI"}) {
    SCOPED_TRACE(page);
    const Object* root = h.Find(page);
    ASSERT_TRUE(root);
    walk(*root, walk);
  }
  // Only the two pages above are walked, so the button that leads to the saved sets' past results
  // is measured on its own.
  EXPECT_GE(RectOf(h, "RecordNumbersHistoryButton").h * kCssPerCanvas, 44.0f);
}

// Steps over both ends of the range: 45 comes before 1, and 1 after 45.
TEST_F(StatisticsScreenTest, KoreanTextsAndTheNeighbourButtonsWrapAround) {
  Open("ko");
  EXPECT_EQ(h.TextOf("StatisticsTitle"), "번호 통계");
  EXPECT_EQ(h.TextOf("StatsDetailCount"), "막대를 누르면 번호별 기록");
  const Window w = Count(rows, 0);
  ASSERT_TRUE(h.Press("StatsNextNumber"));  // nothing chosen yet: the first number
  h.Step();
  EXPECT_EQ(h.TextOf("StatsDetailNumber"), "1");
  ASSERT_TRUE(h.Press("StatsPreviousNumber"));
  h.Step();
  EXPECT_EQ(h.TextOf("StatsDetailNumber"), "45");
  // The Korean line names the draws before the count, the reverse of the English one.
  EXPECT_EQ(h.TextOf("StatsDetailCount"), std::to_string(w.draws) + "회 중 " +
                                              std::to_string(w.count[45]) + "회 (" +
                                              Share(w.count[45], w.draws) + ")");
  EXPECT_EQ(h.TextOf("StatsDetailBonus"), "보너스로 " + std::to_string(w.bonus[45]) + "회");
  ASSERT_TRUE(h.Press("StatsNextNumber"));
  h.Step();
  EXPECT_EQ(h.TextOf("StatsDetailNumber"), "1");
  ASSERT_TRUE(h.Press("StatisticsCloseButton"));
  h.Step();
  EXPECT_FALSE(h.IsActive("StatisticsUI"));
  EXPECT_TRUE(h.IsActive("MainMenu"));
}

// A round that joins the table while the screen is open (the results feed) is counted at
// the next frame, on the statistics screen and on the saved sets' past results alike.
TEST_F(StatisticsScreenTest, ANewRoundInTheTableShowsAtOnce) {
  h.Boot();
  // The same six numbers as the round added below, so this set must come out with a 1st.
  h.store().SetString("Numbers_1", "1 2 3 4 5 6");
  ASSERT_TRUE(h.ToMenu());
  ASSERT_TRUE(h.Press("StatisticsButton"));
  h.Step();
  // Number 1 is among those of the added round, and it must stay chosen while the table grows.
  ASSERT_TRUE(h.Press("StatsBar1"));
  h.Step();
  // Counted from the file, which does not change, so the screen must show one more than these
  // figures.
  const Window w = Count(rows, 0);
  const int next = rows.back().round + 1;
  std::vector<PastDraw> grown = DrawHistory::Shared().draws();
  grown.push_back({next, "", {1, 2, 3, 4, 5, 6, 7}});
  // The table changes with the screen open and no button pressed; the one frame that follows must
  // bring the new figures.
  DrawHistory::Shared().Reset(grown, rows.back().round);
  h.Step();
  EXPECT_EQ(h.TextOf("StatsDetailCount"), std::to_string(w.count[1] + 1) + " of " +
                                              std::to_string(w.draws + 1) + " draws (" +
                                              Share(w.count[1] + 1, w.draws + 1) + ")");
  EXPECT_EQ(h.TextOf("StatsDetailLast"), "Last: round " + std::to_string(next) + " (newest)");
  ASSERT_TRUE(h.Press("StatisticsCloseButton"));
  ASSERT_TRUE(h.Press("CommonButton2"));
  ASSERT_TRUE(h.Press("RecordNumbersHistoryButton"));
  h.Step();
  EXPECT_EQ(h.TextOf("SavedHistoryLast1"), "Last win: " + std::to_string(next) + " (1st)");
}

TEST_F(StatisticsScreenTest, SavedSetsShowWhatTheyWouldHaveWon) {
  h.Boot();
  // A set made of this row's six main numbers is sure to have at least one 1st.
  const auto& r = rows.at(rows.size() / 2);
  const std::string wonFirst = std::to_string(r.numbers[0]) + " " + std::to_string(r.numbers[1]) +
                               " " + std::to_string(r.numbers[2]) + " " +
                               std::to_string(r.numbers[3]) + " " + std::to_string(r.numbers[4]) +
                               " " + std::to_string(r.numbers[5]);
  // Slots 2 and 4 hold no set a ticket could hold; they are left out and the rest packed.
  h.store().SetString("Numbers_1", "7 19 23 31 38 44");
  // Three numbers are too few, and slot 4 below has 5 twice.
  h.store().SetString("Numbers_2", "1 2 3");
  h.store().SetString("Numbers_3", wonFirst);
  h.store().SetString("Numbers_4", "5 5 6 7 8 9");
  ASSERT_TRUE(h.ToMenu());
  ASSERT_TRUE(h.Press("CommonButton2"));
  ASSERT_TRUE(h.Press("RecordNumbersHistoryButton"));
  h.Step();
  EXPECT_EQ(h.TextOf("SavedHistoryCaption"), "Each set against the " + std::to_string(rows.size()) +
                                                 " past rounds (1-" +
                                                 std::to_string(rows.back().round) + ")");
  // `row` is the place on the page and `slot` the place in the store: with slot 2 left out, slot 3
  // moves up to row 2.
  for (const auto& [row, slot, text] : std::vector<std::tuple<int, int, std::string>>{
           {1, 1, "7 19 23 31 38 44"}, {2, 3, wonFirst}}) {
    SCOPED_TRACE(text);
    std::array<int, 6> set{};
    std::sscanf(text.c_str(), "%d %d %d %d %d %d", &set[0], &set[1], &set[2], &set[3], &set[4],
                &set[5]);
    std::array<int, 5> ranks{};
    int lastRound = 0, lastRank = 0;
    for (const auto& d : rows) {
      int main = 0;
      for (int k = 0; k < 6; ++k) main += std::count(set.begin(), set.end(), d.numbers[k]);
      const bool bonus = std::count(set.begin(), set.end(), d.numbers[6]) > 0;
      // Three hits are a 5th, four a 4th and six a 1st; with five, the bonus decides between 2nd
      // and 3rd.
      const int rank = main == 6   ? 1
                       : main == 5 ? (bonus ? 2 : 3)
                       : main == 4 ? 4
                       : main == 3 ? 5
                                   : 0;
      if (!rank) continue;
      ++ranks[rank - 1];
      // Overwritten at each win, so the newest one is left, as the rows ascend by round.
      lastRound = d.round;
      lastRank = rank;
    }
    const std::string n = std::to_string(row);
    EXPECT_EQ(h.TextOf("SavedHistorySlot" + n), std::to_string(slot));
    EXPECT_EQ(h.TextOf("SavedHistory" + n + "Ball1Number"), std::to_string(set[0]));
    EXPECT_EQ(h.TextOf("SavedHistoryRanks" + n),
              "1st " + std::to_string(ranks[0]) + " · 2nd " + std::to_string(ranks[1]) + " · 3rd " +
                  std::to_string(ranks[2]) + " · 4th " + std::to_string(ranks[3]) + " · 5th " +
                  std::to_string(ranks[4]));
    // The empty first entry lets a rank be its own index; it is never shown, since without a win
    // the text is "No win yet".
    const char* names[] = {"", "1st", "2nd", "3rd", "4th", "5th"};
    EXPECT_EQ(h.TextOf("SavedHistoryLast" + n),
              lastRound ? "Last win: " + std::to_string(lastRound) + " (" + names[lastRank] + ")"
                        : std::string("No win yet"));
  }
  EXPECT_TRUE(h.IsActive("SavedHistoryRow2"));
  EXPECT_FALSE(h.IsActive("SavedHistoryRow3"));
  EXPECT_FALSE(h.IsActive("SavedHistoryEmpty"));

  // Cleared, the page says there is nothing to compare.
  ASSERT_TRUE(h.Press("SavedHistoryCloseButton"));
  // Clearing takes a second press to confirm, and only then may the page be empty.
  ASSERT_TRUE(h.Press("RecordNumbersClearButton"));
  ASSERT_TRUE(h.Press("RecordClearConfirmButton"));
  ASSERT_TRUE(h.Press("RecordNumbersHistoryButton"));
  h.Step();
  EXPECT_TRUE(h.IsActive("SavedHistoryEmpty"));
  EXPECT_FALSE(h.IsActive("SavedHistoryRow1"));
}

}  // namespace
}  // namespace brim
