// The rock-scissors-paper machine, played through the real scenes: in from the main
// menu's mini-game chooser, hands pressed as a player would while the machine's hand
// cycles. The machine's hand at a press is the one on display, so a test picks its
// outcome by reading the display; the roulette's target is set by seeding the shared
// generator just before the winning press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/GameManager.h"
#include "minigames/RSPPictures.h"
#include "platform/Object.h"
#include "platform/ui/Widgets.h"
#include "support/GameHarness.h"
#include "support/RunGame.h"

namespace brim {
namespace {

enum class Outcome { Draw, Win, Lose };

// The hand that gives `outcome` against the machine's hand `machine`.
int HandFor(int machine, Outcome outcome) {
  switch (outcome) {
    case Outcome::Draw:
      return machine;
    case Outcome::Win:
      return (machine + 2) % 3;  // rock beats scissors, scissors paper, paper rock
    case Outcome::Lose:
      return (machine + 1) % 3;
  }
  return 0;
}

const char* ButtonFor(int hand) {
  static const char* names[3] = {"RockButton", "ScissorsButton", "PaperButton"};
  return names[hand];
}

// A seed whose first roulette draw is `target`.
int32_t SeedFor(int target) {
  for (int32_t seed = 1;; ++seed) {
    Random r;
    r.InitState(seed);
    if (r.Range(0, GameManager::kRouletteSlots) == target) return seed;
  }
}

class RSPMachine : public ::testing::Test {
 protected:
  void Enter(int hearts, int points = 100) {
    harness.store().SetInt("Point", points);
    harness.store().SetInt("dailyMiniGameHP", hearts);
    harness.Boot();
    harness.Step();
    ASSERT_TRUE(harness.ToMenu());
    ASSERT_TRUE(harness.Press("CommonButton4"));
    ASSERT_TRUE(harness.Press("RSPButton"));
    harness.Step(2);
    ASSERT_NE(harness.Find("GameManager"), nullptr);
  }

  GameManager& game() { return *harness.Find("GameManager")->GetComponent<GameManager>(); }
  float HeartAlpha(size_t i) { return game().hpSprites.at(i)->color.a; }
  bool Choosing() { return harness.IsActive("blackPannel") && !harness.IsActive("Blind"); }

  // Presses the hand and lets the machine decide: its cycle looks at the press within
  // one hand's time.
  void PressHand(int hand) {
    ASSERT_TRUE(harness.Press(ButtonFor(hand)));
    harness.Step(kDecideFrames);
  }
  // Presses the hand that gives `outcome` against the hand on display; the display must
  // be cycling.
  void Press(Outcome outcome) {
    ASSERT_TRUE(Choosing());
    PressHand(HandFor(game().rsp, outcome));
  }
  static constexpr int kDecideFrames = 3;  // 0.05 s
  // Inserts and plays one hand.
  void Play(Outcome outcome) {
    ASSERT_TRUE(harness.Press("InsertBtn"));
    harness.Step();
    Press(outcome);
  }
  // Plays a win whose roulette stops on `target`, up to the payout; inserts first unless
  // a replay is already running.
  void Win(int target) {
    if (!Choosing()) {
      ASSERT_TRUE(harness.Press("InsertBtn"));
      harness.Step();
    }
    harness.services().random.InitState(SeedFor(target));
    Press(Outcome::Win);
    ASSERT_EQ(game().lastTarget(), target);
    ASSERT_TRUE(harness.StepUntil([&] { return harness.IsActive("InsertBtn"); }, 300));
  }
  int StoredPoint() { return harness.store().GetInt("Point", -1); }
  int StoredHearts() { return harness.store().GetInt("dailyMiniGameHP", -1); }

