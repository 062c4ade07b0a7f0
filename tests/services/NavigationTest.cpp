/*
 * Drives the app's navigation as a player would: the start-up logo, the intro, the main menu, the
 * about page, the scene buttons, quitting and the online shop. Each test boots a fresh harness and
 * runs one frame, so it begins with the logo on screen. Tests that need the menu first get past
 * the logo and the intro, either step by step or with ToMenu. Results are read from active
 * objects, the current scene, and what the simulated device was asked to open.
 */
#include <gtest/gtest.h>

#include "platform/Object.h"
#include "platform/ui/TouchInput.h"
#include "platform/ui/Widgets.h"
#include "services/Navigation.h"
#include "state/LottoRecord.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

class NavigationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.Boot();
    harness.Step();
  }
  test::GameHarness harness;
};

TEST_F(NavigationTest, LogoShowsForItsTimeOnlyAtTheFirstLoadOfARun) {
  EXPECT_TRUE(harness.IsActive("StartUpUI"));
  // The two advances bracket the logo's time: still there after 2.8 s, gone after 2.95 s, both
  // counted from the end of the first frame.
  harness.Advance(2.8);
  EXPECT_TRUE(harness.IsActive("StartUpUI"));
  harness.Advance(0.15);
  EXPECT_FALSE(harness.IsActive("StartUpUI"));
  // The flag is down once the logo has gone, and the return to the main scene below must not show
  // the logo again.
  EXPECT_FALSE(LottoRecord::instance->startUp);
  // Back to the main scene in the same run (the scanner and back): no logo.
  harness.engine().LoadScene("QRscanner");
  harness.Step();
  ASSERT_TRUE(harness.Press("BackToMainButton"));
  harness.Step(2);
  EXPECT_EQ(harness.engine().activeScene()->name(), "main2");
  EXPECT_FALSE(harness.IsActive("StartUpUI"));
}

TEST_F(NavigationTest, IntroLabelBlinksAndTheEnterButtonShowsTheMainPanel) {
  // Samples at 0, 0.7 and 1.4 s find the label empty, filled and empty again, which is one full
  // blink. All of them fall while the logo is still up.
  EXPECT_EQ(harness.TextOf("IntroStartText"), "");
  harness.Advance(0.7);
  EXPECT_FALSE(harness.TextOf("IntroStartText").empty());
  harness.Advance(0.7);
  EXPECT_EQ(harness.TextOf("IntroStartText"), "");
  EXPECT_TRUE(harness.IsActive("CameraIntro"));
  EXPECT_FALSE(harness.IsActive("CameraMain"));
  EXPECT_FALSE(harness.IsActive("MainPanel"));
  EXPECT_FALSE(harness.Press("IntroEnterButton"));  // the logo is still over it
  // The limit is in frames: 300 of them are 5 s, well past the end of the logo.
  ASSERT_TRUE(harness.StepUntil([&] { return !harness.IsActive("StartUpUI"); }, 60 * 5));
  // The intro takes every touch: the menu's buttons under it are out of reach.
  for (const char* below : {"RecommendButton", "CommonButton1", "ShopButton"})
    EXPECT_FALSE(harness.Press(below));
  // Forgets the sounds so far, so that the count of 1 below belongs to the enter button alone.
  harness.audio().ClearPlayed();
  ASSERT_TRUE(harness.Press("IntroEnterButton"));
  EXPECT_FALSE(harness.IsActive("IntroPanel"));
  EXPECT_TRUE(harness.IsActive("MainPanel"));
  EXPECT_TRUE(harness.IsActive("CameraMain"));
  EXPECT_FALSE(harness.IsActive("CameraIntro"));
  EXPECT_EQ(harness.audio().played().size(), 1u);  // the click
}

TEST_F(NavigationTest, TheAboutPageCoversTheMenuAndTheStartButton) {
  ASSERT_TRUE(harness.StepUntil([&] { return !harness.IsActive("StartUpUI"); }, 1200));
  ASSERT_TRUE(harness.Press("IntroEnterButton"));
  harness.Step();
  // Without the start button on screen, the touch at its place would prove nothing.
  ASSERT_TRUE(harness.IsActive("StartButton"));
  ASSERT_TRUE(harness.Press("CommonButton9"));
  harness.Step();
  // A touch where the menu's first button and the start button are lands on the page.
  for (auto [x, y] : {std::pair{189.0f, 596.0f}, std::pair{360.0f, 475.0f}}) {
    // Goes through the hit test instead of a press by name, because the question is what lies on
    // top at that point. Null means the touch ends on something that is no button.
    const Button* hit = TouchInput::ButtonFor(TouchInput::Hit(harness.engine(), x, y));
    // The message is built only when the check fails, so hit is not null where its name is read.
    EXPECT_EQ(hit, nullptr) << x << "," << y << " reached " << hit->object().name;
  }
}

