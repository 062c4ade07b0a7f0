/*
 * Drives the sound button and the audio manager through a booted game and checks the mute, the on
 * and off indicators, and which clips reach the audio output. The fixture boots to the menu before
 * each test. Presses go through the harness, while clip calls go straight to the manager, and
 * results are read from scene objects, the list of played clips and the log. The mute outlives a
 * scene load but not a new boot, so tests that reload or boot again must walk back to the menu
 * before pressing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/audio/AudioOutput.h"
#include "platform/ui/Widgets.h"
#include "services/AudioManager.h"
#include "services/Button_SoundSetting.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.Boot();
    harness.Step();
    ASSERT_TRUE(harness.ToMenu());
  }
  // Looks the instance up on each call, so it still reaches the current manager after a test boots
  // a second time. It needs a finished boot.
  AudioManager& audio() { return *AudioManager::instance; }
  bool OnShown() { return harness.IsActive("SoundOnText"); }
  bool OffShown() { return harness.IsActive("SoundOffText"); }
  test::GameHarness harness;
};

// The sound button itself shows whether the sound is on: its "On" or "Off" mark and its
// colour, press after press, and again after a reload of the scene (the mute lasts the run).
TEST_F(AudioManagerTest, TheSoundButtonShowsOnOrOff) {
  // Finds the button afresh on each call because a scene reload replaces it. The colours come from
  // the component's own fields, so changing the palette does not break the test.
  const auto shows = [this](bool on) {
    EXPECT_EQ(harness.IsActive("SoundButtonOn"), on);
    EXPECT_EQ(harness.IsActive("SoundButtonOff"), !on);
    const auto* setting = harness.Find("SoundButton")->GetComponent<Button_SoundSetting>();
    EXPECT_EQ(harness.Find("SoundButton")->GetComponent<Image>()->color,
              on ? setting->onColor : setting->offColor);
  };
  shows(true);
  EXPECT_EQ(harness.TextOf("SoundButtonOn"), "♪ On");
  ASSERT_TRUE(harness.Press("SoundButton"));
  // The button's own marks are read after a frame has run, unlike the mute flag, which other tests
  // read right after the press.
  harness.Step();
  shows(false);
  EXPECT_EQ(harness.TextOf("SoundButtonOff"), "♪ Off");
  harness.engine().LoadScene("main2");
  harness.Step(2);
  ASSERT_TRUE(harness.ToMenu());
  shows(false);
  ASSERT_TRUE(harness.Press("SoundButton"));
  harness.Step();
  shows(true);
}

TEST_F(AudioManagerTest, OnePressMutesAndShowsTheOffIndicatorForTwoSeconds) {
  ASSERT_FALSE(audio().muted());
  ASSERT_TRUE(harness.Press("SoundButton"));
  EXPECT_TRUE(audio().muted());
  EXPECT_TRUE(OffShown());
  EXPECT_FALSE(OnShown());
  EXPECT_EQ(harness.TextOf("SoundOffText"), "Sound off");

  // 1.95 s plus the 0.05 s below make exactly 2 s, which pins the hiding moment from both sides.
  harness.Advance(1.95);
  EXPECT_TRUE(OffShown());
  harness.Advance(0.05);
  EXPECT_FALSE(OffShown());
  EXPECT_FALSE(OnShown());
  EXPECT_TRUE(audio().muted());  // the timer only hides the indicator

  // Effects still "play" while muted, silently.
  audio().OnClickSave();
  // Calling back() on an empty list is undefined, so the test must stop here if nothing was
  // played.
  ASSERT_FALSE(harness.audio().played().empty());
  EXPECT_EQ(harness.audio().played().back().clip, "save");
  EXPECT_TRUE(harness.audio().played().back().muted);
}

TEST_F(AudioManagerTest, TwoPressesWithinASecondLeaveSoundOnAndEachTimerHidesItsOwnIndicator) {
  harness.Press("SoundButton");
  harness.Advance(0.5);
  harness.Press("SoundButton");
  EXPECT_FALSE(audio().muted());
  EXPECT_TRUE(OnShown());
  EXPECT_FALSE(OffShown());

  // This is 0.5 + 1.6 = 2.1 s after the first press but only 1.6 s after the second. A timer that
  // hid both indicators would fail here.
  harness.Advance(1.6);  // past the first press's timer: it hides only the off indicator
  EXPECT_TRUE(OnShown());
  EXPECT_FALSE(OffShown());
  harness.Advance(0.4);  // 2 s after the second press
  EXPECT_FALSE(OnShown());
  EXPECT_FALSE(OffShown());
}

TEST_F(AudioManagerTest, TheIndicatorTimerRunsOnGameTime) {
  harness.engine().time().timeScale = 3.0f;  // as during a draw
  harness.Press("SoundButton");
  int frames = 0;
  // The cap keeps a stuck indicator from hanging the test. A timer on real time would end at 120
  // frames, still under the cap, and fail the count below.
  while (OffShown() && frames < 200) {
    harness.Step();
    ++frames;
  }
  EXPECT_EQ(frames, 40);  // 2 game seconds at 3x are 40 frames of 1/60 s
}

TEST_F(AudioManagerTest, ACopyFromASceneReloadRemovesItselfAndTheMuteStays) {
  harness.Press("SoundButton");
  // Kept only to compare addresses after the reload, which shows that the first manager survived
  // rather than a newcomer.
  AudioManager* first = AudioManager::instance.Get();
  harness.engine().LoadScene("main2");
  harness.Step(2);

  EXPECT_EQ(AudioManager::instance.Get(), first);
  EXPECT_TRUE(audio().muted());
  int managers = 0;
  // Each root holding the component adds one, since the comparison yields 0 or 1.
  for (const auto& root : harness.engine().persistentScene().roots())
    managers += root->GetComponent<AudioManager>() != nullptr;
  EXPECT_EQ(managers, 1);
  // The search includes inactive objects, so a copy that was merely switched off would still be
  // caught.
  EXPECT_EQ(harness.engine().activeScene()->FindIncludingInactive("AudioManager"), nullptr);

  // The new scene's sound button reaches the surviving manager and its indicators.
  ASSERT_TRUE(harness.ToMenu());
  ASSERT_TRUE(harness.Press("SoundButton"));
  EXPECT_FALSE(audio().muted());
  EXPECT_TRUE(OnShown());
}

TEST_F(AudioManagerTest, ANewRunStartsWithSoundOn) {
  harness.Press("SoundButton");
  ASSERT_TRUE(audio().muted());
  harness.Boot();
  harness.Step();
  ASSERT_TRUE(harness.ToMenu());
  EXPECT_FALSE(audio().muted());
}

TEST_F(AudioManagerTest, IndicatorsFollowTheLanguage) {
  harness.device().language = "ko";
  // SetUp has already booted in the default language, so the new one needs another boot to take
  // effect.
  harness.Boot();
  harness.Step();
  ASSERT_TRUE(harness.ToMenu());
  harness.Press("SoundButton");
  EXPECT_EQ(harness.TextOf("SoundOffText"), "소리 꺼짐");
  harness.Press("SoundButton");
  EXPECT_EQ(harness.TextOf("SoundOnText"), "소리 켜짐");
}

TEST_F(AudioManagerTest, EachOperationPlaysItsClipOnTopOfTheOthers) {
  using Op = void (AudioManager::*)();
  struct Case {
    const char* name;
    Op op;
    const char* clip;
  };
  const Case cases[] = {
      {"OnClick", &AudioManager::OnClick, "click"},
      {"OnUnClick", &AudioManager::OnUnClick, "unclick"},
      {"OnHit", &AudioManager::OnHit, "hit"},
      {"OnClickStartLotto", &AudioManager::OnClickStartLotto, "start"},
      {"OnCatch", &AudioManager::OnCatch, "catch"},
      {"OnCheck", &AudioManager::OnCheck, "check"},
      {"OnFinalResult", &AudioManager::OnFinalResult, "result"},
      {"OnClickSave", &AudioManager::OnClickSave, "save"},
      {"OnClickChip", &AudioManager::OnClickChip, "chip"},
  };
  // Drops whatever was played on the way to the menu, so the expected list can start empty.
  harness.audio().ClearPlayed();
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (audio().*c.op)();
    expected.push_back(c.clip);
    // The whole history is compared after every call. After the third it must read click, unclick,
    // hit, so an extra or lost play is pinned to the operation that caused it.
    ASSERT_EQ(harness.audio().PlayedNames(), expected);
    EXPECT_EQ(harness.audio().played().back().source, "AudioManager");
    EXPECT_FALSE(harness.audio().played().back().muted);
  }
  // All in one frame: every play was started, none replaced another.
  for (const PlayedClip& p : harness.audio().played())
    EXPECT_EQ(p.time, harness.engine().time().time);
}

TEST_F(AudioManagerTest, PlaySoundPlaysTheClipOfItsIndexAndNothingOutsideTheList) {
  // The order is the contract, as callers pass an index. "click" sits at both 0 and 6, while
  // "unclick" and "hit" have no index here.
  const std::vector<std::string> clips = {"click",  "start", "catch", "check",
                                          "result", "save",  "click", "chip"};
  ASSERT_EQ(audio().audioClips, clips);
  harness.audio().ClearPlayed();
  for (int i = 0; i < 8; ++i) audio().PlaySound(i);
  EXPECT_EQ(harness.audio().PlayedNames(), clips);

  // The last valid index is 7, so -1 and 8 are the nearest misses on either side.
  for (int bad : {-1, 8, 1000000}) {
    SCOPED_TRACE(bad);
    harness.log().Clear();
    audio().PlaySound(bad);
    // The count stays at the eight valid plays, so a bad index neither plays a substitute nor
    // removes anything.
    EXPECT_EQ(harness.audio().played().size(), clips.size());
    EXPECT_TRUE(harness.log().Contains(LogLevel::Warning, "no clip " + std::to_string(bad)));
  }
}

TEST_F(AudioManagerTest, EveryConfiguredClipIsLoadedAtStart) {
  for (const char* clip :
       {"click", "start", "catch", "check", "result", "save", "chip", "unclick", "hit"})
    EXPECT_TRUE(harness.audio().HasClip(clip)) << clip;
  EXPECT_FALSE(harness.log().Contains(LogLevel::Error, "sound"));
}

TEST(AudioManagerMissingClipTest, AMissingClipIsLoggedOnceAndPlaysNothing) {
  // Declared before the harness so that it is destroyed after it, and the folder outlasts the game
  // reading from it. The fixture is not used because the override has to be set before booting.
  test::TempDir assets;
  assets.Write("sounds/save.wav", "not a wave file");
  test::GameHarness harness;
  harness.SetAssetsOverride(assets.path());
  harness.Boot();
  harness.Step();
  ASSERT_TRUE(harness.ToMenu());
  EXPECT_TRUE(harness.log().Contains(LogLevel::Error, "sound \"save\": not a RIFF/WAVE file"));
  harness.audio().ClearPlayed();
  AudioManager::instance->OnClickSave();
  AudioManager::instance->OnClickSave();
  AudioManager::instance->OnCatch();
  // The folder holds only the broken "save", yet "catch" still plays, so one bad file does not
  // silence the other clips.
  EXPECT_EQ(harness.audio().PlayedNames(), std::vector<std::string>{"catch"});
  // Loading and two attempts to play leave a single line between them.
  EXPECT_EQ(harness.log().Count("sound \"save\""), 1);
}

}  // namespace
}  // namespace brim
