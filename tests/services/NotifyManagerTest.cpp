/*
 * Checks the local notifications scheduled when the player leaves the app: a daily reminder 24
 * hours ahead, and a lucky-numbers one at 08:01 local time if that is still to come today. Most
 * tests set the simulated device's clock, zone and language, boot the main scene, then pause,
 * resume or quit the engine and read the pending list. Leaving cancels what was pending before it
 * schedules, and coming back cancels too. The last test needs no scene and checks the 08:01
 * calculation alone in real time zones.
 */
#include <gtest/gtest.h>

#include "platform/device/Device.h"
#include "services/NotifyManager.h"
#include "state/StoredInstant.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

// Delays and clock readings are in microseconds, zone offsets in seconds.
constexpr int64_t kSecond = 1000000;
constexpr int32_t kSeoul = 9 * 3600;
const char* const kShortKor = "출석 보상이 준비되었습니다. 행운의 번호도 받으세요^^";
const char* const kShortEng = "Daily reward is ready for you.";
const char* const kSpecifyKor = "오늘의 행운 번호는 뭘까요?";
const char* const kSpecifyEng = "Do you want to know what the lucky numbers of today?";

class NotifyManagerTest : public ::testing::Test {
 protected:
  // Boots the main scene in Seoul at the given local time with the given language.
  void BootAt(const std::string& localTime, const std::string& language) {
    // The offset has to be set before SetClock, which uses it to turn local time into UTC: 07:30
    // in Seoul is 22:30 UTC the day before.
    harness.device().fixedOffsetSeconds = kSeoul;
    harness.device().language = language;
    SetClock(localTime);
    harness.Boot();
    harness.Step();
    SetClock(localTime);  // the frame moved the clock on
  }
  void SetClock(const std::string& localTime) {
    const auto local = ParseIsoLocal(localTime);
    ASSERT_TRUE(local) << localTime;
    harness.device().utcMicros = UtcMicrosFromLocal(harness.device(), local->LocalUnixMicros());
  }
  // The live list, in the order of scheduling: the daily reminder at 0, the lucky-numbers one at
  // 1.
  const std::vector<LocalNotification>& pending() { return harness.notifications().pending; }

  test::GameHarness harness;
};

TEST_F(NotifyManagerTest, LeavingSchedulesTheRemindersThatAreStillAhead) {
  struct Case {
    const char* localTime;
    const char* language;
    const char* shortText;
    const char* specifyText;  // null: no lucky-numbers notification
    int64_t specifyMicros;
  };
  // The delay is what remains until 08:01, so 07:30 gives 31 min = 1860 s and 08:00:59 gives 1 s.
  // At 08:01:00 sharp nothing is left and the notification is dropped, not moved to the next day.
  // Korean is recognised with a region and encoding attached as well, while French falls back to
  // English.
  const Case cases[] = {
      {"2026-12-24T07:30:00", "ko", kShortKor, kSpecifyKor, 1860 * kSecond},
      {"2026-12-24T07:30:00", "fr", kShortEng, kSpecifyEng, 1860 * kSecond},
      {"2026-12-24T07:30:00", "en_US", kShortEng, kSpecifyEng, 1860 * kSecond},
      {"2026-12-24T00:00:00", "ko_KR.UTF-8", kShortKor, kSpecifyKor, (8 * 3600 + 60) * kSecond},
      {"2026-12-24T08:00:59", "ko", kShortKor, kSpecifyKor, 1 * kSecond},
      {"2026-12-24T08:01:00", "ko", kShortKor, nullptr, 0},
      {"2026-12-24T08:01:01", "en", kShortEng, nullptr, 0},
      {"2026-12-24T23:59:59", "ko", kShortKor, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.localTime) + " " + c.language);
    BootAt(c.localTime, c.language);
    // Starts from an empty list, so the size below counts this leave alone.
    harness.notifications().pending.clear();
    harness.log().Clear();
    harness.engine().Pause(true);
    ASSERT_EQ(pending().size(), c.specifyText ? 2u : 1u);
    const LocalNotification& daily = pending()[0];
    EXPECT_EQ(daily.title, "short");
    EXPECT_EQ(daily.text, c.shortText);
    // 1440 minutes are a full day, whatever the local time of leaving.
    EXPECT_EQ(daily.delayMicros, 1440LL * 60 * kSecond);
    EXPECT_EQ(daily.smallIconColor, (Color{0, 0, 1, 1}));
    EXPECT_EQ(daily.smallIcon, SmallIcon::Bell);
    if (c.specifyText) {
      const LocalNotification& lucky = pending()[1];
      EXPECT_EQ(lucky.title, "specify");
      EXPECT_EQ(lucky.text, c.specifyText);
      EXPECT_EQ(lucky.delayMicros, c.specifyMicros);
      EXPECT_EQ(lucky.smallIconColor, (Color{1, 0, 0, 1}));
      EXPECT_EQ(lucky.smallIcon, SmallIcon::Heart);
    }
    EXPECT_TRUE(harness.log().Contains(LogLevel::Warning, "call NotificationManager"));
    // Comes last because resuming empties the list that daily and lucky refer to.
    harness.engine().Pause(false);
  }
}