TEST_F(NavigationTest, SceneButtonsLoadTheirScenesAndQuitEndsTheRun) {
  ASSERT_TRUE(harness.ToMenu());
  ASSERT_TRUE(harness.Press("CommonButton9"));
  EXPECT_TRUE(harness.IsActive("AboutPanel"));
  ASSERT_TRUE(harness.Press("AboutCloseButton"));
  EXPECT_FALSE(harness.IsActive("AboutPanel"));

  // Calls the handler directly, so the button need not be within reach of a touch from the menu.
  harness.Find("FinalToHomeButton")->GetComponent<Button_FinalToHome>()->OnClickToHome();
  harness.Step();
  EXPECT_EQ(harness.engine().activeScene()->buildIndex(), 0);
  ASSERT_TRUE(harness.ToMenu());

  EXPECT_FALSE(harness.engine().quitRequested());
  ASSERT_TRUE(harness.Press("CommonButton10"));
  // Only the request is checked; the press raises it without another frame.
  EXPECT_TRUE(harness.engine().quitRequested());
}

TEST_F(NavigationTest, TheShopOpensAtItsHostWithTheFixedPathAndRefusesAStrangeHost) {
  ASSERT_TRUE(harness.ToMenu());
  ASSERT_TRUE(harness.Press("ShopButton"));
  ASSERT_EQ(harness.device().openedUrls.size(), 1u);
  const std::string url = harness.device().openedUrls[0];
  // A match at position 0 means the address starts with the secure scheme.
  EXPECT_EQ(url.rfind("https://", 0), 0u);
  EXPECT_NE(url.find("/game/TotalGame.jsp?LottoId=LO40"), std::string::npos);
  Button_Quit* quit = harness.Find("Quit")->GetComponent<Button_Quit>();
  // The string with a zero byte needs its explicit length, 12 + 1 + 5 = 18, or it would end at
  // that byte. The full-width dot is split from the next literal because the "e" that follows
  // would be read as part of the hex escape. The run of 64 letters is one more than a host name
  // label may have.
  const std::string refused[] = {
      "",
      "evil.example/x?",
      "user@host",
      "host:99",
      "shop.example\x01",
      std::string("shop.example\0.evil", 18),
      "xn--80ak6aa92e.com\x7f",
      "sh\xd0\xbep.example",  // a Cyrillic look-alike of the letter o
      "shop\xef\xbc\x8e"
      "example",  // a full-width dot
      "shop..example",
      ".example",
      "example.",
      "-shop.example",
      "shop-.example",
      "shop_example.com",
      "shop%2eexample",
      std::string(64, 'a') + ".com",
      "[::1]",
      "a b",
  };
  for (const std::string& host : refused) {
    SCOPED_TRACE(host);
    quit->shopHost = host;
    quit->OnClickOpenOnlineLottoShop();
    // Still the one address from the button press above.
    EXPECT_EQ(harness.device().openedUrls.size(), 1u);
  }
  EXPECT_TRUE(harness.log().Contains(LogLevel::Warning, "is not a plain host name"));
  // Accepted forms: capitals, digits, a hyphen inside a label, a single label and one-letter
  // labels.
  for (const char* host : {"m.shop.example", "Shop-1.example", "localhost", "a.b.c"}) {
    SCOPED_TRACE(host);
    quit->shopHost = host;
    quit->OnClickOpenOnlineLottoShop();
    EXPECT_EQ(harness.device().openedUrls.back(), quit->ShopAddress());
  }
  // One from the button and one for each of the four accepted hosts.
  EXPECT_EQ(harness.device().openedUrls.size(), 5u);
  // One toast for each refused host, which also shows that the accepted ones raised none.
  EXPECT_EQ(harness.OutputLines("toast: The online shop could not be opened.").size(),
            std::size(refused));
}

// A shop page the device cannot open says so in a toast.
TEST_F(NavigationTest, AShopPageThatCannotBeOpenedSaysSo) {
  ASSERT_TRUE(harness.ToMenu());
  harness.device().openUrlFails = true;
  ASSERT_TRUE(harness.Press("ShopButton"));
  // The device records the address even when opening fails, so this shows that it was really
  // asked.
  EXPECT_EQ(harness.device().openedUrls.size(), 1u);
  EXPECT_EQ(harness.OutputLines("toast: The online shop could not be opened.").size(), 1u);
}

}  // namespace
}  // namespace brim
