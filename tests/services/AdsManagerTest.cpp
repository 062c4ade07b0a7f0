#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/VideoAdNetwork.h"
#include "platform/ui/Widgets.h"
#include "services/AdsManager.h"
#include "services/MobileAdsManager.h"
#include "services/VideoAdsManager.h"
#include "state/DataManager.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

// The main menu with both simulated networks quick: ads of 2 s that, with nobody there,
// close at their end.
class AdsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (AdNetworkSettings* s : {&harness.ads().settings, &harness.videoAds().settings}) {
      s->adSeconds = 2.0;
      s->autoCloseSeconds = 0.0;
      s->skipAfterSeconds = 0.5;
    }
  }
  // Boots to the menu and waits for the first network's rewarded ad to load (or fail).
  void BootToMenu() {
    harness.Boot();
    harness.Step();
    ASSERT_TRUE(harness.ToMenu());
    harness.Advance(1.0);
  }
  MobileAdsManager& mobile() { return *MobileAdsManager::instance; }
  AdsManager& chooser() { return *AdsManager::instance; }
  VideoAdsManager& video() { return *VideoAdsManager::instance; }
  int Balance() { return harness.store().GetInt("Point", 0); }
  bool Interactable(const std::string& name) {
    Object* o = harness.Find(name);
    return o && o->GetComponent<Button>()->interactable;
  }
  // Steps until the toast shows `text` (true) or about 10 s have passed.
  bool StepUntilToast(const std::string& text) {
    return harness.StepUntil(
        [&] { return harness.Output().find("toast: " + text) != std::string::npos; }, 600);
  }
  test::GameHarness harness;
};

TEST_F(AdsManagerTest, FirstNetworkRewardPaysFiveAndCoolsItsOwnButtonForCountMaxPlusOneSixtieths) {
  BootToMenu();
  ASSERT_TRUE(mobile().mobileAdsAvailable);
  mobile().rewardButtonCountMax = 4;
  const int before = Balance();
  ASSERT_TRUE(harness.Press("RewardAdButton"));
  EXPECT_TRUE(harness.log().Contains("HandleRewardedAdOpening event received"));
  ASSERT_TRUE(StepUntilToast("LuckyPoint +5"));
  EXPECT_EQ(Balance(), before + 5);
  EXPECT_TRUE(harness.log().Contains("HandleRewardedAdRewarded event received for 10 coins"));
  EXPECT_TRUE(harness.log().Contains("HandleRewardedAdClosed event received"));
  // (4 + 1) / 60 s: the cover says "1 s" for the five frames of 1/60 s, then it is back.
  std::vector<std::string> counts{harness.TextOf("RewardAdCoolDownCount")};
  EXPECT_TRUE(harness.IsActive("RewardAdCoolDown"));
  while (!Interactable("RewardAdButton") && counts.size() < 20) {
    harness.Step();
    counts.push_back(Interactable("RewardAdButton") ? "back"
                                                    : harness.TextOf("RewardAdCoolDownCount"));
  }
  EXPECT_EQ(counts, (std::vector<std::string>{"1 s", "1 s", "1 s", "1 s", "1 s", "back"}));
  EXPECT_FALSE(harness.IsActive("RewardAdCoolDown"));
  EXPECT_TRUE(Interactable("CommonButton7"));  // the other manager's button never cooled
  // A fresh ad is loaded after the showing.
  EXPECT_EQ(harness.ads().CountRequests("load rewarded"), 2);
  EXPECT_EQ(harness.OutputLines("toast: LuckyPoint"),
            (std::vector<std::string>{"toast: LuckyPoint +5"}));
}

