/*
 * Tests WAV decoding and the recording audio output without a sound device. MakeWav turns a
 * WavSpec into the bytes of a RIFF file, so a test changes just the fields it is about, and the
 * default clip also becomes the "ding" of the RecordingAudio tests. Those open sources, play clips
 * by name and read back the recorded plays, stamped by a clock the fixture controls. One test
 * instead decodes the sound files in the source assets directory and checks their length and
 * levels.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/audio/AudioOutput.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

// Low byte first, as RIFF stores integers. Bits above the low 16 are dropped.
void PutU16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>((v >> 8) & 0xff));
}
// The low half goes first, so 0x7fffffff is written as ff ff ff 7f.
void PutU32(std::string& out, uint32_t v) {
  PutU16(out, v & 0xffff);
  PutU16(out, v >> 16);
}

// The defaults make a valid clip: 8 zero bytes are 4 mono frames of 16 bits, lasting 4 / 44100 s.
struct WavSpec {
  uint32_t format = 1;
  uint32_t channels = 1;
  uint32_t rate = 44100;
  uint32_t bits = 16;
  int blockAlign = -1;  // -1: what the format implies
  std::string data = std::string(8, '\0');
  int declaredData = -1;  // -1: the data's real size
  bool withFormat = true;
  bool withData = true;
};

// The body is built first because the size in the RIFF header counts everything after that field,
// starting with "WAVE".
std::string MakeWav(const WavSpec& s) {
  std::string body = "WAVE";
  if (s.withFormat) {
    body += "fmt ";
    PutU32(body, 16);
    PutU16(body, s.format);
    PutU16(body, s.channels);
    PutU32(body, s.rate);
    PutU32(body, s.rate * s.channels * s.bits / 8);
    // Bytes in one frame: 2 channels of 16 bits give 2 * 16 / 8 = 4.
    PutU16(body, s.blockAlign >= 0 ? static_cast<uint32_t>(s.blockAlign) : s.channels * s.bits / 8);
    PutU16(body, s.bits);
  }
  if (s.withData) {
    body += "data";
    // A declared size larger than the real data, such as 1000 against 8 bytes, imitates a file
    // that was cut short.
    PutU32(body, s.declaredData >= 0 ? static_cast<uint32_t>(s.declaredData) : s.data.size());
    body += s.data;
  }
  std::string out = "RIFF";
  PutU32(out, body.size());
  return out + body;
}

TEST(ParseWavTest, RejectsWhatIsNotWholeIntegerPcm) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  // Applies one change to a valid spec, so a rejection can be traced to that change.
  auto with = [](auto change) {
    WavSpec s;
    change(s);
    return MakeWav(s);
  };
  const Case cases[] = {
      {"empty", "", "not a RIFF/WAVE"},
      {"other RIFF", "RIFF\x04\0\0\0AVI ", "not a RIFF/WAVE"},
      {"no format", with([](WavSpec& s) { s.withFormat = false; }), "no format chunk"},
      {"no data", with([](WavSpec& s) { s.withData = false; }), "no data chunk"},
      {"data cut short", with([](WavSpec& s) { s.declaredData = 1000; }), "cut short"},
      {"data size near 4 GiB", with([](WavSpec& s) { s.declaredData = 0x7fffffff; }), "cut short"},
      {"float samples", with([](WavSpec& s) { s.format = 3; }), "not integer PCM"},
      {"24 bits", with([](WavSpec& s) {
         // 9 bytes are three whole 3-byte frames, so the sample width is at issue here and not the
         // data's length.
         s.bits = 24;
         s.data = std::string(9, '\0');
       }),
       "24 bits"},
      {"3 channels", with([](WavSpec& s) {
         // 6 bytes are one whole frame of three 16-bit samples, which leaves the channel count as
         // the reason.
         s.channels = 3;
         s.data = std::string(6, '\0');
       }),
       "3 channels"},
      {"rate 0", with([](WavSpec& s) { s.rate = 0; }), "sample rate 0"},
      {"block size", with([](WavSpec& s) { s.blockAlign = 4; }), "block size"},
      {"half a frame", with([](WavSpec& s) { s.data = std::string(7, '\0'); }),
       "whole number of frames"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_FALSE(ParseWav(c.bytes, &why).has_value());
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
}

TEST(ParseWavTest, DecodesSixteenAndEightBitSamples) {
  WavSpec s16;
  s16.channels = 2;
  s16.rate = 22050;
  // The length is given because the literal holds zero bytes, which would end the string early.
  // Read low byte first, the pairs are 0x0001, 0xffff, 0x8000 and 0x7fff.
  s16.data = std::string("\x01\x00\xff\xff\x00\x80\xff\x7f", 8);
  const auto clip16 = ParseWav(MakeWav(s16));
  ASSERT_TRUE(clip16);
  EXPECT_EQ(clip16->samples, (std::vector<int16_t>{1, -1, -32768, 32767}));
  EXPECT_EQ(clip16->channels, 2);
  // Four samples on two channels are two frames.
  EXPECT_DOUBLE_EQ(clip16->seconds(), 2.0 / 22050);

  WavSpec s8;
  s8.bits = 8;
  // 8-bit WAV samples are unsigned with silence at 128, so 0x80 becomes 0, 0xff becomes 127 * 256
  // and 0x00 becomes -128 * 256.
  s8.data = std::string("\x80\xff\x00", 3);
  const auto clip8 = ParseWav(MakeWav(s8));
  ASSERT_TRUE(clip8);
  EXPECT_EQ(clip8->samples, (std::vector<int16_t>{0, 127 * 256, -128 * 256}));
}

TEST(ShippedSoundsTest, EveryClipIsShortQuietAtBothEndsAndUnclipped) {
  for (const char* name :
       {"start", "catch", "check", "result", "save", "click", "chip", "unclick", "hit"}) {
    SCOPED_TRACE(name);
    const std::string path = std::string(BRIM_SOURCE_ASSETS_DIR) + "/sounds/" + name + ".wav";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::stringstream bytes;
    bytes << in.rdbuf();
    // Mono 16-bit sound at 44100 Hz takes 88200 bytes a second, so this limits a clip to about
    // 0.68 s.
    EXPECT_LT(bytes.str().size(), 60000u);
    std::string why;
    const auto clip = ParseWav(bytes.str(), &why);
    ASSERT_TRUE(clip) << why;
    EXPECT_EQ(clip->sampleRate, 44100);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->bitsPerSample, 16);
    EXPECT_GT(clip->seconds(), 0.04);
    int peak = 0;
    for (int16_t v : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, 32767 / 3);                      // clearly audible
    EXPECT_LT(peak, 32767);                          // never at full scale
    EXPECT_LT(std::abs(clip->samples.front()), 64);  // no click where it begins
    EXPECT_LT(std::abs(clip->samples.back()), 64);   // nor where it ends
  }
}

class RecordingAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.Write("sounds/ding.wav", MakeWav(WavSpec{}));
    audio.SetResources(&resources);
    // The clock reads the fixture's field when it is called, so a test moves time by assigning to
    // now.
    audio.SetClock([this] { return now; });
  }
  // Members are built in this order: resources needs the path of assets, and audio, which is given
  // a pointer to resources, is destroyed before it.
  test::TempDir assets;
  Resources resources{{assets.path()}};
  RecordingAudio audio;
  double now = 1.5;
  LogCapture log;
};

TEST_F(RecordingAudioTest, EachSourceHasItsOwnMuteAndPlaysOverlap) {
  const AudioSourceId a = audio.OpenSource("A");
  const AudioSourceId b = audio.OpenSource("B");
  audio.SetMuted(a, true);
  EXPECT_TRUE(audio.PlayOneShot(a, "ding"));
  EXPECT_TRUE(audio.PlayOneShot(b, "ding"));
  EXPECT_TRUE(audio.PlayOneShot(b, "ding"));
  // The muted play is recorded too, marked as muted. Only PlayedNames with audibleOnly leaves it
  // out.
  ASSERT_EQ(audio.played().size(), 3u);
  EXPECT_EQ(audio.played()[0].source, "A");
  EXPECT_TRUE(audio.played()[0].muted);
  EXPECT_FALSE(audio.played()[1].muted);
  EXPECT_EQ(audio.played()[2].time, 1.5);
  EXPECT_DOUBLE_EQ(audio.played()[2].seconds, 4.0 / 44100);
  EXPECT_EQ(audio.PlayedNames(/*audibleOnly=*/true).size(), 2u);
  EXPECT_EQ(audio.Count("ding"), 3);
}

