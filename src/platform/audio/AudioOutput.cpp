/*
 * Decodes PCM WAV files into 16-bit samples and keeps the clip cache and source table that
 * playback runs on. A play goes from PlayOneShot, which looks up the source, through LoadClip,
 * which reads and parses the file on first use, to the backend's StartVoice with the cached clip.
 * Failed loads are not cached, so each later play tries the file again while its error is logged
 * once per name. The recording backend at the end turns voices into a bounded list plus running
 * counts.
 */
#include "platform/audio/AudioOutput.h"

#include "platform/Log.h"
#include "platform/Resources.h"

namespace brim {

namespace {

// Little-endian read; the caller makes sure that four bytes exist at `at`. Going through unsigned
// char keeps a byte such as 0x80 from being sign-extended over the higher bytes.
uint32_t ReadU32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

uint16_t ReadU16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                               static_cast<unsigned char>(b[at + 1]) << 8);
}

std::optional<PcmClip> Fail(std::string* why, const std::string& reason) {
  if (why) *why = reason;
  return std::nullopt;
}

constexpr uint32_t kMaxSampleRate = 384000;

}  // namespace

// Samples are interleaved, so both divisions are needed: 88200 samples in stereo at 44100 Hz last
// 1.0 second. A default-constructed clip gives 0 instead of dividing by zero.
double PcmClip::seconds() const {
  if (sampleRate <= 0 || channels <= 0) return 0.0;
  return static_cast<double>(samples.size()) / channels / sampleRate;
}

std::optional<PcmClip> ParseWav(std::string_view bytes, std::string* why) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
    return Fail(why, "not a RIFF/WAVE file");

  bool haveFormat = false;
  uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
  uint32_t rate = 0;
  // Optional so that an empty data chunk, which yields a clip with no samples, differs from a
  // missing one, which is an error.
  std::optional<std::string_view> data;

  size_t at = 12;
  // Chunks may come in any order and unknown ids are stepped over; if a chunk is repeated, the
  // last one counts.
  while (at + 8 <= bytes.size()) {
    const std::string_view id = bytes.substr(at, 4);
    const uint32_t size = ReadU32(bytes, at + 4);
    at += 8;
    // Compared by subtraction because `at + size` could wrap where size_t is 32 bits; the loop
    // condition keeps `at` within the bytes, so the difference cannot go below zero.
    if (size > bytes.size() - at)
      return Fail(why, "chunk \"" + std::string(id) + "\" is cut short");
    const std::string_view body = bytes.substr(at, size);
    if (id == "fmt ") {
      if (size < 16) return Fail(why, "format chunk too short");
      format = ReadU16(body, 0);
      channels = ReadU16(body, 2);
      rate = ReadU32(body, 4);
      blockAlign = ReadU16(body, 12);
      bits = ReadU16(body, 14);
      haveFormat = true;
    } else if (id == "data") {
      data = body;
    }
    // Chunks are padded to an even length; a missing pad byte at the very end is tolerated.
    at += size + (size % 2);
  }
  if (!haveFormat) return Fail(why, "no format chunk");
  if (!data) return Fail(why, "no data chunk");
  if (format != 1) return Fail(why, "not integer PCM (format " + std::to_string(format) + ")");
  if (channels != 1 && channels != 2) return Fail(why, std::to_string(channels) + " channels");
  if (bits != 8 && bits != 16) return Fail(why, std::to_string(bits) + " bits per sample");
  if (rate == 0 || rate > kMaxSampleRate) return Fail(why, "sample rate " + std::to_string(rate));
  // For 16-bit stereo this must be 2 * 16 / 8 = 4. After the checks above the value can only be 1,
  // 2 or 4, so the remainder taken next never divides by zero.
  if (blockAlign != channels * bits / 8) return Fail(why, "block size does not match the format");
  if (data->size() % blockAlign != 0) return Fail(why, "data is not a whole number of frames");

  PcmClip clip;
  clip.sampleRate = static_cast<int32_t>(rate);
  clip.channels = channels;
  clip.bitsPerSample = bits;
  if (bits == 16) {
    clip.samples.resize(data->size() / 2);
    for (size_t i = 0; i < clip.samples.size(); ++i)
      clip.samples[i] = static_cast<int16_t>(ReadU16(*data, 2 * i));
  } else {
    // 8-bit WAV is unsigned around 128.
    clip.samples.resize(data->size());
    // Widens to the full 16-bit range: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
    for (size_t i = 0; i < clip.samples.size(); ++i)
      clip.samples[i] = static_cast<int16_t>((static_cast<unsigned char>((*data)[i]) - 128) * 256);
  }
  return clip;
}