TEST_F(NotifyManagerTest, ComingBackCancelsAndLeavingAgainReplacesWhatWasPending) {
  BootAt("2026-12-24T07:30:00", "ko");
  // Drops the output of the boot, since the whole notify log is compared below.
  harness.ClearOutput();
  harness.engine().Pause(true);
  ASSERT_EQ(pending().size(), 2u);
  SetClock("2026-12-24T07:40:00");
  harness.engine().Pause(false);
  EXPECT_TRUE(pending().empty());

  // Two leaves in a row: what the first scheduled is gone, the second's timing holds.
  harness.engine().Pause(true);
  SetClock("2026-12-24T07:45:00");
  // No return lies between the two leaves, so the cancel must come from the second leave itself.
  harness.engine().Pause(true);
  ASSERT_EQ(pending().size(), 2u);
  // From 07:45 to 08:01 is 16 min = 960 s; the 1260 s set at 07:40 must not remain.
  EXPECT_EQ(pending()[1].delayMicros, 960 * kSecond);
  // The two cancels in a row are the return, which schedules nothing, and the start of the next
  // leave.
  EXPECT_EQ(harness.OutputLines("notify:"),
            (std::vector<std::string>{
                "notify: cancelled all",
                std::string("notify: \"short\" in 86400 s: ") + kShortKor,
                std::string("notify: \"specify\" in 1860 s: ") + kSpecifyKor,
                "notify: cancelled all",
                "notify: cancelled all",
                std::string("notify: \"short\" in 86400 s: ") + kShortKor,
                std::string("notify: \"specify\" in 1260 s: ") + kSpecifyKor,
                "notify: cancelled all",
                std::string("notify: \"short\" in 86400 s: ") + kShortKor,
                std::string("notify: \"specify\" in 960 s: ") + kSpecifyKor,
            }));
}

TEST_F(NotifyManagerTest, QuittingLeavesTheRemindersOnlyWhenTheAppWasStillInFront) {
  // 08:01 has passed, so the quit leaves the daily reminder alone.
  BootAt("2026-12-24T09:00:00", "en");
  harness.Quit();
  ASSERT_EQ(pending().size(), 1u);
  EXPECT_EQ(pending()[0].text, kShortEng);

  // Already in the background: the quit schedules nothing more.
  BootAt("2026-12-24T07:00:00", "en");
  harness.engine().Pause(true);
  // The list's size could not tell the two outcomes apart: cancelling and scheduling again would
  // also end with 2. An unchanged cancel count shows that the quit did neither.
  const int cancels = harness.notifications().cancels;
  harness.Quit();
  EXPECT_EQ(harness.notifications().cancels, cancels);
  EXPECT_EQ(pending().size(), 2u);
}

