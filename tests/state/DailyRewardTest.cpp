#include <gtest/gtest.h>

#include "platform/Object.h"
#include "platform/ui/Widgets.h"
#include "state/DataManager.h"
#include "state/StoredInstant.h"
#include "support/GameHarness.h"
#include "support/OtherConnection.h"

namespace brim {
namespace {

class DailyRewardTest : public ::testing::Test {
 protected:
  void SetUp() override { harness.device().fixedOffsetSeconds = 9 * 3600; }
  // Stores "Time" as the device's local now shifted by `seconds`.
  void StoreLastPlay(double secondsBeforeNow) {
    const LocalDateTime now = CurrentLocalDateTime(harness.device());
    const auto last = LocalDateTime::FromTicks(
        now.Ticks() - static_cast<int64_t>(secondsBeforeNow * LocalDateTime::kTicksPerSecond));
    harness.store().SetString("Time", EncodeStoredInstant(harness.device(), *last));
  }
  void BootAndStart() {
    harness.Boot();
    harness.Step();
    ASSERT_TRUE(harness.ToMenu());
  }
  int Point() { return harness.store().GetInt("Point", -1); }
  test::GameHarness harness;
};

TEST_F(DailyRewardTest, PaysOnlyWhenMoreThanADayHasPassed) {
  struct Case {
    const char* what;
    double secondsSinceLastPlay;
    bool paid;
  };
  const Case cases[] = {
      {"exactly one day", 86400.0, false}, {"one day and a second", 86401.0, true},
      {"a week", 7 * 86400.0, true},       {"clock set back", -3600.0, false},
      {"a minute", 60.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::GameHarness h;
    h.device().fixedOffsetSeconds = 9 * 3600;
    h.store().SetInt("Point", 10);
    h.store().SetInt("dailyMiniGameHP", 2);
    const LocalDateTime now = CurrentLocalDateTime(h.device());
    const auto last = LocalDateTime::FromTicks(
        now.Ticks() -
        static_cast<int64_t>(c.secondsSinceLastPlay * LocalDateTime::kTicksPerSecond));
    const std::string stored = EncodeStoredInstant(h.device(), *last);
    h.store().SetString("Time", stored);
    h.Boot();  // start-up runs at the first frame; the clock has not moved yet
    h.engine().RunFrame(1.0 / 60.0);
    EXPECT_EQ(h.store().GetInt("Point"), c.paid ? 10 + 150 : 10);
    EXPECT_EQ(h.store().GetInt("dailyMiniGameHP"), c.paid ? 5 : 2);  // 2 becomes 5, never 7
    EXPECT_EQ(h.OutputLines("toast: Daily Reward +150").size(), c.paid ? 1u : 0u);
    EXPECT_EQ(h.store().GetString("Time") != stored, c.paid);  // renewed only when paid
    EXPECT_TRUE(h.log().Contains("지난 출석 보상은 "));
    EXPECT_TRUE(h.log().Contains("현재 시간은 "));
  }
}

TEST_F(DailyRewardTest, FreshInstallPaysNothingAndHasNoHearts) {
  BootAndStart();
  EXPECT_EQ(Point(), 0);
  EXPECT_EQ(DataManager::instance->dailyMiniGameHPmax, 0);
  EXPECT_FALSE(harness.store().HasKey("Time"));  // first written when the app quits
  harness.Quit();
  EXPECT_TRUE(harness.store().HasKey("Time"));
  const auto stored = DecodeStoredInstant(harness.device(), harness.store().GetString("Time"));
  ASSERT_TRUE(stored);
  EXPECT_NEAR(WallClockSecondsBetween(CurrentLocalDateTime(harness.device()), *stored), 0.0, 1e-3);
}

TEST_F(DailyRewardTest, RenewedTimePaysOncePerDay) {
  StoreLastPlay(2 * 86400.0);
  BootAndStart();
  EXPECT_EQ(Point(), 150);
  harness.Step(600);
  BootAndStart();  // back to the main scene ten seconds later
  EXPECT_EQ(Point(), 150);
}

TEST_F(DailyRewardTest, AStoredInstantThatIsNotANumberCountsAsMissing) {
  harness.store().SetString("Time", "yesterday");
  harness.store().SetInt("Point", 3);
  BootAndStart();
  EXPECT_EQ(Point(), 3);
  EXPECT_TRUE(harness.log().Contains(LogLevel::Warning, "\"yesterday\""));
}

TEST_F(DailyRewardTest, ButtonPaysGreysAndHidesTheBadgeWithoutTouchingTime) {
  StoreLastPlay(3600.0);
  const std::string time = harness.store().GetString("Time");
  BootAndStart();
  ASSERT_TRUE(harness.IsActive("DailyRewardAlarm"));
  ASSERT_TRUE(harness.Press("CommonButton6"));
  EXPECT_EQ(Point(), 150);
  EXPECT_EQ(harness.OutputLines("toast: Daily Reward +150").size(), 1u);
  EXPECT_EQ(harness.TextOf("PointText"), "My Lucky Coin : 150");
  const Object* button = harness.Find("CommonButton6");
  EXPECT_FALSE(button->GetComponent<Button>()->interactable);
  EXPECT_EQ(button->GetComponent<Image>()->color, (Color{0.5f, 0.5f, 0.5f, 1.0f}));
  EXPECT_FALSE(harness.IsActive("DailyRewardAlarm"));
  EXPECT_TRUE(harness.store().HasKey("DailyCheckTime"));
  EXPECT_EQ(harness.store().GetString("Time"), time);
  EXPECT_FALSE(harness.Press("CommonButton6"));  // once per visit of the scene
  EXPECT_EQ(Point(), 150);
}

// The button comes back 24 hours after its last press, whatever the scene loads in
// between; reloading the scene earlier shows it grey, without its badge, and pays nothing.
TEST_F(DailyRewardTest, ButtonReturnsTwentyFourHoursAfterItsLastPress) {
  StoreLastPlay(3600.0);
  BootAndStart();
  ASSERT_TRUE(harness.Press("CommonButton6"));
  ASSERT_EQ(Point(), 150);
  const int64_t pressedAt = harness.device().utcMicros;
  struct Case {
    double hoursLater;
    bool available;
  };
  // Hours after the first press; the press at 24 h starts the next day's wait.
  for (const Case c : {Case{0.01, false}, Case{23.99, false}, Case{24.0, true}, Case{47.9, false},
                       Case{48.1, true}}) {
    SCOPED_TRACE(c.hoursLater);
    harness.device().utcMicros = pressedAt + static_cast<int64_t>(c.hoursLater * 3600.0 * 1e6);
    StoreLastPlay(3600.0);  // no daily check payment muddles the balance
    const int before = Point();
    BootAndStart();
    const Object* button = harness.Find("CommonButton6");
    EXPECT_EQ(button->GetComponent<Button>()->interactable, c.available);
    EXPECT_EQ(harness.IsActive("DailyRewardAlarm"), c.available);
    if (!c.available) {
      EXPECT_EQ(button->GetComponent<Image>()->color, (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    }
    EXPECT_EQ(harness.Press("CommonButton6"), c.available);
    EXPECT_EQ(Point(), before + (c.available ? 150 : 0));
  }
}

}  // namespace
}  // namespace brim

namespace brim {
namespace {

// A store that refuses writes pays nothing and says nothing of a reward: the balance,
// the hearts and "Time" stay as stored, so the reward is still due at the next start.
TEST(DailyRewardStoreTest, AStoreThatRefusesTheRewardPaysNothingAndShowsNoRewardToast) {
  for (const auto failure : {test::StoreFailure::ReadOnly, test::StoreFailure::Locked}) {
    SCOPED_TRACE(test::ToString(failure));
    test::GameHarness h;
    h.store().SetInt("Point", 10);
    h.store().SetInt("dailyMiniGameHP", 2);
    const LocalDateTime now = CurrentLocalDateTime(h.device());
    const auto last =
        LocalDateTime::FromTicks(now.Ticks() - 2 * 86400 * LocalDateTime::kTicksPerSecond);
    const std::string stored = EncodeStoredInstant(h.device(), *last);
    h.store().SetString("Time", stored);
    h.RefuseWrites(failure);
    h.Boot();
    ASSERT_TRUE(h.ToMenu());
    EXPECT_TRUE(h.OutputLines("toast: Daily Reward").empty());
    EXPECT_EQ(h.TextOf("PointText"), "My Lucky Coin : 10");
    EXPECT_EQ(DataManager::instance->dailyMiniGameHPmax, 2);
    ASSERT_TRUE(h.Press("CommonButton6"));  // the menu's Daily Reward button
    h.Step();
    EXPECT_TRUE(h.OutputLines("toast: Daily Reward").empty());
    EXPECT_EQ(h.TextOf("PointText"), "My Lucky Coin : 10");
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "the daily reward could not be stored"));
    h.RestoreStore();
    EXPECT_EQ(h.store().GetInt("Point"), 10);
    EXPECT_EQ(h.store().GetInt("dailyMiniGameHP"), 2);
    EXPECT_EQ(h.store().GetString("Time"), stored);
  }
}

}  // namespace
}  // namespace brim

namespace brim {
namespace {

// The reward's balance, hearts and "Time" are one write: if "Time" cannot be stored,
// neither is the reward, so it is not paid twice at the next start.
TEST(DailyRewardStoreTest, ARewardWhoseTimeCannotBeStoredIsNotPaidAtAll) {
  test::GameHarness h;
  h.store().SetInt("Point", 10);
  h.store().SetInt("dailyMiniGameHP", 2);
  h.store().SetString("Time", "-8584975396854775808");  // long ago
  ASSERT_TRUE(test::OtherConnection(h.storePath()).RefuseKey("Time"));
  h.Boot();
  ASSERT_TRUE(h.ToMenu());
  EXPECT_EQ(h.store().GetInt("Point"), 10);
  EXPECT_EQ(h.store().GetInt("dailyMiniGameHP"), 2);
  EXPECT_TRUE(h.OutputLines("toast: Daily Reward").empty());
  // The button's reward writes the balance and "DailyCheckTime" together.
  ASSERT_TRUE(test::OtherConnection(h.storePath()).RefuseKey("DailyCheckTime"));
  ASSERT_TRUE(h.Press("CommonButton6"));
  EXPECT_EQ(h.store().GetInt("Point"), 10);
  EXPECT_TRUE(h.IsActive("DailyRewardAlarm"));
}

}  // namespace
}  // namespace brim
