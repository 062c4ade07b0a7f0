#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/Services.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/VideoAdNetwork.h"
#include "platform/ui/HouseAd.h"
#include "platform/ui/TouchInput.h"
#include "scenes/SceneKit.h"

namespace brim {
namespace {

// A canvas with two buttons side by side, a label inside the first, and whatever a
// test adds on top; taps are counted per button.
class TouchInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    services.ads = &ads;
    services.videoAds = &videoAds;
    engine.RegisterScene("s", [this](Scene& s) {
      Object& canvas =
          kit::Panel(s, "Canvas", nullptr, {0, 0, kCanvasWidth, kCanvasHeight}, {1, 1, 1, 1});
      Text* label = nullptr;
      kit::ButtonNode(s, "Left", &canvas, {100, 100, 200, 80}, {0, 0, 1, 1}, "Go", 30, &label)
          .AddListener([this] { ++left; });
      kit::ButtonNode(s, "Right", &canvas, {400, 100, 200, 80}, {0, 0, 1, 1}).AddListener([this] {
        ++right;
      });
      // An invisible button still takes touches, the way the intro's full-width one does.
      kit::ButtonNode(s, "Invisible", &canvas, {100, 600, 500, 100}, {1, 1, 1, 0})
          .AddListener([this] { ++invisible; });
      if (build) build(s, canvas);
    });
    ASSERT_TRUE(engine.LoadSceneNow("s"));
    touch = std::make_unique<TouchInput>(engine);
  }
  void Tap(float x, float y) {
    touch->Down(x, y);
    touch->Up(x, y);
  }
  Object& Find(const char* name) { return *engine.activeScene()->FindIncludingInactive(name); }

  std::function<void(Scene&, Object&)> build;
  Services services;
  AdNetwork ads{"test network"};
  VideoAdNetwork videoAds{"test video network"};
  Engine engine{services};
  std::unique_ptr<TouchInput> touch;
  int left = 0, right = 0, invisible = 0;
};

TEST_F(TouchInputTest, ATapClicksTheButtonUnderTheFingerOnce) {
  Tap(150, 140);  // on the label: it goes to the button it belongs to
  Tap(599, 179);  // the last pixel of the right button
  Tap(350, 140);  // the gap between them: the canvas, no button
  Tap(300, 650);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(right, 1);
  EXPECT_EQ(invisible, 1);
}

TEST_F(TouchInputTest, PressAndReleaseMustBeOnTheSameButton) {
  touch->Down(150, 140);
  EXPECT_EQ(touch->held(), &Find("Left"));
  touch->Move(450, 140);
  EXPECT_EQ(touch->held(), nullptr);  // slid off: drawn released
  touch->Up(450, 140);
  touch->Down(50, 50);
  touch->Up(150, 140);
  touch->Down(150, 140);
  touch->Cancel();
  touch->Up(150, 140);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(right, 0);
  // Sliding back onto the pressed button before lifting still clicks it.
  touch->Down(150, 140);
  touch->Move(450, 140);
  touch->Move(160, 150);
  touch->Up(160, 150);
  EXPECT_EQ(left, 1);
}

TEST_F(TouchInputTest, ButtonsThatCannotBePressedIgnoreTouches) {
  Find("Left").GetComponent<Button>()->interactable = false;
  Tap(150, 140);
  Find("Left").GetComponent<Button>()->interactable = true;
  // Interactable when pressed, not any more when the finger lifts.
  touch->Down(150, 140);
  Find("Left").GetComponent<Button>()->interactable = false;
  touch->Up(150, 140);
  Find("Left").GetComponent<Button>()->interactable = true;
  // A canvas group above that is not interactable blocks the buttons below it.
  Find("Canvas").AddComponent<CanvasGroup>().interactable = false;
  Tap(150, 140);
  Tap(450, 140);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(right, 0);
  EXPECT_FALSE(TouchInput::Pressable(*Find("Right").GetComponent<Button>()));
}

TEST_F(TouchInputTest, HiddenButtonsTakeNoTouchAndReachWhatIsBelow) {
  Find("Right").SetActive(false);
  Tap(450, 140);
  EXPECT_EQ(right, 0);
  EXPECT_EQ(TouchInput::Hit(engine, 450, 140), &Find("Canvas"));
}