  test::GameHarness harness;
};

TEST_F(RSPMachine, HeartsAreDrawnFullWhileHeldAndDimmedWhenSpent) {
  Enter(3);
  const auto alphas = [&] {
    std::vector<float> a;
    for (size_t i = 0; i < 5; ++i) a.push_back(HeartAlpha(i));
    return a;
  };
  EXPECT_EQ(alphas(), (std::vector<float>{1, 1, 1, 0.2f, 0.2f}));
  Play(Outcome::Lose);
  EXPECT_EQ(alphas(), (std::vector<float>{1, 1, 0.2f, 0.2f, 0.2f}));
  Play(Outcome::Lose);
  EXPECT_EQ(alphas(), (std::vector<float>{1, 0.2f, 0.2f, 0.2f, 0.2f}));
  EXPECT_EQ(game().hp, 1);
  EXPECT_EQ(StoredHearts(), 1);  // a heart taken is stored at once
}

TEST_F(RSPMachine, TheMachineShowsScissorsFirstThenCyclesEveryTwentiethOfASecond) {
  Enter(1);
  EXPECT_FALSE(harness.IsActive("RSPSR"));
  EXPECT_TRUE(harness.IsActive("Blind"));  // no hand can be chosen before an insert
  EXPECT_FALSE(harness.Press("RockButton"));
  ASSERT_TRUE(harness.Press("InsertBtn"));
  EXPECT_FALSE(harness.IsActive("InsertBtn"));
  const Image& display = *harness.Find("RSPSR")->GetComponent<Image>();
  const auto& names = rsp::HandNames();
  std::vector<std::string> shown{display.sprite};
  for (int i = 0; i < 4; ++i) {
    harness.Advance(GameManager::kHandSeconds);
    shown.push_back(display.sprite);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{names[1], names[2], names[0], names[1], names[2]}));
  // The hand on display at the press is the machine's: paper, so scissors wins.
  ASSERT_EQ(game().rsp, GameManager::kPaper);
  PressHand(GameManager::kScissors);
  EXPECT_EQ(harness.TextOf("LogText"), "YOU WIN!");
  EXPECT_EQ(display.sprite, names[2]);  // the display stops on the machine's hand
  EXPECT_TRUE(harness.IsActive("Blind"));
}

TEST_F(RSPMachine, EveryPairOfHandsGivesItsResult) {
  struct Case {
    int machine, player;
    const char* line;
  };
  const Case cases[] = {{0, 0, "DRAW"},     {0, 1, "YOU LOSE"}, {0, 2, "YOU WIN!"},
                        {1, 0, "YOU WIN!"}, {1, 1, "DRAW"},     {1, 2, "YOU LOSE"},
                        {2, 0, "YOU LOSE"}, {2, 1, "YOU WIN!"}, {2, 2, "DRAW"}};
  Enter(9);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.machine) + " against " + std::to_string(c.player));
    EXPECT_EQ(GameManager::PlayerWins(c.machine, c.player), std::string(c.line) == "YOU WIN!");
    // Idle: insert; after a draw the free replay comes by itself.
    if (harness.IsActive("InsertBtn")) {
      ASSERT_TRUE(harness.Press("InsertBtn"));
    }
    ASSERT_TRUE(harness.StepUntil([&] { return Choosing() && game().rsp == c.machine; }, 120));
    PressHand(c.player);
    EXPECT_EQ(harness.TextOf("LogText"), c.line);
    if (std::string(c.line) == "YOU WIN!") {
      ASSERT_TRUE(harness.StepUntil([&] { return harness.IsActive("InsertBtn"); }, 300));
    }
    if (std::string(c.line) == "YOU LOSE") {
      EXPECT_TRUE(harness.IsActive("InsertBtn"));  // at once
    }
  }
  // Seven inserts: the first two draws were replayed for free, the last replay is still to come.
  EXPECT_EQ(game().hp, 9 - 7);
}

TEST_F(RSPMachine, TheRoulettePaysTheSlotItStopsOnAfterTwoLaps) {
  struct Case {
    int target, prize;
  };
  for (const Case c : {Case{4, 100}, Case{0, 1}, Case{9, 10}}) {
    SCOPED_TRACE(c.target);
    Enter(2, 100);
    ASSERT_TRUE(harness.Press("InsertBtn"));
    harness.Step();
    harness.services().random.InitState(SeedFor(c.target));
    const double won = harness.engine().time().time;
    Press(Outcome::Win);
    EXPECT_EQ(harness.TextOf("LogText"), "YOU WIN!");
    // Exactly one light is lit while it runs.
    harness.Advance(0.5);
    int lit = 0;
    for (int i = 0; i < 10; ++i) lit += harness.IsActive("Roullette" + std::to_string(i)) ? 1 : 0;
    EXPECT_EQ(lit, 1);
    EXPECT_EQ(harness.TextOf("CoinText"), "100");
    ASSERT_TRUE(harness.StepUntil([&] { return harness.TextOf("CoinText") != "100"; }, 300));
    EXPECT_GE(harness.engine().time().time - won,
              (20 + c.target) * GameManager::kRouletteSeconds - 1e-3);
    EXPECT_EQ(harness.TextOf("CoinText"), std::to_string(100 + c.prize));
    EXPECT_EQ(harness.TextOf("LogText"), "coin + " + std::to_string(c.prize));
    EXPECT_TRUE(harness.IsActive("Roullette" + std::to_string(c.target)));
    EXPECT_TRUE(harness.IsActive("InsertBtn"));
    EXPECT_EQ(StoredPoint(), 100 + c.prize);
    harness.Advance(1.05);
    EXPECT_EQ(harness.TextOf("LogText"), "");  // the line clears itself
  }
}

