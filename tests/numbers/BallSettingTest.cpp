/*
 * Drives the choice of which of the 45 balls take part, through the booted main scene, by pressing
 * the widgets a player would and reading texts, flags, log and toasts. Rows, browser and filter
 * all act on one set of flags, so most tests change a flag through one of them and check that the
 * others follow. The fixture boots and opens the panel. Anything the scene reads at its start,
 * such as the language, the statistics table or the config, is set before that. Tests that need a
 * fresh start for each case build their own harness inside the loop.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

#include "numbers/BallSetting.h"
#include "numbers/BallSettingList.h"
#include "numbers/BallToggle.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/ui/Widgets.h"
#include "state/DataManager.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

// Counts of one ball in a statistics table: all draws, last 5 weeks, last 10 weeks.
using Counts = std::tuple<int, int, int>;

// A statistics table where every ball has counts 100 / 1 / 2 unless listed.
std::string StatsTable(const std::map<int, Counts>& special) {
  std::ostringstream t;
  t << "num,choiceCount,choiceRate,choiceCount_5weeks,choiceRate_5weeks,choiceCount_10weeks,"
       "choiceRate_10weeks\n";
  for (int ball = 1; ball <= 45; ++ball) {
    // Both windows default to nonzero, so the low-percentage filter leaves an unlisted ball alone;
    // a test lists only the balls it wants filtered or checked.
    Counts c{100, 1, 2};
    if (auto it = special.find(ball); it != special.end()) c = it->second;
    // The rates are the same for each ball whatever its counts; only the counts vary. For example
    // {7, {123, 3, 4}} gives the row "7,123,2.50,3,3.33,4,3.33".
    t << ball << "," << std::get<0>(c) << ",2.50," << std::get<1>(c) << ",3.33," << std::get<2>(c)
      << ",3.33\n";
  }
  return t.str();
}

// Holds one harness with one optional table override, and helpers that fold several widgets into a
// single string so that one comparison covers them together.
class BallSettingTest : public ::testing::Test {
 protected:
  // Boots the main scene in a device language and opens the ball selection panel.
  void OpenPanel(const std::string& language = "en") {
    // Set before Boot so that the scene builds its texts in this language.
    harness.device().language = language;
    harness.Boot();
    harness.Step();
    ASSERT_TRUE(harness.ToMenu());
    // The panel must start hidden, or the check after the press would prove nothing.
    ASSERT_FALSE(harness.IsActive("BallSettingUI"));
    ASSERT_TRUE(harness.Press("CommonButton1"));
    harness.Step();
    ASSERT_TRUE(harness.IsActive("BallSettingUI"));
  }
  // Call before OpenPanel, which boots the scene; the override directory holds just this one
  // table.
  void UseTable(const std::map<int, Counts>& special) {
    assets.Write("tables/Lotto_excel.csv", StatsTable(special));
    harness.SetAssetsOverride(assets.path());
  }
  // Looks the component up on each call instead of keeping a pointer, so it also finds the new one
  // after the scene has been loaded again.
  BallSetting& selection() {
    Object* o = harness.Find("BallSetting");
    EXPECT_NE(o, nullptr);
    return *o->GetComponent<BallSetting>();
  }
  BallSettingList& browser() {
    return *harness.Find("BallListBrowser")->GetComponent<BallSettingList>();
  }
  // Flags are indexed by the ball number itself, with flag 0 belonging to no ball, while the count
  // arrays of DataManager are indexed by ball number minus one.
  bool Used(int ball) { return selection().BallSet[static_cast<size_t>(ball)]; }
  // Compares whole lines, not parts of them: a search for "7 count 55" inside the text would also
  // hit "17 count 55".
  int LogLines(const std::string& exact) {
    int n = 0;
    for (const LogLine& line : harness.log().Lines()) n += line.text == exact;
    return n;
  }
  // Title, counts, mark and line of the browser.
  std::string Browser() {
    // Gives for example "Ball Number 7 | 3 4 | X Not used".
    return harness.TextOf("CurrentBallInfoText") + " | " +
           harness.TextOf("CurrentBallCount5wText") + " " +
           harness.TextOf("CurrentBallCount10wText") + " | " + harness.TextOf("ToggleUseText") +
           " " + harness.TextOf("ToggleUsingMessageText");
  }
  // Gives for example "X Not used"; the mark and message widgets are named after the row's own
  // button.
  std::string Row(int ball) {
    const std::string n = "BallToggle" + std::to_string(ball);
    return harness.TextOf(n + "Mark") + " " + harness.TextOf(n + "Message");
  }

  // Declared before the harness, so it is destroyed after it and outlives the harness that was
  // pointed at its path.
  test::TempDir assets;
  test::GameHarness harness;
};

TEST_F(BallSettingTest, EveryNumberTakesPartWheneverTheSceneStarts) {
  OpenPanel();
  for (int ball = 0; ball <= 45; ++ball) EXPECT_TRUE(Used(ball)) << "flag " << ball;
  // Two numbers go out first, so that the scene load below has something to restore.
  ASSERT_TRUE(harness.Press("BallToggle3"));
  ASSERT_TRUE(harness.Press("BallToggle45"));
  EXPECT_FALSE(Used(3));

  // Leaving and entering the main scene again brings every number back.
  ASSERT_TRUE(harness.engine().LoadScene("main2"));
  harness.Step(2);
  for (int ball = 0; ball <= 45; ++ball) EXPECT_TRUE(Used(ball)) << "flag " << ball;
  EXPECT_FALSE(harness.IsActive("BallSettingUI"));
}

TEST_F(BallSettingTest, MenuButtonOpensThePanelAndCloseHidesIt) {
  OpenPanel();
  const DataManager& dm = *DataManager::instance;
  EXPECT_EQ(harness.TextOf("BallSettingTitle"), "Choose Numbers");
  EXPECT_EQ(harness.TextOf("BallSettingCloseButtonText"), "Close");
  EXPECT_EQ(harness.TextOf("CurrentBallCount5wTitle"), dm.recent5WeeksText);
  // The browser opens on ball 1, whose counts are at index 0. No table is set here, so the
  // expected counts are taken from DataManager and not written out.
  EXPECT_EQ(Browser(), "Ball Number 1 | " + std::to_string(dm.ball_choiceCount_5weeks[0]) + " " +
                           std::to_string(dm.ball_choiceCount_10weeks[0]) + " | V " +
                           dm.ballSetUse);
  ASSERT_TRUE(harness.Press("BallSettingCloseButton"));
  EXPECT_FALSE(harness.IsActive("BallSettingUI"));
  EXPECT_FALSE(harness.Press("BallListNextButton"));  // hidden widgets take no touch
  ASSERT_TRUE(harness.Press("CommonButton1"));
  EXPECT_TRUE(harness.IsActive("BallSettingUI"));
}

TEST_F(BallSettingTest, PagingStopsAtTheFirstAndTheLastBall) {
  struct Case {
    const char* ballListMax;  // as written in the scene's config
    int lastBall;             // where paging next stops
    bool warns;               // a limit beyond the balls leaves a line
  };
  // One limit equal to the number of balls, one below it and one above; with 50, paging still ends
  // at 45 and a warning is logged.
  const Case cases[] = {{"45", 45, false}, {"10", 10, false}, {"50", 45, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("ballListMax ") + c.ballListMax);
    test::GameHarness h;
    test::TempDir dir;
    std::string cfg = test::ShippedConfig();
    const std::string key = "ballListMax = 45";
    // Without this check a renamed key would make find return npos, and replace would throw
    // instead of failing the test with a clear message.
    ASSERT_NE(cfg.find(key), std::string::npos);
    cfg.replace(cfg.find(key), key.size(), std::string("ballListMax = ") + c.ballListMax);
    dir.Write("config/main2.toml", cfg);
    h.SetAssetsOverride(dir.path());
    h.Boot();
    h.Step();
    ASSERT_TRUE(h.ToMenu());
    ASSERT_TRUE(h.Press("CommonButton1"));
    h.Step();

    // The button still takes the press on the first ball, but the browser stays there.
    ASSERT_TRUE(h.Press("BallListPrevButton"));
    EXPECT_EQ(h.TextOf("CurrentBallInfoText"), "Ball Number 1");
    // 60 presses overshoot each limit: ball 45 is 44 steps from ball 1, and ball 10 only 9.
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(h.Press("BallListNextButton"));
    EXPECT_EQ(h.TextOf("CurrentBallInfoText"), "Ball Number " + std::to_string(c.lastBall));
    const DataManager& dm = *DataManager::instance;
    EXPECT_EQ(h.TextOf("CurrentBallCount10wText"),
              std::to_string(dm.ball_choiceCount_10weeks[static_cast<size_t>(c.lastBall - 1)]));
    EXPECT_EQ(h.log().Contains(LogLevel::Warning, "holds no ball"), c.warns);
    // A single step back must show the ball before the last. If the surplus presses had kept
    // counting behind the display, one press would not be enough.
    ASSERT_TRUE(h.Press("BallListPrevButton"));
    EXPECT_EQ(h.TextOf("CurrentBallInfoText"), "Ball Number " + std::to_string(c.lastBall - 1));
  }
}

TEST_F(BallSettingTest, SwitchingTheShownBallTwiceRestoresFlagAndMark) {
  OpenPanel();
  const std::string before = Browser();
  ASSERT_TRUE(harness.Press("BallListSetButton"));
  EXPECT_FALSE(Used(1));
  // The neighbouring flags catch a switch that is off by one between position and ball number.
  EXPECT_TRUE(Used(0));
  EXPECT_TRUE(Used(2));
  EXPECT_EQ(harness.TextOf("ToggleUseText"), "X");
  EXPECT_EQ(harness.TextOf("ToggleUsingMessageText"), "Not used");
  EXPECT_EQ(harness.TextOf("CurrentBallInfoText"), "Ball Number 1");
  // The browser's own texts change with the press, but the row is read only after a frame has
  // passed.
  harness.Step();
  EXPECT_EQ(Row(1), "X Not used");  // the row of ball 1 follows the browser

  ASSERT_TRUE(harness.Press("BallListSetButton"));
  EXPECT_TRUE(Used(1));
  EXPECT_TRUE(Used(0));
  EXPECT_EQ(Browser(), before);
  harness.Step();
  EXPECT_EQ(Row(1), "V In use");

  // Paging away and back shows the flag of each ball.
  ASSERT_TRUE(harness.Press("BallListNextButton"));
  // This takes out ball 2 while ball 1 stays in, so the two marks differ when paging between them.
  ASSERT_TRUE(harness.Press("BallListSetButton"));
  ASSERT_TRUE(harness.Press("BallListPrevButton"));
  EXPECT_EQ(harness.TextOf("ToggleUseText"), "V");
  ASSERT_TRUE(harness.Press("BallListNextButton"));
  EXPECT_EQ(harness.TextOf("ToggleUseText"), "X");
  EXPECT_FALSE(Used(2));
}

TEST_F(BallSettingTest, FilterTakesOutOnlyNumbersNotDrawnInEitherWindow) {
  struct Case {
    const char* language;
    const char* toast;
  };
  // A device set to Japanese gets the English text.
  const Case cases[] = {{"en", "toast: Low-percentage numbers excluded."},
                        {"ko", "toast: 낮은 확률 번호가 모두 제외되었습니다."},
                        {"ja", "toast: Low-percentage numbers excluded."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    test::GameHarness h;
    test::TempDir dir;
    // Ball 12 has no draw in either window and goes out. Ball 13 was drawn only within 10 weeks
    // and ball 14 has a count only in the 5-week column; one nonzero window is enough to stay.
    dir.Write("tables/Lotto_excel.csv",
              StatsTable({{12, {90, 0, 0}}, {13, {95, 0, 1}}, {14, {80, 1, 0}}}));
    h.SetAssetsOverride(dir.path());
    h.device().language = c.language;
    h.Boot();
    h.Step();
    ASSERT_TRUE(h.ToMenu());
    ASSERT_TRUE(h.Press("CommonButton1"));
    h.Step();
    BallSetting& sel = *h.Find("BallSetting")->GetComponent<BallSetting>();
    // Its counts would keep it in, so it shows whether the filter wrongly puts back a number the
    // player removed.
    ASSERT_TRUE(h.Press("BallToggle3"));  // taken out by hand, counts 1 and 2

    ASSERT_TRUE(h.Press("AutoFilterButton"));
    // Starts at 0 to check that the filter leaves the flag without a ball set as well.
    for (int ball = 0; ball <= 45; ++ball)
      EXPECT_EQ(sel.BallSet[static_cast<size_t>(ball)], ball != 12 && ball != 3) << "flag " << ball;
    EXPECT_EQ(h.OutputLines("toast: "), std::vector<std::string>{c.toast});

    // The filter only clears flags: a second run changes nothing and still shows the toast.
    h.Advance(1.5);
    ASSERT_TRUE(h.Press("AutoFilterButton"));
    EXPECT_FALSE(sel.BallSet[12]);
    EXPECT_FALSE(sel.BallSet[3]);
    EXPECT_TRUE(sel.BallSet[13]);
    // The output was not cleared in between, so this counts the toasts of both runs.
    EXPECT_EQ(h.OutputLines("toast: ").size(), 2u);
    h.Step();
    EXPECT_EQ(h.TextOf("BallToggle12Mark"), "X");
    EXPECT_EQ(h.TextOf("BallToggle13Mark"), "V");
  }
}

TEST_F(BallSettingTest, FilterShowsInTheBrowserMark) {
  UseTable({{2, {90, 0, 0}}});
  OpenPanel();
  ASSERT_TRUE(harness.Press("BallListNextButton"));
  EXPECT_EQ(harness.TextOf("ToggleUseText"), "V");
  // No frame is stepped before the mark is read: the browser must show the filter's result as soon
  // as the press is handled.
  ASSERT_TRUE(harness.Press("AutoFilterButton"));
  EXPECT_EQ(harness.TextOf("ToggleUseText"), "X");
  EXPECT_EQ(harness.TextOf("ToggleUsingMessageText"), "Not used");
}

// A row whose ball is out is greyed (faded, grey tint) from the next frame on, whoever
// took the ball out: the filter, the browser or the row itself; back in, it is plain.
TEST_F(BallSettingTest, RowsOfNumbersTakenOutAreGreyed) {
  UseTable({{12, {90, 0, 0}}, {13, {90, 0, 1}}});
  OpenPanel();
  // Fails if fade and tint disagree, then answers by the tint, so each call also checks that the
  // two change together.
  const auto greyed = [this](int ball) {
    const Object* cell = harness.Find("BallToggle" + std::to_string(ball));
    const float alpha = cell->GetComponent<CanvasGroup>()->alpha;
    const bool grey = cell->GetComponent<Button>()->tint != Color{1, 1, 1, 1};
    EXPECT_EQ(alpha < 1.0f, grey) << "ball " << ball;
    return grey;
  };
  EXPECT_FALSE(greyed(12));
  ASSERT_TRUE(harness.Press("AutoFilterButton"));
  harness.Step();
  EXPECT_TRUE(greyed(12));
  EXPECT_FALSE(greyed(13));
  ASSERT_TRUE(harness.Press("BallListSetButton"));  // the browser shows ball 1
  harness.Step();
  EXPECT_TRUE(greyed(1));
  // Pressing the row itself changes its look at once, so unlike the filter and browser cases above
  // no frame is stepped.
  ASSERT_TRUE(harness.Press("BallToggle13"));
  EXPECT_TRUE(greyed(13));
  ASSERT_TRUE(harness.Press("BallToggle13"));
  EXPECT_FALSE(greyed(13));
  ASSERT_TRUE(harness.Press("BallToggle12"));  // a greyed row still switches its ball back in
  EXPECT_FALSE(greyed(12));
  EXPECT_TRUE(Used(12));
}

TEST_F(BallSettingTest, BrowserAndRowsSpeakTheSceneLanguage) {
  struct Case {
    const char* language;
    const char* title;
    const char* use;
    const char* noUse;
    const char* weeks5;
    const char* row9;
  };
  // The trailing space in the Korean row label is part of the expected text, since the comparison
  // is exact.
  const Case cases[] = {{"en", "Ball Number 5", "In use", "Not used", "Last 5 weeks", "Ball 9"},
                        {"ko", "5번 공", "사용", "사용 안 함", "최근 5주", "9번 볼 "},
                        {"ja", "Ball Number 5", "In use", "Not used", "Last 5 weeks", "Ball 9"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    test::GameHarness h;
    h.device().language = c.language;
    h.Boot();
    h.Step();
    ASSERT_TRUE(h.ToMenu());
    ASSERT_TRUE(h.Press("CommonButton1"));
    h.Step();
    // Four steps from ball 1 lead to ball 5, the number in the expected titles.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(h.Press("BallListNextButton"));
    EXPECT_EQ(h.TextOf("CurrentBallInfoText"), c.title);
    EXPECT_EQ(h.TextOf("ToggleUsingMessageText"), c.use);
    ASSERT_TRUE(h.Press("BallListSetButton"));
    EXPECT_EQ(h.TextOf("ToggleUsingMessageText"), c.noUse);
    EXPECT_EQ(h.TextOf("CurrentBallCount5wTitle"), c.weeks5);
    EXPECT_EQ(h.TextOf("BallToggle9Title5"), c.weeks5);
    EXPECT_EQ(h.TextOf("BallToggle9Label"), c.row9);
  }
}

TEST_F(BallSettingTest, ToggleRowShowsItsBallCountsAndLogsThem) {
  // Ball 17 is listed beside 7 because its log lines end like those of ball 7, and its 5-week
  // count of 0 must be logged like any other.
  UseTable({{7, {123, 3, 4}}, {17, {55, 0, 6}}});
  OpenPanel();
  EXPECT_EQ(harness.TextOf("BallToggle7Label"), "Ball 7");
  EXPECT_EQ(harness.TextOf("BallToggle7Count5"), "3");
  EXPECT_EQ(harness.TextOf("BallToggle7Count10"), "4");
  EXPECT_EQ(harness.TextOf("BallToggle7Title10"), "Last 10 weeks");
  EXPECT_EQ(Row(7), "V In use");
  EXPECT_EQ(LogLines("7 count 123"), 1);
  EXPECT_EQ(LogLines("7 5w count 3"), 1);
  EXPECT_EQ(LogLines("17 count 55"), 1);
  EXPECT_EQ(LogLines("17 5w count 0"), 1);

  ASSERT_TRUE(harness.Press("BallToggle7"));
  EXPECT_FALSE(Used(7));
  EXPECT_EQ(Row(7), "X Not used");
  // The browser shows ball 7 with the row's switch.
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(harness.Press("BallListNextButton"));
  EXPECT_EQ(Browser(), "Ball Number 7 | 3 4 | X Not used");
  ASSERT_TRUE(harness.Press("BallToggle7"));
  EXPECT_TRUE(Used(7));
  EXPECT_EQ(Row(7), "V In use");
  // The browser is already on ball 7 when the row is pressed, so it gets a frame to pick up the
  // change.
  harness.Step();
  EXPECT_EQ(harness.TextOf("ToggleUseText"), "V");

  // Rows start once: closing and opening again writes no more log lines.
  ASSERT_TRUE(harness.Press("BallSettingCloseButton"));
  ASSERT_TRUE(harness.Press("CommonButton1"));
  harness.Step();
  EXPECT_EQ(LogLines("7 count 123"), 1);
}

TEST_F(BallSettingTest, AllNumbersCanBeTakenOut) {
  OpenPanel();
  for (int ball = 1; ball <= 45; ++ball)
    ASSERT_TRUE(harness.Press("BallToggle" + std::to_string(ball)));
  for (int ball = 1; ball <= 45; ++ball) EXPECT_FALSE(Used(ball)) << "ball " << ball;
  // Flag 0 stays set even with every ball out, so counting all set flags would give one more than
  // the numbers taking part.
  EXPECT_TRUE(Used(0));
  harness.Step();
  EXPECT_EQ(harness.TextOf("ToggleUseText"), "X");
  EXPECT_EQ(Row(45), "X Not used");
}

TEST_F(BallSettingTest, NumbersTakenOutAfterTheMachineFilledAreTakenOutOfTheDrum) {
  OpenPanel();
  ASSERT_TRUE(harness.Press("BallSettingCloseButton"));
  // Balls reach the drum over time. The limit of 3600 frames is one minute at 60 frames a second.
  ASSERT_TRUE(harness.StepUntil(
      [&] { return harness.engine().FindAllWithTag("Ball").size() == 45; }, 60 * 60));
  // Opening and closing without a change keeps the machine as it is.
  const Object* ball39 = harness.engine().Find("39");
  ASSERT_TRUE(harness.Press("CommonButton1"));
  ASSERT_TRUE(harness.Press("BallSettingCloseButton"));
  harness.Step();
  // Comparing the object's address, not just its presence, shows that the ball was not removed and
  // made anew.
  EXPECT_EQ(harness.engine().Find("39"), ball39);

  ASSERT_TRUE(harness.Press("CommonButton1"));
  ASSERT_TRUE(harness.Press("BallToggle39"));
  ASSERT_TRUE(harness.Press("BallToggle12"));
  ASSERT_TRUE(harness.Press("BallSettingCloseButton"));
  harness.Step();
  EXPECT_TRUE(harness.log().Contains(LogLevel::Info,
                                     "the numbers taking part changed; the machine is refilled"));
  // The count must come to rest at 45 - 2 = 43, the size of the new selection.
  ASSERT_TRUE(harness.StepUntil(
      [&] { return harness.engine().FindAllWithTag("Ball").size() == 43; }, 60 * 60));
  // Waits on after the count is reached, so that a ball arriving late or a removed number coming
  // back would be noticed.
  harness.Advance(6.0);
  EXPECT_EQ(harness.engine().FindAllWithTag("Ball").size(), 43u);
  EXPECT_EQ(harness.engine().Find("39"), nullptr);
  EXPECT_EQ(harness.engine().Find("12"), nullptr);
}

TEST_F(BallSettingTest, AStartWithFewerThanSevenNumbersIsRefused) {
  // Six and seven lie on either side of the minimum; zero covers an empty selection.
  const struct {
    int in;
    bool starts;
  } cases[] = {{6, false}, {0, false}, {7, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    // Boots again for each case, which brings back every number taken out in the case before.
    OpenPanel();
    // Leaves the balls 1 to c.in: for 6 it presses rows 7 to 45, and for 0 all 45 rows.
    for (int ball = c.in + 1; ball <= 45; ++ball)
      ASSERT_TRUE(harness.Press("BallToggle" + std::to_string(ball)));
    ASSERT_TRUE(harness.Press("BallSettingCloseButton"));
    harness.Step();
    harness.ClearOutput();
    const int32_t before = harness.store().GetInt("Point");
    ASSERT_TRUE(harness.Press("StartButton"));
    harness.Advance(1.2);
    EXPECT_EQ(harness.IsActive("DrawScreen"), c.starts);
    // A draw that starts adds one point; a refused one must leave the stored points untouched.
    EXPECT_EQ(harness.store().GetInt("Point"), before + (c.starts ? 1 : 0));
    EXPECT_EQ(harness.OutputLines("toast: A draw needs at least 7 numbers taking part.").size(),
              c.starts ? 0u : 1u);
  }
}

TEST_F(BallSettingTest, RowWithoutABallNumberSwitchesNothing) {
  OpenPanel();
  Scene& scene = *harness.engine().activeScene();
  // 0 and 46 lie just outside the balls 1 to 45; the extremes would overflow careless arithmetic
  // such as subtracting one from INT_MIN.
  for (int num : {0, 46, -1, INT_MAX, INT_MIN}) {
    SCOPED_TRACE(num);
    harness.log().Clear();
    Object& o = scene.CreateObject("BadRow" + std::to_string(num));
    // Kept inactive while the fields are filled in, so that the row comes to life with its
    // selection, data and number already set.
    o.SetActive(false);
    BallToggle& row = o.AddComponent<BallToggle>();
    row.ballSetting = &selection();
    row.dataManager = DataManager::instance;
    row.toggleNum = num;
    o.SetActive(true);
    harness.Step();
    const auto flags = selection().BallSet;
    row.SetBall();
    EXPECT_EQ(selection().BallSet, flags);
    EXPECT_TRUE(harness.log().Contains(LogLevel::Warning, "toggleNum " + std::to_string(num)));
    EXPECT_TRUE(harness.log().Contains(LogLevel::Warning, "not a ball number"));
    // A row with a bad number must not log counts either, as it has no entry in the tables to
    // read.
    EXPECT_EQ(harness.log().Count(" count "), 0);
  }
}

TEST_F(BallSettingTest, BrowserOutsideTheBallsChangesNothing) {
  OpenPanel();
  BallSettingList& list = browser();
  const std::string shown = Browser();
  const auto flags = selection().BallSet;
  // Positions count from 0, so ball 45 is at position 44 and 45 is the first one outside; a row's
  // toggleNum, by contrast, is the ball number itself.
  for (int position : {45, -1, INT_MAX, INT_MIN}) {
    SCOPED_TRACE(position);
    harness.log().Clear();
    list.currentBallNum = position;
    list.SetBall();
    list.UpdateBallInfo(position);
    EXPECT_EQ(selection().BallSet, flags);
    EXPECT_EQ(Browser(), shown);
    // One warning from SetBall and one from UpdateBallInfo: each checks the position for itself.
    EXPECT_EQ(harness.log().Count("holds no ball"), 2);
  }
  // A browser with no balls does not page.
  list.currentBallNum = 0;
  list.ballListMax = 0;
  harness.log().Clear();
  list.OnClickButtonListNext();
  EXPECT_EQ(list.currentBallNum, 0);
  EXPECT_TRUE(harness.log().Contains(LogLevel::Warning, "stays where it is"));

  // Flag 0 belongs to no ball: the selection refuses it.
  EXPECT_FALSE(selection().Invert(0).has_value());
  EXPECT_FALSE(selection().TakeOut(0));
  EXPECT_TRUE(Used(0));
}

}  // namespace
}  // namespace brim
