/*
 * Checks the ad manager's debug toasts and its banner and interstitial ads against a simulated ad
 * network. Every test starts from a freshly booted harness that has run one frame, and reaches the
 * manager through its static instance. The tests step or advance the harness to let toast timers
 * run out and ads finish loading. Ad traffic is judged by the requests the network has counted, so
 * a needless request shows up as well as a missing one.
 */
#include <gtest/gtest.h>

#include "platform/Object.h"
#include "platform/ads/AdNetwork.h"
#include "services/MobileAdsManager.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

class MobileAdsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.Boot();
    harness.Step();
  }
  MobileAdsManager& ads() { return *MobileAdsManager::instance; }
  bool BoxShown() { return harness.IsActive("DebugMessageBox"); }
  test::GameHarness harness;
};

TEST_F(MobileAdsManagerTest, TheEarliestTimerHidesTheBox) {
  ads().ShowDebugMessage("first");
  harness.Advance(0.5);
  ads().ShowDebugMessage("second");
  EXPECT_TRUE(BoxShown());
  EXPECT_EQ(harness.TextOf("DebugMessage"), "second");
  harness.Advance(0.5);
  EXPECT_FALSE(BoxShown());  // the first toast's second is up, though "second" showed 0.5 s
  // The second toast's own timer ends here, 1.5 s in, and must leave the hidden box hidden.
  harness.Advance(0.5);
  EXPECT_FALSE(BoxShown());
  EXPECT_EQ(harness.OutputLines("toast: "),
            (std::vector<std::string>{"toast: first", "toast: second"}));
}

TEST_F(MobileAdsManagerTest, ToastLastsOneSecondOfGameTime) {
  struct Case {
    float scale;
    int framesShown;  // real frames of 1/60 s
  };
  // The toast's length follows the time scale, so the frames are 60 / scale: 60 / 3 = 20 and 60 /
  // 0.8 = 75.
  for (const Case c : {Case{1.0f, 60}, Case{3.0f, 20}, Case{0.8f, 75}}) {
    SCOPED_TRACE(c.scale);
    harness.engine().time().timeScale = c.scale;
    ads().ShowDebugMessage("hi");
    int frames = 0;
    // The cap ends the loop if the box never hides; it must stay above the longest case, 75.
    while (BoxShown() && frames < 200) {
      harness.Step();
      ++frames;
    }
    EXPECT_EQ(frames, c.framesShown);
  }
}

TEST_F(MobileAdsManagerTest, BannerAndInterstitialsAreRequestedAndRenewedAfterClosing) {
  AdNetwork& net = harness.ads();
  EXPECT_TRUE(net.initialized());
  ASSERT_NE(ads().bannerView(), nullptr);
  EXPECT_TRUE(ads().bannerView()->visible());  // shown by the main scene's start-up
  EXPECT_EQ(net.CountRequests("load interstitial"), 2);
  harness.Advance(1.0);  // the simulated network loads them
  ASSERT_TRUE(ads().stillInterstitial()->IsLoaded());
  // Kept only to compare addresses, since closing the still ad destroys this one.
  const InterstitialAd* screenBefore = ads().screenInterstitial();

  ads().ShowInterstitialStillAd();
  ASSERT_NE(net.Showing(), nullptr);
  net.Showing()->Close();
  harness.Step();
  // Closing the still one replaced the screen one too.
  EXPECT_NE(ads().screenInterstitial(), screenBefore);
  // Both ads of the pair go, and two new loads on top of the first two make 4.
  EXPECT_EQ(net.CountRequests("destroy interstitial"), 2);
  EXPECT_EQ(net.CountRequests("load interstitial"), 4);
  ads().ShowInterstitialAd();  // not loaded yet: nothing is shown
  EXPECT_EQ(net.Showing(), nullptr);
}

TEST_F(MobileAdsManagerTest, ALaterCopyLeavesTheRegisteredInstanceAlone) {
  AdNetwork& net = harness.ads();
  const BannerView* banner = ads().bannerView();
  const int created = net.CountRequests("create");
  harness.engine().LoadScene("main2");
  harness.Step(2);
  EXPECT_EQ(ads().bannerView(), banner);
  EXPECT_EQ(net.CountRequests("create"), created);  // the copy requested nothing
  int managers = 0;
  for (const auto& root : harness.engine().persistentScene().roots())
    managers += root->GetComponent<MobileAdsManager>() != nullptr;
  // A copy that stayed beside the registered manager would make this 2.
  EXPECT_EQ(managers, 1);
}

}  // namespace
}  // namespace brim
