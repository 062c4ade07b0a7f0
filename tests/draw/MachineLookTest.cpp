// How the machine shows its balls: skins and their inks, the number printed on each
// ball, the reveal of a drawn ball and the row of drawn balls. All on the real main
// scene, its real configuration and real physics.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "draw/BallManager.h"
#include "draw/DrawnBallRow.h"
#include "draw/FinalCheck.h"
#include "draw/NumberBall.h"
#include "platform/Object.h"
#include "platform/physics/Collider.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Widgets.h"
#include "state/DataManager.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

class MachineLookTest : public ::testing::Test {
 protected:
  // The menu of a run whose store has `skin` as "BallSkin" (nothing stored: a new player).
  void Boot(std::optional<int32_t> skin) {
    if (skin) harness.store().SetInt("BallSkin", *skin);
    harness.Boot();
    harness.Step();
    ASSERT_TRUE(harness.ToMenu());
  }
  BallManager& Pool() { return *BallManager::instance; }
  // The skin whose card reads `name`, as its material is named.
  int32_t SkinNamed(const std::string& name) {
    for (size_t i = 0; i < Pool().BallMat.size(); ++i)
      if (Pool().BallMat[i].name == name) return static_cast<int32_t>(i);
    ADD_FAILURE() << "no skin named " << name;
    return -1;
  }
  DrawnBallRow& Row() { return *harness.Find("DrawnBallRow")->GetComponent<DrawnBallRow>(); }
  Object& RowBall(size_t k) { return *Row().balls[k].Get(); }
  FinalCheck& Exit() { return *harness.Find("FinalCheck")->GetComponent<FinalCheck>(); }
  std::string Slot(size_t k) { return harness.TextOf("FinalNumber" + std::to_string(k + 1)); }
  void StartDraw() {
    ASSERT_TRUE(harness.Press("StartButton"));
    harness.Advance(1.2);
    ASSERT_TRUE(harness.IsActive("DrawScreen"));
  }
  test::GameHarness harness;
};

TEST(BallInkTest, ContrastFollowsTheLuminanceFormulaAndTheInkAlwaysReads) {
  const Color white{1, 1, 1, 1}, black{0, 0, 0, 1};
  EXPECT_NEAR(ContrastRatio(black, white), 21.0f, 1e-3f);
  EXPECT_NEAR(ContrastRatio(white, black), 21.0f, 1e-3f);  // order does not matter
  EXPECT_NEAR(ContrastRatio(white, white), 1.0f, 1e-6f);
  // Mid grey (#777777) on white is the classic 4.48:1.
  EXPECT_NEAR(ContrastRatio({0x77 / 255.0f, 0x77 / 255.0f, 0x77 / 255.0f, 1}, white), 4.48f, 0.01f);
  // The hardest colours for either ink still get one that reads, and the nearer ink
  // is never chosen.
  for (float v = 0.0f; v <= 1.0f; v += 0.01f) {
    for (const Color c : {Color{v, v, v, 1}, Color{v, 0.2f, 0.1f, 1}, Color{0.1f, v, 0.9f, 1}}) {
      const Color ink = BallInk(c);
      EXPECT_GE(ContrastRatio(c, ink), 4.5f) << c.r << " " << c.g << " " << c.b;
      const Color other = ink == kBallInkLight ? kBallInkDark : kBallInkLight;
      EXPECT_GE(ContrastRatio(c, ink), ContrastRatio(c, other));
    }
  }
}

// Every number on every skin of the real configuration: the digits printed on the ball
// stand out from it at 4.5:1 or better, the two dark skins in white.
TEST_F(MachineLookTest, EverySkinPrintsEveryNumberLegibly) {
  Boot(0);
  ASSERT_GE(Pool().BallMat.size(), 15u);
  MeshRenderer ball;
  for (int32_t skin = 0; skin < static_cast<int32_t>(Pool().BallMat.size()); ++skin) {
    for (int32_t n = 1; n <= 45; ++n) {
      Pool().DressBall(ball, skin, n);
      EXPECT_EQ(ball.surfaceText, std::to_string(n));
      EXPECT_GE(ContrastRatio(ball.material.color, ball.surfaceTextColor), 4.5f)
          << Pool().BallMat[static_cast<size_t>(skin)].name << " ball " << n;
    }
  }
  for (const char* dark : {"Night Sky", "Chocolate"}) {
    Pool().DressBall(ball, SkinNamed(dark), 7);
    EXPECT_EQ(ball.surfaceTextColor, kBallInkLight) << dark;
  }
  // The range colours the machine uses are the slots' own, and they read with white
  // digits (the slots' ink) as well as the machine's.
  for (size_t range = 1; range < kDefaultBallPalette.size(); ++range)
    EXPECT_GE(ContrastRatio(kDefaultBallPalette[range], kBallInkLight), 4.5f) << "range " << range;
}