TEST_F(RecordingAudioTest, UnknownClipsAndClosedSourcesPlayNothing) {
  const AudioSourceId a = audio.OpenSource("A");
  EXPECT_FALSE(audio.PlayOneShot(a, "missing"));
  EXPECT_FALSE(audio.PlayOneShot(a, "missing"));
  // Two failed plays of the same missing clip give a single log line.
  EXPECT_EQ(log.Count("sound \"missing\": no sounds/missing.wav"), 1);
  EXPECT_FALSE(audio.PlayOneShot(a, "../ding"));
  audio.CloseSource(a);
  // The clip exists, so it is the closed source that makes this play fail.
  EXPECT_FALSE(audio.PlayOneShot(a, "ding"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "closed audio source"));
  EXPECT_TRUE(audio.played().empty());
  EXPECT_EQ(audio.openSources(), 0);
}

// A long headless run plays effects without end: the record keeps a bounded window of
// the latest plays, in order, and still counts every play.
TEST_F(RecordingAudioTest, ALongRunKeepsTheLatestPlaysAndCountsThemAll) {
  const AudioSourceId a = audio.OpenSource("A");
  constexpr int kPlays = 5 * static_cast<int>(RecordingAudio::kKeptPlays) + 3;
  for (int i = 0; i < kPlays; ++i) {
    now = i;
    ASSERT_TRUE(audio.PlayOneShot(a, "ding"));
    // The record may grow to twice the window before old plays are dropped, so its size varies
    // between one and two windows in a long run.
    ASSERT_LE(audio.played().size(), 2 * RecordingAudio::kKeptPlays);
  }
  EXPECT_EQ(audio.Count("ding"), kPlays);
  ASSERT_GE(audio.played().size(), RecordingAudio::kKeptPlays);
  EXPECT_EQ(audio.played().back().time, kPlays - 1);
  // Play i was stamped with time i, so a step other than 1 would reveal a lost or reordered entry.
  for (size_t i = 1; i < audio.played().size(); ++i)
    EXPECT_EQ(audio.played()[i].time, audio.played()[i - 1].time + 1);
  // Clearing resets the counts as well as the kept plays.
  audio.ClearPlayed();
  EXPECT_EQ(audio.Count("ding"), 0);
  EXPECT_TRUE(audio.played().empty());
}

}  // namespace
}  // namespace brim
