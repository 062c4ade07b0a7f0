// The way into the mini-games: the menu's chooser, the hearts gate read from the store
// at the press, and the scene buttons that show the screen interstitial first.
#include <gtest/gtest.h>

#include <string>

#include "minigames/ButtonSceneOpen.h"
#include "scenes/SceneKit.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

class MiniGameGate : public ::testing::Test {
 protected:
  void Boot(int hearts) {
    harness.store().SetInt("dailyMiniGameHP", hearts);
    harness.store().SetInt("Point", 100);
    harness.Boot();
    harness.Step();
    ASSERT_TRUE(harness.ToMenu());
    harness.Advance(2.0);  // the interstitials load
  }
  int ShownInterstitials() { return harness.ads().CountRequests("show interstitial"); }

  test::GameHarness harness;
};

TEST_F(MiniGameGate, TheChooserIsModalAndCloses) {
  Boot(1);
  ASSERT_TRUE(harness.Press("CommonButton4"));
  EXPECT_TRUE(harness.IsActive("MiniGamePanel"));
  EXPECT_FALSE(harness.Press("CommonButton1"));  // the menu beneath takes no touch
  EXPECT_FALSE(harness.Press("StartButton"));
  ASSERT_TRUE(harness.Press("MiniGameCloseButton"));
  EXPECT_FALSE(harness.IsActive("MiniGamePanel"));
  EXPECT_TRUE(harness.Press("CommonButton4"));
}

TEST_F(MiniGameGate, WithoutHeartsTheGateToastsAndStays) {
  Boot(0);
  ASSERT_TRUE(harness.Press("CommonButton4"));
  for (const char* button : {"BlackJackButton", "RSPButton"}) {
    SCOPED_TRACE(button);
    harness.ClearOutput();
    ASSERT_TRUE(harness.Press(button));
    harness.Step();
    EXPECT_EQ(harness.OutputLines("toast: "), std::vector<std::string>{"toast: Wait for a Day~^^"});
    EXPECT_NE(harness.Find("MainMenu"), nullptr);
    EXPECT_EQ(harness.Find("BlackJackManager"), nullptr);
    EXPECT_EQ(ShownInterstitials(), 0);
    harness.Advance(1.1);
  }
}

TEST_F(MiniGameGate, TheGateReadsTheStoreAtThePress) {
  Boot(1);
  harness.store().SetInt("dailyMiniGameHP", 0);  // the main scene's copy still says 1
  ASSERT_TRUE(harness.Press("CommonButton4"));
  ASSERT_TRUE(harness.Press("BlackJackButton"));
  harness.Step();
  EXPECT_EQ(harness.Find("BlackJackManager"), nullptr);
}

TEST_F(MiniGameGate, OneHeartLetsThePlayerIntoBlackjackAgainAndAgain) {
  Boot(1);
  for (int visit = 0; visit < 3; ++visit) {
    SCOPED_TRACE(visit);
    ASSERT_TRUE(harness.Press("CommonButton4"));
    ASSERT_TRUE(harness.Press("BlackJackButton"));
    harness.Step();
    ASSERT_NE(harness.Find("BlackJackManager"), nullptr);
    EXPECT_EQ(ShownInterstitials(), visit);  // the way in shows none; each way out the still one
    harness.Advance(0.5);
    ASSERT_TRUE(harness.Press("QuitBlackJackButton"));
    harness.Step();
    ASSERT_NE(harness.Find("MainMenu"), nullptr);
    EXPECT_EQ(harness.store().GetInt("dailyMiniGameHP", -1), 1);
    if (harness.ads().Showing()) harness.ads().Showing()->Close();
    harness.Step();
    ASSERT_TRUE(harness.ToMenu());
    harness.Advance(2.0);
  }
}

TEST_F(MiniGameGate, ASceneButtonThatIsNoMiniGameShowsTheInterstitialFirst) {
  Boot(1);
  // A page whose button leads back to the main scene as a plain scene button.
  harness.engine().RegisterScene("GatePage", [](Scene& scene) {
    Button& back =
        kit::ButtonNode(scene, "PageBackButton", nullptr, {220, 1000, 280, 90}, kPrimary, "Back");
    ButtonSceneOpen& open = back.object().AddComponent<ButtonSceneOpen>();
    open.sceneName = "main2";
    kit::Bind(back, open, &ButtonSceneOpen::OnClick);
  });
  harness.engine().LoadScene("GatePage");
  harness.Step();
  ASSERT_NE(harness.Find("PageBackButton"), nullptr);
  EXPECT_EQ(ShownInterstitials(), 0);
  harness.store().SetInt("dailyMiniGameHP", 0);  // hearts do not matter on a plain scene button
  ASSERT_TRUE(harness.Press("PageBackButton"));
  EXPECT_EQ(harness.ads().CountRequests("show interstitial brimvale-interstitial-screen"), 1);
  harness.Step();
  EXPECT_NE(harness.Find("MainMenu"), nullptr);
}

}  // namespace
}  // namespace brim