void AudioOutput::SetResources(const Resources* resources) {
  // Setting the same resources again keeps the decoded clips. A real change also clears the
  // reported names, so a clip missing from the new place is logged anew.
  if (resources == resources_) return;
  resources_ = resources;
  clips_.clear();
  reported_.clear();
}

bool AudioOutput::LoadClip(const std::string& name) {
  if (HasClip(name)) return true;
  auto report = [&](const std::string& what) {
    if (reported_.insert(name).second) Log::Error("sound \"" + name + "\": " + what);
    return false;
  };
  if (!resources_) return report("no resources to load it from");
  const std::optional<std::string> bytes = resources_->ReadText("sounds", name, ".wav");
  if (!bytes) return report("no sounds/" + name + ".wav");
  std::string why;
  std::optional<PcmClip> clip = ParseWav(*bytes, &why);
  if (!clip) return report(why);
  // Reached only with a fully decoded clip, so HasClip being true means the clip can be played.
  clips_.emplace(name, std::move(*clip));
  return true;
}

// Null until the clip has loaded. Map entries stay put while others are added, so the pointer
// holds until SetResources clears the cache.
const PcmClip* AudioOutput::Clip(const std::string& name) const {
  const auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

AudioSourceId AudioOutput::OpenSource(const std::string& owner) {
  // Ids only count up and are not reused after a close, so a stale id cannot reach a newer source.
  const AudioSourceId id = nextSource_++;
  sources_.emplace(id, Source{owner, false});
  return id;
}

void AudioOutput::CloseSource(AudioSourceId source) {
  // The entry is gone before the backend hears of it, and a second close of the same id does not
  // reach the backend.
  if (sources_.erase(source) != 0) SourceClosed(source);
}

void AudioOutput::SetMuted(AudioSourceId source, bool muted) {
  const auto it = sources_.find(source);
  // The backend is told only of real changes on open sources.
  if (it == sources_.end() || it->second.muted == muted) return;
  it->second.muted = muted;
  MuteChanged(source, muted);
}

bool AudioOutput::IsMuted(AudioSourceId source) const {
  const auto it = sources_.find(source);
  return it != sources_.end() && it->second.muted;
}

bool AudioOutput::PlayOneShot(AudioSourceId source, const std::string& clip) {
  const auto it = sources_.find(source);
  if (it == sources_.end()) {
    Log::Warning("sound \"" + clip + "\" played on a closed audio source");
    return false;
  }
  if (!LoadClip(clip)) return false;  // logged once per name by LoadClip
  StartVoice(source, it->second, clip, clips_.at(clip));
  return true;
}

std::vector<std::string> RecordingAudio::PlayedNames(bool audibleOnly) const {
  std::vector<std::string> names;
  for (const PlayedClip& p : played_)
    if (!audibleOnly || !p.muted) names.push_back(p.clip);
  return names;
}

int RecordingAudio::Count(const std::string& clip) const {
  const auto it = counts_.find(clip);
  return it == counts_.end() ? 0 : it->second;
}

void RecordingAudio::ClearPlayed() {
  played_.clear();
  counts_.clear();
}

// With 512 plays held, the next one first drops the oldest 256 and then appends, leaving 257.
void RecordingAudio::StartVoice(AudioSourceId /*id*/, const Source& source,
                                const std::string& clipName, const PcmClip& clip) {
  // The oldest half goes once twice the window is held: memory stays bounded over any
  // number of plays, and the erase is paid once per kKeptPlays plays.
  if (played_.size() >= 2 * kKeptPlays)
    played_.erase(played_.begin(),
                  played_.begin() + static_cast<std::ptrdiff_t>(played_.size() - kKeptPlays));
  // The mute and the time are copied as they are now; muting the source later does not alter the
  // record.
  played_.push_back(
      {clipName, source.owner, clock_ ? clock_() : 0.0, source.muted, clip.seconds()});
  ++counts_[clipName];
}

}  // namespace brim