TEST_F(NotifyManagerTest, OneManagerRemindsFromEveryScene) {
  BootAt("2026-12-24T07:30:00", "en");
  harness.engine().LoadScene("BlackJack");
  harness.Step(2);
  harness.engine().LoadScene("main2");  // brings a copy, which goes
  harness.Step(2);
  harness.engine().LoadScene("BlackJack");
  harness.Step(2);
  harness.log().Clear();
  harness.engine().Pause(true);
  // The log line tells how many managers reacted. The pending list could not, because a second
  // manager would cancel the first one's pair and leave 2 again.
  EXPECT_EQ(harness.log().Count("call NotificationManager"), 1);
  EXPECT_EQ(pending().size(), 2u);
}

TEST_F(NotifyManagerTest, AKoreanPlayerIsRemindedInKoreanWhicheverSceneTheyLeaveFrom) {
  struct Case {
    const char* scene;
    std::vector<const char*> presses;  // from the main menu
  };
  const Case cases[] = {
      {"QRscanner", {"TicketCheckButton"}},
      {"BlackJack", {"CommonButton4", "BlackJackButton"}},
      {"RSP", {"CommonButton4", "RSPButton"}},
  };
  for (const Case& c : cases) {
    // Each case leaves from a scene other than the main one, so the language has to hold beyond
    // the scene that was booted.
    SCOPED_TRACE(c.scene);
    harness.store().SetInt("dailyMiniGameHP", 1);
    BootAt("2026-12-24T07:30:00", "ko");
    ASSERT_TRUE(harness.ToMenu());
    for (const char* name : c.presses) ASSERT_TRUE(harness.Press(name));
    harness.Step(2);
    // Makes sure the presses led to the intended scene before its reminders are judged.
    ASSERT_EQ(harness.engine().activeScene()->name(), c.scene);
    harness.engine().Pause(true);
    ASSERT_EQ(pending().size(), 2u);
    EXPECT_EQ(pending()[0].text, kShortKor);
    EXPECT_EQ(pending()[1].text, kSpecifyKor);
  }
}

TEST(NotifyManagerMorningTest, EightOhOneIsTakenOnTheLocalCalendarDayAcrossZonesAndSummerTime) {
  test::ManualDevice device;
  // Takes the offset from the process's time zone, so that summer time applies; a fixed offset
  // could not change within a day.
  device.useSystemZone = true;
  struct Case {
    const char* zone;
    const char* localTime;
    int64_t expectedSeconds;
  };
  // In New York, 2026-03-08 02:00 is skipped: 01:30 to 08:01 is 5 h 31 min of real time.
  const Case cases[] = {
      {"Asia/Seoul", "2026-12-24T07:30:00", 1860},
      {"America/New_York", "2026-03-08T01:30:00", 5 * 3600 + 31 * 60},
      {"America/New_York", "2026-11-01T00:30:00", 8 * 3600 + 31 * 60},
      {"UTC", "2026-12-24T08:01:00", 0},
  };
  const char* old = std::getenv("TZ");
  // Copied because setenv may invalidate the text getenv returned; after this, old only tells
  // whether the variable was set.
  const std::string saved = old ? old : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + c.localTime);
    setenv("TZ", c.zone, 1);
    // Makes the C library read the new zone before any local time is converted.
    tzset();
    const auto local = ParseIsoLocal(c.localTime);
    ASSERT_TRUE(local);
    const int64_t utc = UtcMicrosFromLocal(device, local->LocalUnixMicros());
    EXPECT_EQ(NotifyManager::MicrosUntilMorning(device, utc), c.expectedSeconds * kSecond);
  }
  // A variable that was not set is removed again, since an empty one is not the same as none.
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  // Puts the library back on the restored zone for the tests that follow in this process.
  tzset();
}

}  // namespace
}  // namespace brim