// The prize is the player's once the lamps start: stored then, shown when they stop;
// whichever way the player goes while they run, it is kept.
TEST_F(RSPMachine, APrizeIsStoredWhenTheLampsStartAndKeptWhicheverWayThePlayerGoes) {
  for (const std::string way : {"leave", "quit", "kill"}) {
    SCOPED_TRACE(way);
    Enter(2, 150);
    ASSERT_TRUE(harness.Press("InsertBtn"));
    harness.Step();
    harness.services().random.InitState(SeedFor(4));  // 100 points
    Press(Outcome::Win);
    EXPECT_EQ(harness.TextOf("LogText"), "YOU WIN!");
    EXPECT_EQ(StoredPoint(), 250);
    EXPECT_EQ(StoredHearts(), 1);
    harness.Advance(0.7);
    EXPECT_EQ(harness.TextOf("CoinText"), "150") << "shown when the lamps stop";
    if (way == "leave") {
      ASSERT_TRUE(harness.Press("BackToMainButton"));
      harness.Step(2);
      ASSERT_NE(harness.Find("MainMenu"), nullptr);
      EXPECT_EQ(harness.TextOf("PointText"), "My Lucky Coin : 250");
    } else if (way == "quit") {
      harness.Quit();
    }
    EXPECT_EQ(StoredPoint(), 250);
    EXPECT_EQ(StoredHearts(), 1);
  }
}

TEST_F(RSPMachine, ADrawReplaysWithoutTakingASecondHeart) {
  Enter(2);
  Play(Outcome::Draw);
  EXPECT_EQ(harness.TextOf("LogText"), "DRAW");
  EXPECT_FALSE(harness.IsActive("InsertBtn"));
  harness.Advance(0.9);
  EXPECT_FALSE(Choosing());
  harness.Advance(0.15);
  EXPECT_TRUE(Choosing());  // the replay, 1 s after the draw
  EXPECT_EQ(harness.TextOf("LogText"), "");
  Win(3);
  EXPECT_EQ(game().hp, 1);
  ASSERT_TRUE(harness.Press("BackToMainButton"));
  harness.Step();
  EXPECT_EQ(StoredHearts(), 1);
  EXPECT_EQ(StoredPoint(), 120);
  ASSERT_NE(harness.Find("MainMenu"), nullptr);
}

TEST_F(RSPMachine, APlayInTheGapBeforeTheLastReportTakesNoHeartAndTheReportOpensOverIt) {
  Enter(1);
  Play(Outcome::Lose);
  EXPECT_TRUE(harness.IsActive("InsertBtn"));
  EXPECT_EQ(game().hp, 0);
  harness.Advance(1.0);
  EXPECT_FALSE(harness.IsActive("finalReportUI"));
  ASSERT_TRUE(harness.Press("InsertBtn"));  // in the gap
  harness.Step();
  EXPECT_EQ(game().hp, 0);
  EXPECT_EQ(HeartAlpha(0), 0.2f);
  EXPECT_TRUE(Choosing());
  EXPECT_TRUE(harness.IsActive("RSPSR"));
  harness.Advance(1.0);
  // The first play's timer hides the cycling hand and opens the report.
  EXPECT_FALSE(harness.IsActive("RSPSR"));
  EXPECT_TRUE(harness.IsActive("finalReportUI"));
  EXPECT_EQ(harness.TextOf("coinChangeText"), "+- 0");
  EXPECT_FALSE(harness.Press("RockButton"));  // the report is modal
  EXPECT_EQ(StoredHearts(), 0);
}