// The shipped cool-down (600, 10 s) lasts 10 s of real time at 60 frames a second as at
// the 12 a slow phone's page draws, at the draw's time scale too, and its cover counts the
// seconds down in the player's language while its ring empties.
TEST(AdsCoolDownTest, LastsItsSecondsWhateverTheFrameRateAndShowsThem) {
  struct Case {
    double fps;
    float timeScale;
    const char* language;
    const char* first;  // the cover's text right after the reward
    const char* last;   // its text in the last second
  };
  for (const Case c : {Case{60, 1, "en", "10 s", "1 s"}, Case{12, 1, "en", "10 s", "1 s"},
                       Case{12, 3, "ko", "10초", "1초"}}) {
    SCOPED_TRACE(std::to_string(c.fps) + " fps, " + c.language);
    test::GameHarness h;
    h.device().language = c.language;
    h.Boot();
    h.Step();
    ASSERT_TRUE(h.ToMenu());
    h.Advance(1.0);
    ASSERT_TRUE(h.Press("RewardAdButton"));
    ASSERT_TRUE(h.StepUntil([&] { return h.IsActive("RewardAdCoolDown"); }, 1200));
    const double start = h.engine().time().unscaledTime;
    EXPECT_EQ(h.TextOf("RewardAdCoolDownCount"), c.first);
    h.engine().time().timeScale = c.timeScale;
    std::vector<std::string> seen;
    const Button* button = h.Find("RewardAdButton")->GetComponent<Button>();
    const Image* ring = h.Find("RewardAdCoolDownRing")->GetComponent<Image>();
    EXPECT_NEAR(ring->fillAmount, 1.0f, 1e-3f);
    float lowest = 1.0f;
    while (!button->interactable && h.engine().time().unscaledTime - start < 30) {
      const std::string shown = h.TextOf("RewardAdCoolDownCount");
      if (seen.empty() || seen.back() != shown) seen.push_back(shown);
      // The ring is the share of the real time left, whatever the frames and time scale.
      const double left = 601.0 / 60.0 - (h.engine().time().unscaledTime - start);
      EXPECT_NEAR(ring->fillAmount, left / (601.0 / 60.0), 1e-3);
      EXPECT_LE(ring->fillAmount, lowest);
      lowest = ring->fillAmount;
      h.StepFrame(1.0 / c.fps);
    }
    EXPECT_LT(lowest, 1.0f / (c.fps * 10.0) + 1e-3f);  // empty within the last frame
    const double lasted = h.engine().time().unscaledTime - start;
    EXPECT_NEAR(lasted, 601.0 / 60.0, 1.0 / c.fps + 1e-6);
    ASSERT_EQ(seen.size(), 10u);  // 10 s, 9 s, ... 1 s: one text a second
    EXPECT_EQ(seen.front(), c.first);
    EXPECT_EQ(seen.back(), c.last);
    EXPECT_FALSE(h.IsActive("RewardAdCoolDown"));
  }
}

TEST_F(AdsManagerTest, WatchAndEarnPaysFiveOnEitherNetworkAndCoolsThatNetworksButton) {
  struct Case {
    const char* name;
    bool firstLoads;
  };
  for (const Case c :
       {Case{"first network loaded", true}, Case{"first network's load fails", false}}) {
    SCOPED_TRACE(c.name);
    test::GameHarness& h = harness;
    h.ads().settings.failLoads = !c.firstLoads;
    BootToMenu();
    ASSERT_EQ(mobile().mobileAdsAvailable, c.firstLoads);
    for (int round = 0; round < 4; ++round) {
      SCOPED_TRACE(round);
      // Both buttons available again before the next press.
      ASSERT_TRUE(h.StepUntil(
          [&] { return Interactable("CommonButton7") && Interactable("RewardAdButton"); }, 700));
      h.log().Clear();
      h.ClearOutput();
      const int before = Balance();
      ASSERT_TRUE(h.Press("CommonButton7"));
      const bool first = h.log().Contains("AdsManager: first network, reward video");
      EXPECT_NE(first, h.log().Contains("AdsManager: second network, reward video"));
      if (!c.firstLoads) {
        EXPECT_FALSE(first);
      }
      ASSERT_TRUE(StepUntilToast("LuckyPoint +5"));
      EXPECT_EQ(Balance(), before + 5);
      EXPECT_EQ(Interactable("RewardAdButton"), !first);
      EXPECT_EQ(Interactable("CommonButton7"), first);
      EXPECT_EQ(h.IsActive("CommonButton7CoolDown"), !first);
    }
  }
}

