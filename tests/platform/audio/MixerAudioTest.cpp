/*
 * Plays a generated clip through the mixer and checks how many voices sound and at what volume,
 * with a dummy audio driver and with one that does not exist. Each test sets the driver through
 * the environment before it opens the mixer, then hands over the resources that find the clip in a
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/desktop/MixerAudio.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

// A mono 16-bit clip of `seconds` of a square wave.
std::string SquareWav(double seconds) {
  const uint32_t rate = 22050;
  const auto frames = static_cast<uint32_t>(seconds * rate);
  std::string data;
  for (uint32_t i = 0; i < frames; ++i) {
    // The sign flips every 50 samples, so a period is 100 samples, about 220 Hz at this rate.
    // Samples go out low byte first, as WAV requires.
    const int16_t v = (i / 50) % 2 ? 8000 : -8000;
    data.push_back(static_cast<char>(v & 0xff));
    data.push_back(static_cast<char>((v >> 8) & 0xff));
  }
  auto u32 = [](uint32_t v) {
    return std::string{static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                       static_cast<char>((v >> 16) & 0xff), static_cast<char>((v >> 24) & 0xff)};
  };
  auto u16 = [](uint32_t v) {
    return std::string{static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)};
  };
  // The 16 bytes of a PCM format block: format 1, one channel, sample rate, bytes a second, bytes
  // a frame, bits a sample.
  std::string fmt = u16(1) + u16(1) + u32(rate) + u32(rate * 2) + u16(2) + u16(16);
  std::string body =
      "WAVEfmt " + u32(16) + fmt + "data" + u32(static_cast<uint32_t>(data.size())) + data;
  // The RIFF size counts what follows it: for 2 s, 88200 bytes of samples and 36 of headers make
  // 88236.
  return "RIFF" + u32(static_cast<uint32_t>(body.size())) + body;
}

// Sets SDL's audio driver for one test and puts the previous value back.
class AudioDriver {
 public:
  explicit AudioDriver(const char* name) {
    // The old value is copied before setenv can invalidate the pointer. had_ tells an unset
    // variable from an empty one, so the destructor can unset it again.
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous_ = old, had_ = true;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    if (had_)
      setenv("SDL_AUDIODRIVER", previous_.c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }

 private:
  std::string previous_;
  bool had_ = false;
};

class MixerAudioTest : public ::testing::Test {
 protected:
  // Two seconds is long enough for voices to be still sounding when a test counts them.
  void SetUp() override { dir.Write("sounds/beep.wav", SquareWav(2.0)); }
  test::TempDir dir;
  Resources resources{{dir.path()}};
};

TEST_F(MixerAudioTest, VoicesOverlapAndFollowTheirSourcesMute) {
  AudioDriver driver("dummy");
  MixerAudio audio;
  ASSERT_TRUE(audio.open());
  audio.SetResources(&resources);
  const AudioSourceId a = audio.OpenSource("A");
  const AudioSourceId b = audio.OpenSource("B");
  ASSERT_TRUE(audio.PlayOneShot(a, "beep"));
  ASSERT_TRUE(audio.PlayOneShot(a, "beep"));
  audio.SetMuted(b, true);
  ASSERT_TRUE(audio.PlayOneShot(b, "beep"));  // muted: it plays, at volume 0
  EXPECT_EQ(audio.VoiceVolumes(a), (std::vector<int>{128, 128}));
  EXPECT_EQ(audio.VoiceVolumes(b), (std::vector<int>{0}));
  // Muting reaches voices that already play, and unmuting brings them back at full volume, 128,
  // because a muted voice keeps running.
  audio.SetMuted(a, true);
  audio.SetMuted(b, false);
  EXPECT_EQ(audio.VoiceVolumes(a), (std::vector<int>{0, 0}));
  EXPECT_EQ(audio.VoiceVolumes(b), (std::vector<int>{128}));
  // Closing a source ends nothing that sounds.
  audio.CloseSource(a);
  EXPECT_EQ(audio.playingVoices(), 3);
}

TEST_F(MixerAudioTest, NothingIsCutShortWhenEveryChannelIsBusy) {
  AudioDriver driver("dummy");
  MixerAudio audio;
  ASSERT_TRUE(audio.open());
  audio.SetResources(&resources);
  const AudioSourceId s = audio.OpenSource("S");
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(audio.PlayOneShot(s, "beep"));
  EXPECT_EQ(audio.playingVoices(), 40);
}

TEST_F(MixerAudioTest, WithoutADeviceTheGameGoesOnSilentWithOneLogLine) {
  AudioDriver driver("no-such-driver");
  LogCapture log;
  MixerAudio audio;
  EXPECT_FALSE(audio.open());
  EXPECT_EQ(log.Count("no audio device"), 1);
  audio.SetResources(&resources);
  const AudioSourceId s = audio.OpenSource("S");
  // The result says whether the clip was found, not whether it is heard: true here with no voice
  // playing, false for the missing clip below.
  EXPECT_TRUE(audio.PlayOneShot(s, "beep"));
  audio.SetMuted(s, true);
  EXPECT_EQ(audio.playingVoices(), 0);
  EXPECT_EQ(log.Count("no audio device"), 1);
  EXPECT_FALSE(audio.PlayOneShot(s, "missing"));  // the clip's own error, as headless
}

}  // namespace
}  // namespace brim
