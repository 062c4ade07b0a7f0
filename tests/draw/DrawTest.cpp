#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "draw/BallManager.h"
#include "draw/Catch.h"
#include "draw/CatchWheel.h"
#include "draw/DrawnBallRow.h"
#include "draw/FinalCheck.h"
#include "draw/NumberBall.h"
#include "draw/Spring.h"
#include "draw/StartButton.h"
#include "numbers/NumbersManager.h"
#include "platform/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Widgets.h"
#include "state/DataManager.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

// The main scene past the logo and the intro, with a full machine.
class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.Boot();
    harness.Step();
    ASSERT_TRUE(harness.ToMenu());
    harness.Advance(12.0);
  }
  void StartDraw() {
    ASSERT_TRUE(harness.Press("StartButton"));
    harness.Advance(1.2);  // the start effect
    ASSERT_TRUE(harness.IsActive("DrawScreen"));
  }
  std::string Slot(int n) { return harness.TextOf("FinalNumber" + std::to_string(n)); }
  // For the tests that put balls into the exit by hand: no real catch may interleave.
  void CatcherOff() { harness.Find("Catcher")->SetActive(false); }
  FinalCheck& Exit() { return *harness.Find("FinalCheck")->GetComponent<FinalCheck>(); }
  // Puts the named ball into the exit check as the physics would report it.
  void IntoExit(const std::string& name) {
    Object* ball = harness.engine().Find(name);
    ASSERT_NE(ball, nullptr) << name;
    Exit().OnTriggerEnter(*ball->GetComponent<Collider>());
  }
  test::GameHarness harness;
};

TEST_F(DrawTest, ACompleteDrawOnTheRealMachineFillsTheSlotsOpensTheResultAndSaves) {
  StartDraw();
  EXPECT_EQ(harness.engine().time().timeScale, 3.0f);
  double seventhAt = -1, resultAt = -1;
  const bool done = harness.StepUntil(
      [&] {
        if (seventhAt < 0 && harness.IsActive("SaveNumbersButton"))
          seventhAt = harness.engine().time().time;
        if (harness.IsActive("FinalResultUI")) resultAt = harness.engine().time().time;
        return resultAt >= 0;
      },
      60 * 400);
  ASSERT_TRUE(done) << harness.Output();
  // A second of game time at least, and the row has revealed every ball by then.
  EXPECT_GE(resultAt - seventhAt, 1.0 - 0.06);
  EXPECT_LE(resultAt - seventhAt, 10.06);
  EXPECT_FALSE(harness.Find("DrawnBallRow")->GetComponent<DrawnBallRow>()->Revealing());

  std::set<std::string> numbers;
  for (int n = 1; n <= 7; ++n) {
    const std::string s = Slot(n);
    ASSERT_TRUE(std::regex_match(s, std::regex("[1-9][0-9]?")))
        << "slot " << n << ": '" << s << "'";
    EXPECT_LE(std::stoi(s), 45);
    numbers.insert(s);
    if (n <= 6) {
      EXPECT_EQ(harness.TextOf("FinalResultNumber" + std::to_string(n)), s);
    }
  }
  EXPECT_EQ(numbers.size(), 7u);
  EXPECT_EQ(harness.TextOf("FinalResultLuckyNumber"), Slot(7));
  // Every drawn number shows as a ball in its range's colour, in the slots and on the card.
  const auto ballColour = [&](const std::string& name) {
    return harness.Find(name)->GetComponent<Image>()->color;
  };
  for (int n = 1; n <= 7; ++n) {
    const Color expected = *BallColor(std::stoi(Slot(n)));
    EXPECT_EQ(ballColour("FinalBall" + std::to_string(n)), expected) << "slot " << n;
    EXPECT_EQ(ballColour(n <= 6 ? "FinalResultBall" + std::to_string(n) : "FinalResultLuckyBall"),
              expected);
  }
  EXPECT_TRUE(
      std::regex_match(harness.TextOf("FinalResultRate"), std::regex("-?[0-9,]+\\.[0-9]{2} %")))
      << harness.TextOf("FinalResultRate");
  EXPECT_EQ(DataManager::instance->FinalCheckCount, 0);

  // The player looks at the result while the machine catches its eighth ball, which
  // reaches the exit too; what is saved is still the set on the result panel.
  std::string saved;
  for (int n = 1; n <= 6; ++n)
    saved += (n > 1 ? " " : "") + harness.TextOf("FinalResultNumber" + std::to_string(n));
  harness.StepUntil([&] { return DataManager::instance->count >= 8; }, 60 * 60);
  harness.Advance(5.0);
  ASSERT_TRUE(harness.Press("ResultSaveButton"));
  EXPECT_EQ(harness.store().GetString("Numbers_1"), saved);
  EXPECT_EQ(harness.store().GetInt("Index"), 1);
  ASSERT_TRUE(harness.Press("SaveSuccessCloseButton"));
  // The result panel is modal: the draw screen's buttons under it take no touch.
  for (const char* below : {"StopButton", "IngResetButton", "ToMainButton"})
    EXPECT_FALSE(harness.Press(below));
  ASSERT_TRUE(harness.Press("FinalToHomeButton"));  // home, where the list is
  harness.Step();
  ASSERT_TRUE(harness.ToMenu());
  ASSERT_TRUE(harness.Press("CommonButton2"));
  EXPECT_EQ(harness.TextOf("RecordNumbers1"), saved);
  ASSERT_TRUE(harness.Press("RecordNumbersClearButton"));
  ASSERT_TRUE(harness.Press("RecordClearConfirmButton"));
  EXPECT_EQ(harness.TextOf("RecordNumbers1"), " ");
}