TEST_F(AdsManagerTest, SecondNetworkResultsPayOnlyWhenFinished) {
  struct Case {
    const char* name;
    bool interstitial;
    bool skipped;
    double showFailRate;
    int paid;
    const char* line;
  };
  const Case cases[] = {
      {"reward finished", false, false, 0.0, 5, "The ad was successfully shown."},
      {"reward skipped", false, true, 0.0, 0, "The ad was skipped before reaching the end."},
      {"reward failed", false, false, 1.0, 0, "The ad failed to be shown."},
      {"video finished", true, false, 0.0, 2, "The ad was successfully shown."},
      {"video skipped", true, true, 0.0, 0, "The ad was skipped before reaching the end."},
      {"video failed", true, false, 1.0, 0, "The ad failed to be shown."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::GameHarness h;
    h.ads().settings.failLoads = true;  // every request goes to the second network
    VideoAdNetwork& net = h.videoAds();
    net.settings.adSeconds = 2.0;
    net.settings.autoCloseSeconds = 0.0;
    net.settings.skippable = c.skipped;
    net.settings.skipAfterSeconds = 0.5;
    net.settings.autoSkip = c.skipped;
    net.settings.showFailRate = c.showFailRate;
    h.Boot();
    h.Step();
    ASSERT_TRUE(h.ToMenu());
    h.Advance(1.0);
    const int before = h.store().GetInt("Point", 0);
    if (c.interstitial)
      AdsManager::instance->AdsManagerShowScreenVideo();
    else
      AdsManager::instance->AdsManagerShowRewardVideo();
    h.Advance(3.0);
    EXPECT_TRUE(h.log().Contains(c.line));
    EXPECT_EQ(h.log().Contains(LogLevel::Error, "The ad failed to be shown."), c.showFailRate > 0);
    EXPECT_EQ(h.store().GetInt("Point", 0), before + c.paid);
    const std::vector<std::string> toasts = h.OutputLines("toast: LuckyPoint");
    if (c.paid)
      EXPECT_EQ(toasts, (std::vector<std::string>{"toast: LuckyPoint +" + std::to_string(c.paid)}));
    else
      EXPECT_TRUE(toasts.empty());
    // Only a finished rewarded video cools AdsManager's button down; nothing cools the other.
    const auto interactable = [&](const char* name) {
      return h.Find(name)->GetComponent<Button>()->interactable;
    };
    EXPECT_EQ(interactable("CommonButton7"), c.interstitial || c.paid == 0);
    EXPECT_TRUE(interactable("RewardAdButton"));
  }
}

TEST_F(AdsManagerTest, TheRewardIsFiveWhateverAmountTheNetworkReports) {
  for (const int reported : {0, 1, 5, 1000, -3}) {
    SCOPED_TRACE(reported);
    test::GameHarness h;
    h.ads().settings.rewardAmount = reported;
    h.ads().settings.adSeconds = 1.0;
    h.ads().settings.autoCloseSeconds = 0.0;
    h.Boot();
    h.Step();
    ASSERT_TRUE(h.ToMenu());
    h.Advance(1.0);
    const int before = h.store().GetInt("Point", 0);
    ASSERT_TRUE(h.Press("RewardAdButton"));
    h.Advance(2.0);
    EXPECT_EQ(h.store().GetInt("Point", 0), before + 5);
    EXPECT_TRUE(h.log().Contains("HandleRewardedAdRewarded event received for " +
                                 std::to_string(reported) + " coins"));
  }
}

TEST_F(AdsManagerTest, AFailedFirstLoadSendsEveryLaterRequestToTheSecondNetwork) {
  harness.ads().settings.failLoads = true;
  BootToMenu();
  EXPECT_TRUE(
      harness.log().Contains("HandleRewardedAdFailedToLoad event received with message: no fill"));
  EXPECT_FALSE(mobile().mobileAdsAvailable);
  harness.ads().settings.failLoads = false;  // the network would fill now, but nobody asks again
  harness.log().Clear();
  for (int i = 0; i < 30; ++i) {
    if (i % 3 == 0) chooser().AdsManagerShowScreenVideo();
    if (i % 3 == 1) chooser().AdsManagerShowScreenStill();
    if (i % 3 == 2) chooser().AdsManagerShowRewardVideo();
    harness.Advance(3.0);  // each shown video ends before the next request
  }
  EXPECT_EQ(harness.log().Count("AdsManager: second network"), 30);
  EXPECT_EQ(harness.log().Count("AdsManager: first network"), 0);
  EXPECT_EQ(harness.ads().CountRequests("load rewarded"), 1);
  EXPECT_EQ(harness.ads().CountRequests("show"), 0);
}

// The ad loads, so the first network counts as available, but showing it fails. The failure event
// then passes the request to the second network, which plays its rewarded video and pays once.
TEST_F(AdsManagerTest, AFirstNetworkAdThatFailsToShowFallsBackToTheRewardedVideo) {
  harness.ads().settings.showFailRate = 1.0;
  BootToMenu();
  const int before = Balance();
  ASSERT_TRUE(harness.Press("RewardAdButton"));
  ASSERT_TRUE(StepUntilToast("LuckyPoint +5"));
  EXPECT_TRUE(harness.log().Contains("HandleRewardedAdFailedToShow event received with message: "));
  EXPECT_EQ(harness.videoAds().CountRequests("show rewardedVideo"), 1);
  EXPECT_EQ(Balance(), before + 5);
  EXPECT_FALSE(Interactable("CommonButton7"));  // the second network's reward cools AdsManager's
  EXPECT_TRUE(Interactable("RewardAdButton"));
}

TEST_F(AdsManagerTest, AskingAgainWhileTheRewardedAdPlaysKeepsItAndItsReward) {
  BootToMenu();
  const int before = Balance();
  mobile().ShowRewardedAd();
  harness.Advance(1.0);
  mobile().ShowRewardedAd();  // e.g. a script's press that the house ad does not stop
  ASSERT_TRUE(StepUntilToast("LuckyPoint +5"));
  harness.Advance(3.0);
  EXPECT_EQ(Balance(), before + 5);
  EXPECT_EQ(harness.ads().CountRequests("load rewarded"),
            2);  // the first and the one after closing
}

TEST_F(AdsManagerTest, ARewardedAdNotLoadedIsOnlyRequestedAgain) {
  harness.ads().settings.loadDelaySeconds = 5.0;
  BootToMenu();
  ASSERT_FALSE(mobile().rewarded()->IsLoaded());
  const int before = Balance();
  ASSERT_TRUE(harness.Press("RewardAdButton"));
  EXPECT_TRUE(harness.log().Contains("NOT Loaded Interstitial"));
  EXPECT_EQ(harness.ads().CountRequests("load rewarded"), 2);
  // An ad started by the press would have ended and paid within these 3 s.
  harness.Advance(3.0);
  EXPECT_EQ(Balance(), before);
  EXPECT_EQ(harness.ads().OnScreen(), nullptr);
}

TEST_F(AdsManagerTest, ABannerNeverReadyRetriesEveryHalfSecondUntilHidden) {
  harness.videoAds().settings.fillRate = 0.0;
  BootToMenu();
  // The draw decides the network; the second one's banner is what is under test.
  for (int i = 0; i < 64 && !video().bannerWaiting(); ++i) chooser().AdsManagerShowBanner();
  ASSERT_TRUE(video().bannerWaiting());
  // Earlier draws may have shown the first network's banner; it must be gone once the second
  // network has the turn.
  EXPECT_FALSE(mobile().bannerView()->visible());
  const int asked = harness.videoAds().CountRequests("ready brimvaleBanner");
  harness.Advance(5.0);
  // One question per 0.5 s gives 5.0 / 0.5 = 10; the tolerance of 1 covers where the first retry
  // falls within the interval.
  EXPECT_NEAR(harness.videoAds().CountRequests("ready brimvaleBanner") - asked, 10, 1);
  EXPECT_TRUE(harness.videoAds().bannerShowing().empty());

  chooser().AdsManagerHideBanner();
  EXPECT_TRUE(harness.log().Contains("all banner hide"));
  EXPECT_FALSE(video().bannerWaiting());
  harness.videoAds().settings.fillRate = 1.0;  // the placement would fill now
  const int stopped = harness.videoAds().CountRequests("ready brimvaleBanner");
  harness.Advance(5.0);
  // With the placement now able to fill, a retry still running would both raise this count and put
  // the banner up.
  EXPECT_EQ(harness.videoAds().CountRequests("ready brimvaleBanner"), stopped);
  EXPECT_TRUE(harness.videoAds().bannerShowing().empty());
}

TEST_F(AdsManagerTest, ASecondNetworkBannerShowingIsTakenDownByTheFirstNetworksTurn) {
  BootToMenu();
  for (int i = 0; i < 64 && harness.videoAds().bannerShowing().empty(); ++i) {
    chooser().AdsManagerShowBanner();
    harness.Advance(2.0);
  }
  ASSERT_EQ(harness.videoAds().bannerShowing(), "brimvaleBanner");
  EXPECT_FALSE(mobile().bannerView()->visible());
  for (int i = 0; i < 64 && !mobile().bannerView()->visible(); ++i)
    chooser().AdsManagerShowBanner();
  EXPECT_TRUE(mobile().bannerView()->visible());
  EXPECT_TRUE(harness.videoAds().bannerShowing().empty());
}

TEST_F(AdsManagerTest, FewerThanTwoNetworksRefuseTheChoiceWithAnErrorLine) {
  harness.ads().settings.failLoads = true;  // the case where the redraw could never end
  BootToMenu();
  for (const size_t entries : {size_t{0}, size_t{1}}) {
    SCOPED_TRACE(entries);
    // Leaves no name or a single one in the list the choice draws from.
    chooser().adsAPIname.assign(entries, "first");
    harness.log().Clear();
    chooser().AdsManagerShowRewardVideo();
    chooser().AdsManagerShowScreenVideo();
    // One error line per refused request, and two requests were made.
    EXPECT_EQ(harness.log().Count("at least 2 are needed"), 2);
    harness.Advance(3.0);
    EXPECT_EQ(harness.videoAds().CountRequests("show"), 0);
  }
}

TEST_F(AdsManagerTest, TheRewardButtonsWorkAfterTheMainSceneIsLoadedAgain) {
  BootToMenu();
  // Long enough for the cool-down to outlast the scene load; at 4 it could be over before the new
  // menu is checked.
  mobile().rewardButtonCountMax = 30;
  ASSERT_TRUE(harness.Press("RewardAdButton"));
  ASSERT_TRUE(StepUntilToast("LuckyPoint +5"));
  harness.engine().LoadScene("main2");  // mid cool-down
  harness.Step(2);
  ASSERT_TRUE(harness.ToMenu());
  // The new menu's button shows the cool-down still running, then comes back.
  EXPECT_FALSE(Interactable("RewardAdButton"));
  // The cool-down takes 30 + 1 frames, so 60 leaves a margin.
  ASSERT_TRUE(harness.StepUntil([&] { return Interactable("RewardAdButton"); }, 60));
  harness.Advance(1.0);  // the fresh ad requested at the closing loads
  // The toast of the first reward is still in the output and would end the next wait before the
  // new ad has paid.
  harness.ClearOutput();
  const int before = Balance();
  ASSERT_TRUE(harness.Press("RewardAdButton"));
  ASSERT_TRUE(StepUntilToast("LuckyPoint +5"));
  EXPECT_EQ(Balance(), before + 5);
  // The new scene's button cools down too, so the manager now drives that button and not the one
  // of the unloaded scene.
  EXPECT_FALSE(Interactable("RewardAdButton"));
}

}  // namespace
}  // namespace brim
