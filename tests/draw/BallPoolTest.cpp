#include <gtest/gtest.h>

#include <set>

#include "draw/BallManager.h"
#include "draw/NumberBall.h"
#include "draw/Spring.h"
#include "numbers/BallSetting.h"
#include "platform/Object.h"
#include "platform/render/RenderComponents.h"
#include "state/DataManager.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

class BallPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.Boot();
    harness.Step();  // every Start has run; the wave timer began
  }
  std::set<std::string> BallNames() {
    std::set<std::string> names;
    for (Object* b : harness.engine().FindAllWithTag("Ball")) {
      EXPECT_TRUE(names.insert(b->name).second) << "ball " << b->name << " twice";
    }
    return names;
  }
  BallSetting& Setting() { return *harness.Find("BallSetting")->GetComponent<BallSetting>(); }
  test::GameHarness harness;
};

TEST_F(BallPoolTest, FillsOneBallEveryHalfSecondWithAWaveEveryIntervalUntilFull) {
  // The scene sets its own wave interval; each wave adds one ball every half second
  // and they overlap, so the machine is full when their balls add up to 45.
  const double interval = BallManager::instance->timeBetweenWaves;
  ASSERT_GT(interval, 0.5);
  auto ballsBy = [interval](double t) {
    int balls = 0;
    for (double start = 1.0; start <= t; start += interval)
      balls += static_cast<int>((t - start) / 0.5) + 1;
    return balls;
  };
  double full = 1.0;
  while (ballsBy(full) < 45) full += 0.5;
  harness.Advance(0.95);
  EXPECT_EQ(BallNames().size(), 0u);
  harness.Advance(0.1);
  EXPECT_EQ(BallNames(), (std::set<std::string>{"1"}));  // the first wave at 1 s
  harness.Advance(interval);
  EXPECT_EQ(BallNames().size(),
            static_cast<size_t>(ballsBy(1.05 + interval)));  // the second wave joined
  harness.Advance(full - 1.3 - interval);
  EXPECT_LT(BallNames().size(), 45u);
  harness.Advance(0.5);
  const auto names = BallNames();
  ASSERT_EQ(names.size(), 45u);
  for (int n = 1; n <= 45; ++n)
    EXPECT_TRUE(names.count(std::to_string(n))) << n;  // "7", never "07"
  for (Object* b : harness.engine().FindAllWithTag("Ball")) {
    const Spring* spring = b->GetComponent<Spring>();
    EXPECT_EQ(std::to_string(spring->BallNumber), b->name);
    EXPECT_EQ(spring->BS, BallState::shake);
    EXPECT_FALSE(b->GetChild(0)->activeSelf());  // shown only once caught
  }
}

TEST_F(BallPoolTest, NumbersSwitchedOffNeverAppearAndCostNoTime) {
  for (int n = 2; n <= 44; ++n) Setting().BallSet[static_cast<size_t>(n)] = false;
  harness.Advance(1.55);
  EXPECT_EQ(BallNames(), (std::set<std::string>{"1", "45"}));  // 45 follows 1 after one half second
  harness.Advance(20.0);
  EXPECT_EQ(BallNames().size(), 2u);

  for (size_t n = 0; n < Setting().BallSet.size(); ++n) Setting().BallSet[n] = false;
  BallManager::instance->Initializing();
  harness.Advance(12.0);
  EXPECT_TRUE(BallNames().empty());
  EXPECT_EQ(BallManager::instance->CurrentCount, 45);
}

TEST_F(BallPoolTest, AResetMidFillingStartsAgainFromOneWithNoNumberTwice) {
  harness.Advance(3.6);
  ASSERT_GE(BallNames().size(), 5u);
  DataManager::instance->count = 3;
  BallManager::instance->Initializing();
  EXPECT_EQ(DataManager::instance->count, 0);
  harness.Step();  // destruction at the end of the frame
  std::set<std::string> seen;
  for (int i = 0; i < 60 * 30; ++i) {
    harness.Step();
    const auto names = BallNames();  // checks for doubles every frame
    seen.insert(names.begin(), names.end());
  }
  EXPECT_EQ(BallNames().size(), 45u);
  EXPECT_EQ(seen.size(), 45u);
}

TEST_F(BallPoolTest, BallsTakeTheSkinInUseWhenTheyAreMade) {
  harness.Advance(1.1);
  Object* plain = harness.engine().Find("1");
  ASSERT_NE(plain, nullptr);
  DataManager::instance->myBallMat = 13;
  harness.Advance(0.5);
  Object* blazing = harness.engine().Find("2");
  ASSERT_NE(blazing, nullptr);
  const auto& mats = BallManager::instance->BallMat;
  ASSERT_GT(mats.size(), 13u);
  // The first ball took the skin a new player starts with, its colour by its range.
  Material newPlayer = mats[static_cast<size_t>(DataManager::instance->newPlayerBallMat)];
  newPlayer.color = *BallColor(1);
  EXPECT_EQ(plain->GetComponent<MeshRenderer>()->material, newPlayer);
  EXPECT_EQ(blazing->GetComponent<MeshRenderer>()->material, mats[13]);
  EXPECT_FALSE(plain->FindChild("FireEffect")->activeSelf());
  EXPECT_TRUE(blazing->FindChild("FireEffect")->activeSelf());
}

TEST_F(BallPoolTest, AFullMachineTumblesTwoMinutesAtTimeScaleThreeWithoutAFault) {
  harness.Advance(14.0);
  ASSERT_EQ(BallNames().size(), 45u);
  harness.engine().time().timeScale = 3.0f;
  float highest = -100;
  for (int i = 0; i < 60 * 40; ++i) {  // 40 s of real time: 120 s of game time
    harness.Step();
    for (Object* b : harness.engine().FindAllWithTag("Ball")) {
      const Vec3 p = b->transform().position();
      ASSERT_TRUE(p.x >= Spring::kMinX && p.x <= Spring::kMaxX && p.y >= Spring::kMinY)
          << "ball " << b->name << " left the machine at frame " << i;
      highest = std::max(highest, p.y);
    }
  }
  EXPECT_TRUE(harness.OutputLines("toast: Automatic").empty());
  EXPECT_EQ(BallNames().size(), 45u);
  EXPECT_GT(highest, 1.0f);  // the wind lifts balls to the top of the drum
}

}  // namespace
}  // namespace brim