// With sleepWhenStowed (the [Physics] drawnBallsSleep setting) the drawn balls come to
// rest in the bin and stop being simulated; no ball in play ever sleeps.
TEST_F(DrawTest, DrawnBallsMaySleepInTheBin) {
  Exit().sleepWhenStowed = true;
  StartDraw();
  ASSERT_TRUE(harness.StepUntil([&] { return harness.IsActive("FinalResultUI"); }, 60 * 400));
  auto asleep = [&](const std::string& name) {
    const Object* ball = harness.engine().Find(name);
    const Rigidbody* body = ball ? ball->GetComponent<Rigidbody>() : nullptr;
    return body && body->IsSleeping();
  };
  EXPECT_TRUE(harness.StepUntil(
      [&] {
        for (int n = 1; n <= 7; ++n)
          if (!asleep(Slot(n))) return false;
        return true;
      },
      60 * 30));
  for (const Object* ball : harness.engine().FindAllWithTag("Ball")) {
    if (ball->GetComponent<Spring>()->BS == BallState::shake) {
      EXPECT_FALSE(asleep(ball->name)) << ball->name;
    }
  }
}

// Draw after draw through retry, the machine runs at the draw speed once each dip is
// over: a draw's real-time length does not grow over a long run.
TEST_F(DrawTest, DrawAfterDrawRunsAtTheDrawSpeed) {
  harness.ads().settings.autoCloseSeconds = 1.0;  // the retry's interstitial closed after a second
  StartDraw();
  for (int draw = 1; draw <= 3; ++draw) {
    SCOPED_TRACE(draw);
    ASSERT_TRUE(harness.StepUntil([&] { return harness.IsActive("FinalResultUI"); }, 60 * 400));
    harness.Advance(2.0);  // past the last dip
    EXPECT_EQ(harness.engine().time().timeScale, 3.0f);
    ASSERT_TRUE(harness.Press("ResultSaveButton"));
    ASSERT_TRUE(harness.Press("SaveSuccessCloseButton"));
    ASSERT_TRUE(harness.Press("RetryButton"));
    harness.Step();
  }
}

TEST_F(DrawTest, ABallOutOfTheMachineRestartsTheDrawWithTheIndicatorAndTheToast) {
  StartDraw();
  CatcherOff();
  IntoExit("9");
  ASSERT_EQ(Slot(1), "9");
  harness.engine().Find("12")->transform().SetPosition({-16, 0, 0});
  harness.Step();
  EXPECT_EQ(
      harness.OutputLines("toast: The machine had a fault and restarted automatically.").size(),
      1u);
  EXPECT_TRUE(harness.IsActive("ErrorSprite"));
  EXPECT_TRUE(harness.IsActive("DrawScreen"));
  EXPECT_TRUE(harness.IsActive("Catcher"));
  EXPECT_EQ(Slot(1), " ");
  harness.Step();
  EXPECT_TRUE(harness.engine().FindAllWithTag("Ball").empty());  // rebuilt: refilling from 1
  harness.Advance(0.9);  // the indicator shows one second of game time (a third in real time)
  EXPECT_TRUE(harness.IsActive("ErrorSprite"));
  harness.Advance(0.15);
  EXPECT_FALSE(harness.IsActive("ErrorSprite"));
  harness.Advance(6.0);
  EXPECT_FALSE(harness.engine().FindAllWithTag("Ball").empty());
}