TEST_F(RSPMachine, TheReportOfAWonLastHeartOpensTwoSecondsAfterTheResultAndCountsALatePrize) {
  Enter(1, 50);
  ASSERT_TRUE(harness.Press("InsertBtn"));
  harness.Step();
  harness.services().random.InitState(SeedFor(9));  // 29 lights: 2.03 s, past the report
  Press(Outcome::Win);
  harness.Advance(1.95);
  EXPECT_FALSE(harness.IsActive("finalReportUI"));
  harness.Advance(0.07);
  ASSERT_TRUE(harness.IsActive("finalReportUI"));
  EXPECT_FALSE(harness.IsActive("RSPSR"));
  ASSERT_TRUE(harness.StepUntil([&] { return harness.TextOf("CoinText") == "60"; }, 60));
  EXPECT_EQ(harness.TextOf("coinChangeText"), "+ 10");
  ASSERT_TRUE(harness.Press("BackToMainButton"));  // the report's way out
  harness.Step();
  EXPECT_EQ(StoredPoint(), 60);
  EXPECT_EQ(StoredHearts(), 0);
  EXPECT_NE(harness.Find("MainMenu"), nullptr);
}

TEST_F(RSPMachine, TheReportWritesTheNetChangeInItsThreeForms) {
  struct Case {
    int change;
    const char* text;
  };
  for (const Case c : {Case{0, "+- 0"}, Case{45, "+ 45"}, Case{-2, "-2"}, Case{1, "+ 1"}}) {
    EXPECT_EQ(GameManager::ChangeText(c.change), c.text);
  }
  Enter(2, 1);
  game().MinusCoin();
  EXPECT_EQ(harness.TextOf("CoinText"), "0");
  EXPECT_FALSE(harness.IsActive("finalReportUI"));
  game().MinusCoin();  // no point left: the report instead of a charge
  EXPECT_TRUE(harness.IsActive("finalReportUI"));
  EXPECT_EQ(harness.TextOf("coinChangeText"), "-1");
  EXPECT_EQ(harness.TextOf("CoinText"), "0");
}

// Closing the app mid-visit keeps what was won and spent, even when nothing of it
// reached the store while playing.
TEST_F(RSPMachine, PausingOrQuittingMidVisitStoresPointsAndHearts) {
  for (const bool pause : {true, false}) {
    SCOPED_TRACE(pause ? "pause" : "quit");
    Enter(3, 100);
    harness.RefuseWrites(test::StoreFailure::ReadOnly);
    Win(4);
    Play(Outcome::Lose);
    harness.RestoreStore();
    EXPECT_EQ(StoredPoint(), 100);
    EXPECT_EQ(StoredHearts(), 3);
    if (pause)
      harness.engine().Pause(true);
    else
      harness.Quit();
    EXPECT_EQ(StoredPoint(), 200);
    EXPECT_EQ(StoredHearts(), 1);
  }
}

// The same from the terminal: a scripted visit, then a run that ends mid-visit.
TEST(RSPRun, AScriptedVisitPrintsTheMachineAndStoresPointsAndHeartsOnLeavingAndOnQuit) {
  test::TempDir data;
  ASSERT_EQ(test::RunWith({"--headless", "--draws", "0", "--frames", "10", "--data-dir",
                           data.path(), "--now", "2026-12-01T10:00:00"})
                .status,
            0);
  const std::string enter =
      "200 press IntroEnterButton\n230 press CommonButton4\n232 press RSPButton\n"
      "250 press InsertBtn\n260 press RockButton\n261 print LogText\n";
  const std::string leave =
      data.Write("leave.txt", enter + "400 print CoinText\n402 press BackToMainButton\n");
  const test::RunResult r =
      test::RunWith({"--headless", "--data-dir", data.path(), "--now", "2026-12-02T11:00:00",
                     "--seed", "6", "--script", leave, "--frames", "420"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("toast: Daily Reward +150"), std::string::npos);
  EXPECT_NE(r.out.find("text LogText: YOU WIN!"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("text CoinText: 151"), std::string::npos) << r.out;
  {
    auto store = SqliteStore::Open(data.path() + "/prefs.sqlite3");
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Point", -1), 151);
    EXPECT_EQ(store->GetInt("dailyMiniGameHP", -1), 4);
  }
  // Quit while the roulette still runs: the heart is spent and the prize, decided when
  // the lamps started, kept.
  const std::string quit = data.Write("quit.txt", enter);
  const test::RunResult q =
      test::RunWith({"--headless", "--data-dir", data.path(), "--now", "2026-12-02T11:05:00",
                     "--seed", "6", "--script", quit, "--frames", "270"});
  EXPECT_EQ(q.status, 0);
  EXPECT_NE(q.out.find("text LogText: "), std::string::npos) << q.out;
  auto store = SqliteStore::Open(data.path() + "/prefs.sqlite3");
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("dailyMiniGameHP", -1), 3);
  EXPECT_EQ(store->GetInt("Point", -1), 152);  // the same seed: the same prize of 1
}

}  // namespace
}  // namespace brim