// A new player's balls wear the lottery colours; a stored skin number keeps its meaning,
// 0 included. Every ball in the machine carries its own number on its surface.
struct SkinCase {
  std::optional<int32_t> stored;
  const char* skin;
};
class MachineSkinTest : public MachineLookTest, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(MachineSkinTest, ANewPlayerStartsInLotteryColoursAndStoredSkinsKeepTheirMeaning) {
  Boot(GetParam().stored);
  const int32_t skin = SkinNamed(GetParam().skin);
  EXPECT_EQ(DataManager::instance->myBallMat, skin);
  EXPECT_EQ(harness.store().GetInt("BallSkin", -1), skin);  // written at the first start
  harness.Advance(12.0);
  const std::vector<Object*> balls = harness.engine().FindAllWithTag("Ball");
  ASSERT_GE(balls.size(), 40u);
  for (Object* b : balls) {
    const MeshRenderer& look = *b->GetComponent<MeshRenderer>();
    const int number = std::stoi(b->name);
    EXPECT_EQ(look.surfaceText, b->name);
    const Color expected = Pool().BallMatByRange[static_cast<size_t>(skin)]
                               ? *BallColor(number)
                               : Pool().BallMat[static_cast<size_t>(skin)].color;
    EXPECT_EQ(look.material.color, expected) << "ball " << number;
  }
}

INSTANTIATE_TEST_SUITE_P(Skins, MachineSkinTest,
                         ::testing::Values(SkinCase{std::nullopt, "Lottery Colours"},
                                           SkinCase{0, "Classic White"}, SkinCase{9, "Night Sky"},
                                           SkinCase{13, "Blaze"}));

// The number turns with its ball: the balls really spin in the mixing air, and nothing
// turns the printed number back to the camera.
TEST_F(MachineLookTest, TheBallsSpinWithTheirNumbers) {
  Boot(std::nullopt);
  harness.Advance(14.0);
  const std::vector<Object*> balls = harness.engine().FindAllWithTag("Ball");
  ASSERT_GE(balls.size(), 40u);
  std::vector<Quat> before;
  for (Object* b : balls) before.push_back(b->transform().rotation());
  harness.Advance(1.0);
  int turned = 0;
  for (size_t i = 0; i < balls.size(); ++i) {
    const Quat a = before[i], b = balls[i]->transform().rotation();
    const float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    const float degrees = 2.0f * std::acos(std::fmin(1.0f, dot)) * 180.0f / 3.14159265f;
    if (degrees > 30.0f) ++turned;
  }
  EXPECT_GE(turned, static_cast<int>(balls.size()) / 2);
  // The ball's own label is not drawn: the surface carries the number.
  for (Object* b : balls) {
    const TextMesh* label = b->GetComponentInChildren<TextMesh>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->enabled());
  }
}