TEST_F(DrawTest, ABallThatFallsOutUnderTheMachineIsAFault) {
  StartDraw();
  CatcherOff();
  harness.engine().Find("20")->transform().SetPosition(
      {-3, -8.0f, 0});  // under the drum, free to fall
  ASSERT_TRUE(harness.StepUntil(
      [&] {
        return !harness.OutputLines("toast: The machine had a fault and restarted automatically.")
                    .empty();
      },
      60 * 5));
  EXPECT_TRUE(harness.log().Contains(LogLevel::Warning, "ball 20 left the machine"));
}

TEST_F(DrawTest, ANumberReachingTheExitAgainRestartsTheDraw) {
  StartDraw();
  CatcherOff();
  IntoExit("5");
  IntoExit("17");
  ASSERT_EQ(Slot(2), "17");
  harness.log().Clear();
  IntoExit("5");
  EXPECT_EQ(
      harness.OutputLines("toast: The machine had a fault and restarted automatically.").size(),
      1u);
  EXPECT_TRUE(harness.IsActive("ErrorSprite"));
  EXPECT_EQ(Slot(1), " ");
  EXPECT_EQ(Slot(2), " ");
  EXPECT_EQ(DataManager::instance->FinalCheckCount, 0);
  EXPECT_EQ(Exit().Drawn().count, 0u);
  // A second fault while the indicator shows gives it a full second again.
  harness.Advance(0.5);
  StartButton::instance->OnClickResetError();
  harness.Advance(0.9);
  EXPECT_TRUE(harness.IsActive("ErrorSprite"));
  harness.Advance(0.15);
  EXPECT_FALSE(harness.IsActive("ErrorSprite"));
}

TEST_F(DrawTest, OverlappingTimeScaleDipsEndAtTheDrawSpeed) {
  StartDraw();
  CatcherOff();
  IntoExit("3");
  EXPECT_EQ(harness.engine().time().timeScale, 0.8f);
  harness.Advance(0.5);
  IntoExit("4");
  harness.Advance(0.5);
  IntoExit("6");
  harness.Advance(0.6);  // the first dip is over, two still run
  EXPECT_EQ(harness.engine().time().timeScale, 0.8f);
  harness.Advance(1.5);  // all three are over
  EXPECT_EQ(harness.engine().time().timeScale, 3.0f);
  IntoExit("8");  // a dip still running across a retry ends at the draw speed too
  ASSERT_TRUE(harness.Press("IngResetButton"));
  harness.Advance(1.6);
  EXPECT_EQ(harness.engine().time().timeScale, 3.0f);
}

TEST_F(DrawTest, ACompleteSetStaysAsDrawnUntilTheNextReset) {
  StartDraw();
  CatcherOff();
  for (const char* n : {"1", "2", "3", "4", "5", "6", "7"}) IntoExit(n);
  EXPECT_TRUE(harness.IsActive("SaveNumbersButton"));
  EXPECT_EQ(DataManager::instance->FinalCheckCount, 0);
  EXPECT_FALSE(harness.IsActive("FinalResultUI"));
  // Seven balls at once are revealed one after another; the result follows the last.
  const DrawnBallRow& row = *harness.Find("DrawnBallRow")->GetComponent<DrawnBallRow>();
  const double seventhAt = harness.engine().time().time;
  ASSERT_TRUE(harness.StepUntil([&] { return harness.IsActive("FinalResultUI"); }, 60 * 12));
  EXPECT_GT(harness.engine().time().time - seventhAt, 3.0);
  EXPECT_FALSE(row.Revealing());
  EXPECT_EQ(row.Phase(6), 2);  // the bonus has been seen and rolls to its place
  harness.Advance(2.0);
  // Balls caught after the seventh: the bonus again, a main number again, a new one.
  for (const char* n : {"7", "1", "9"}) IntoExit(n);
  for (int n = 1; n <= 7; ++n) EXPECT_EQ(Slot(n), std::to_string(n)) << "slot " << n;
  EXPECT_EQ(harness.TextOf("FinalResultNumber1"), "1");
  EXPECT_TRUE(harness.OutputLines("toast: Automatic restarted").empty());
  EXPECT_EQ(harness.engine().time().timeScale, 3.0f);  // no dip for a ball not recorded
  ASSERT_TRUE(harness.Press("ResultSaveButton"));
  EXPECT_EQ(harness.store().GetString("Numbers_1"), "1 2 3 4 5 6");

  // After a retry the exit records again, from number 1, and the save holds no set.
  ASSERT_TRUE(harness.Press("SaveSuccessCloseButton"));
  ASSERT_TRUE(harness.Press("RetryButton"));
  harness.Step();
  EXPECT_EQ(harness.Find("SaveNumbersButton")->GetComponent<NumbersManager>()->drawn.count, 0u);
  CatcherOff();
  ASSERT_TRUE(harness.StepUntil([&] { return harness.engine().Find("1") != nullptr; }, 60 * 10));
  IntoExit("1");
  EXPECT_EQ(Slot(1), "1");
}