class TouchInputOverlayTest : public TouchInputTest {
 protected:
  void SetUp() override {
    build = [](Scene& s, Object& canvas) {
      // A modal: a dimmed full-screen root drawn after the buttons, with a box and its
      // own button over the right one.
      Object& dim =
          kit::Panel(s, "Dim", &canvas, {0, 0, kCanvasWidth, kCanvasHeight}, {0, 0, 0, 0.5f});
      kit::ButtonNode(s, "Ok", &dim, {400, 100, 200, 80}, {0, 1, 0, 1});
    };
    TouchInputTest::SetUp();
    Find("Ok").GetComponent<Button>()->AddListener([this] { ++ok; });
  }
  int ok = 0;
};

TEST_F(TouchInputOverlayTest, TheTopmostWidgetTakesTheTouch) {
  Tap(150, 140);  // on the dim: the left button below does not see it
  Tap(450, 140);  // the modal's own button is on top of the right one
  EXPECT_EQ(left, 0);
  EXPECT_EQ(right, 0);
  EXPECT_EQ(ok, 1);
  Find("Dim").SetActive(false);
  Tap(150, 140);
  EXPECT_EQ(left, 1);
}

TEST_F(TouchInputTest, ObjectsThatSurviveLoadsAreOnTop) {
  Object& toast =
      kit::Panel(*engine.activeScene(), "Toast", nullptr, {80, 80, 300, 120}, {0, 0, 0, 0.8f});
  engine.DontDestroyOnLoad(toast);
  Tap(150, 140);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(TouchInput::Hit(engine, 150, 140), &toast);
}

TEST_F(TouchInputTest, AnAdOnScreenTakesEveryTouchUntilClosed) {
  ads.settings.loadDelaySeconds = 0.0;
  ads.Initialize("app");
  std::shared_ptr<InterstitialAd> ad = ads.CreateInterstitial("unit");
  int closed = 0;
  ad->onClosed.push_back([&closed] { ++closed; });
  ad->Load();
  ads.Tick(1.0);
  ad->Show();
  ASSERT_EQ(ads.Showing(), ad.get());

  Tap(150, 140);  // the game's button under the ad
  EXPECT_EQ(left, 0);
  // Pressed on the close button but lifted elsewhere: still open.
  const Rect close = house_ad::kCloseWide;
  touch->Down(close.x + 10, close.y + 10);
  EXPECT_TRUE(touch->holdingAdClose());
  touch->Up(close.x - 50, close.y - 50);
  EXPECT_EQ(ads.Showing(), ad.get());

  const Rect corner = house_ad::kCloseCorner;
  Tap(corner.x + corner.w / 2, corner.y + corner.h / 2);
  ads.Tick(2.0);
  EXPECT_EQ(ads.Showing(), nullptr);
  EXPECT_EQ(closed, 1);
  Tap(150, 140);
  EXPECT_EQ(left, 1);
}

// A video: skip is pressable only once offered; close before the end counts as skipped,
// after it as finished.
TEST_F(TouchInputTest, AVideosSkipAndCloseButtonsGiveItsResult) {
  struct Case {
    const char* name;
    double tapAt;  // seconds after the show
    bool skipButton;
    const char* result;  // none: the ad is still on screen
  };
  const Case cases[] = {
      {"skip before it is offered", 1.0, true, nullptr},
      {"skip once offered", 2.5, true, "skipped"},
      {"close before the end", 1.0, false, "skipped"},
      {"close after the end", 6.0, false, "finished"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VideoAdNetwork net{"video"};
    net.settings.loadDelaySeconds = 0.0;
    net.settings.adSeconds = 5.0;
    net.settings.skippable = true;
    net.settings.skipAfterSeconds = 2.0;
    services.videoAds = &net;
    net.Initialize("game", {"video"});
    net.Tick(0.0);
    std::string result = "none";
    ASSERT_TRUE(net.IsReady("video"));
    net.Show("video", [&result](ShowResult r) { result = ShowResultName(r); });
    net.Tick(c.tapAt);
    const Rect r = c.skipButton ? house_ad::kSkip : house_ad::kCloseWide;
    Tap(r.x + r.w / 2, r.y + r.h / 2);
    net.Tick(c.tapAt + 0.1);
    EXPECT_EQ(result, c.result ? c.result : "none");
    EXPECT_EQ(net.OnScreen() == nullptr, c.result != nullptr);
    EXPECT_EQ(left, 0);  // nothing beneath took a touch
  }
  services.videoAds = &videoAds;
}

}  // namespace
}  // namespace brim