// A whole real draw: each drawn ball is revealed large in front of the drum, then sits
// in the row in the order drawn, in the skin's colours with its number, seven apart
// from each other; a reset takes them off.
TEST_F(MachineLookTest, EachDrawnBallIsRevealedThenReadableInTheRow) {
  Boot(std::nullopt);
  harness.Advance(12.0);
  StartDraw();
  const float rowDiameter = RowBall(0).transform().localScale().x;
  bool revealedLarge[DrawnBallRow::kBalls] = {};
  ASSERT_TRUE(harness.StepUntil(
      [&] {
        for (size_t k = 0; k < DrawnBallRow::kBalls; ++k)
          if (Row().Phase(k) == 1 && RowBall(k).transform().localScale().x > 2.0f * rowDiameter &&
              RowBall(k).transform().position().z < -2.0f)
            revealedLarge[k] = true;
        return harness.IsActive("FinalResultUI");
      },
      60 * 400));
  harness.Advance(4.0);  // the last reveal's time
  for (size_t k = 0; k < DrawnBallRow::kBalls; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(revealedLarge[k]);
    EXPECT_EQ(Row().Phase(k), 3);
    Object& ball = RowBall(k);
    EXPECT_TRUE(ball.activeInHierarchy());
    const MeshRenderer& look = *ball.GetComponent<MeshRenderer>();
    EXPECT_EQ(look.surfaceText, Slot(k));
    EXPECT_EQ(look.material.color, *BallColor(std::stoi(Slot(k))));
    EXPECT_EQ(ball.GetComponent<Collider>(), nullptr);
    if (k > 0) {
      const Vec3 a = RowBall(k - 1).transform().position(), b = ball.transform().position();
      EXPECT_GE(b.x - a.x, rowDiameter * 1.05f);  // left to right, none touching
      EXPECT_FLOAT_EQ(a.y, b.y);
    }
  }
  EXPECT_TRUE(harness.IsActive("DrawnBallPlus"));
  ASSERT_TRUE(harness.Press("RetryButton"));
  harness.Step(2);
  for (size_t k = 0; k < DrawnBallRow::kBalls; ++k)
    EXPECT_FALSE(RowBall(k).activeInHierarchy()) << k;
  EXPECT_FALSE(harness.IsActive("DrawnBallPlus"));
}

// Balls that pass the exit close together take turns in front: the second waits,
// hidden, until the first has reached the row, so two are never in front of the drum
// at once; neither is skipped, and while one waits the shows run at twice the pace.
TEST_F(MachineLookTest, RevealsCloseTogetherTakeTurns) {
  Boot(std::nullopt);
  harness.Advance(12.0);
  StartDraw();
  harness.Find("Catcher")->SetActive(false);
  for (const char* name : {"9", "30", "41"}) {
    Object* ball = harness.engine().Find(name);
    ASSERT_NE(ball, nullptr);
    Exit().OnTriggerEnter(*ball->GetComponent<Collider>());
  }
  harness.Step();
  EXPECT_EQ(Row().Phase(0), 1);
  EXPECT_EQ(Row().Phase(1), 0);
  EXPECT_FALSE(RowBall(1).activeInHierarchy());
  harness.Advance((Row().popSeconds + Row().holdSeconds) / 2 + 0.05);
  EXPECT_EQ(Row().Phase(0), 2);  // rolling to the row; the next still waits
  EXPECT_EQ(Row().Phase(1), 0);
  // The draw's slot of a waiting number keeps its text but shows the empty slot.
  const auto slot = [this](int n) {
    return harness.Find("FinalBall" + std::to_string(n))->GetComponent<NumberBall>();
  };
  EXPECT_FALSE(slot(1)->held);
  EXPECT_TRUE(slot(2)->held);
  EXPECT_EQ(harness.TextOf("FinalNumber2"), "30");
  EXPECT_EQ(harness.Find("FinalBall2")->GetComponent<Image>()->color.a, slot(2)->emptyColor.a);
  EXPECT_EQ(harness.Find("FinalNumber2")->GetComponent<Text>()->color.a, 0.0f);
  bool revealed[3] = {true, false, false};  // the first was seen above
  const float show = Row().popSeconds + Row().holdSeconds + Row().rollSeconds;
  for (int frame = 0; frame < static_cast<int>(show * 3 * 60); ++frame) {
    harness.Step();
    int inFront = 0;
    for (size_t k = 0; k < 3; ++k) {
      inFront += Row().Phase(k) == 1 || Row().Phase(k) == 2;
      revealed[k] = revealed[k] || Row().Phase(k) == 1;
    }
    ASSERT_LE(inFront, 1) << "frame " << frame;
  }
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_TRUE(revealed[k]) << k;
    EXPECT_EQ(Row().Phase(k), 3) << k;
  }
  EXPECT_EQ(RowBall(1).GetComponent<MeshRenderer>()->surfaceText, "30");
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(slot(n)->held) << n;
  EXPECT_EQ(harness.Find("FinalNumber2")->GetComponent<Text>()->color.a, 1.0f);
}

}  // namespace
}  // namespace brim