// A reset while the row still reveals the set: the result of that set never opens.
TEST_F(DrawTest, AResetBeforeTheResultOpensKeepsItClosed) {
  StartDraw();
  CatcherOff();
  for (const char* n : {"1", "2", "3", "4", "5", "6", "7"}) IntoExit(n);
  harness.Advance(1.5);
  ASSERT_FALSE(harness.IsActive("FinalResultUI"));
  ASSERT_TRUE(harness.Press("IngResetButton"));
  harness.Advance(12.0);
  EXPECT_FALSE(harness.IsActive("FinalResultUI"));
}

// The catch wheel's chamber lets no ball rest where no turn reaches it: two balls caught
// a frame apart (the second lands on the first, still in its pocket), and a ball
// dropped into the chamber's upper left corner, both reach the exit.
TEST_F(DrawTest, EveryBallInTheWheelsChamberReachesTheExit) {
  StartDraw();
  CatcherOff();
  Catch& catcher = *harness.Find("Catcher")->GetComponent<Catch>();
  auto Caught = [&](const char* name) {
    catcher.OnTriggerEnter(*harness.engine().Find(name)->GetComponent<Collider>());
  };
  Caught("11");
  harness.Step();
  Caught("12");
  ASSERT_TRUE(
      harness.StepUntil([&] { return DataManager::instance->FinalCheckCount >= 2; }, 60 * 10))
      << "recorded " << DataManager::instance->FinalCheckCount;
  EXPECT_EQ((std::set<std::string>{Slot(1), Slot(2)}), (std::set<std::string>{"11", "12"}));

  const Vec3 hub = harness.Find("CatchPart")->transform().position();
  harness.engine().Find("13")->transform().SetPosition(hub + Vec3{-0.6f, 1.0f, 0});
  ASSERT_TRUE(
      harness.StepUntil([&] { return DataManager::instance->FinalCheckCount >= 3; }, 60 * 10))
      << "the ball came to rest at y "
      << harness.engine().Find("13")->transform().position().y - hub.y;
  EXPECT_EQ(Slot(3), "13");

  // Turns asked for together (a catch and balls brushing other pockets) still tip the
  // caught ball out into the pit rather than carry it on round.
  RotateControl& wheel = *harness.Find("CatchPart")->GetComponent<RotateControl>();
  harness.Advance(2.0);
  Caught("14");
  harness.Advance(0.3);
  wheel.rotateObject();
  wheel.rotateObject();
  ASSERT_TRUE(
      harness.StepUntil([&] { return DataManager::instance->FinalCheckCount >= 4; }, 60 * 10))
      << "ball 14 came to rest at "
      << harness.engine().Find("14")->transform().position().y - hub.y;
  EXPECT_EQ(Slot(4), "14");

  // A ball that comes round to the top in its pocket (here from the left one, whose
  // arrival spent its turn) is turned on and tipped out all the same.
  harness.Advance(2.0);
  harness.engine().Find("16")->transform().SetPosition(hub + Vec3{-0.42f, 0.0f, 0});
  ASSERT_TRUE(
      harness.StepUntil([&] { return DataManager::instance->FinalCheckCount >= 5; }, 60 * 10))
      << "ball 16 came to rest at " << harness.engine().Find("16")->transform().position().x - hub.x
      << ", " << harness.engine().Find("16")->transform().position().y - hub.y;
  EXPECT_EQ(Slot(5), "16");
}

TEST_F(DrawTest, TheRateHasTwoDecimals) {
  const std::pair<float, const char*> rates[] = {{3.5f, "3.50 %"},
                                                 {0.0f, "0.00 %"},
                                                 {-1.254f, "-1.25 %"},
                                                 {1234.5f, "1,234.50 %"},
                                                 {2.004f, "2.00 %"}};
  for (const auto& [rate, text] : rates) EXPECT_EQ(FinalCheck::FormatRate(rate), text) << rate;
}

}  // namespace
}  // namespace brim
