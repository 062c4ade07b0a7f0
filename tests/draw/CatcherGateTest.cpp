#include <gtest/gtest.h>

#include "draw/BallManager.h"
#include "draw/CatcherGate.h"
#include "platform/Object.h"
#include "state/DataManager.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

// The real machine with its shipped settings: the draw is started at once, so the
// catcher is on while the machine is still filling.
class CatcherGateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.Boot();
    harness.Step();
    ASSERT_TRUE(harness.ToMenu());
    ASSERT_TRUE(harness.Press("StartButton"));
    harness.Advance(1.2);
    ASSERT_TRUE(harness.IsActive("Catcher"));
  }
  CatcherGate& Gate() { return *harness.Find("CatcherGate")->GetComponent<CatcherGate>(); }
  bool Full() { return BallManager::instance->CurrentCount >= BallManager::instance->MaxCount; }
  // Steps until the pool is full; gives the game time it became so.
  double UntilFull() {
    EXPECT_TRUE(harness.StepUntil([&] { return Full(); }, 60 * 30));
    return harness.engine().time().time;
  }
  int Caught() { return DataManager::instance->count; }
  test::GameHarness harness;
};

TEST_F(CatcherGateTest, NothingIsCaughtUntilTheFullMachineHasMixed) {
  const double fullAt = UntilFull();
  EXPECT_TRUE(harness.IsActive("GateShutter"));
  EXPECT_EQ(Caught(), 0);
  double openedAt = -1;
  ASSERT_TRUE(harness.StepUntil(
      [&] {
        EXPECT_TRUE(Gate().open() || Caught() == 0) << "a catch through the closed gate";
        if (openedAt < 0 && Gate().open()) openedAt = harness.engine().time().time;
        return Caught() > 0;
      },
      60 * 60));
  EXPECT_NEAR(openedAt - fullAt, Gate().mixSeconds, 0.05);
  EXPECT_FALSE(harness.IsActive("GateShutter"));
}

TEST_F(CatcherGateTest, AResetClosesTheGateUntilTheMachineIsFullAndMixedAgain) {
  UntilFull();
  harness.Advance(Gate().mixSeconds + 0.1);
  ASSERT_TRUE(Gate().open());
  ASSERT_TRUE(harness.Press("IngResetButton"));  // the in-draw reset: the pool refills from 1
  harness.Step();
  EXPECT_FALSE(Gate().open());
  EXPECT_TRUE(harness.IsActive("GateShutter"));
  const int caught = Caught();
  const double fullAt = UntilFull();
  harness.Advance(Gate().mixSeconds - 0.1);
  EXPECT_FALSE(Gate().open());
  EXPECT_EQ(Caught(), caught);  // the refill and the mixing catch nothing
  EXPECT_LT(harness.engine().time().time - fullAt, Gate().mixSeconds);
  harness.Advance(0.2);
  EXPECT_TRUE(Gate().open());
}

}  // namespace
}  // namespace brim
