// AudioOutput: the sound device the game plays its effects through. Clips are named
// files sounds/<name>.wav found through Resources, decoded once and kept by name.
// Sources are the game's audio sources (one per AudioSource component): each plays
// one-shot effects that overlap with whatever is already sounding (nothing is ever
// stopped to make room) and has its own mute. A muted source still "plays" its
// effects, silently, the way a muted source of the engine does.
//
// The base class owns the clip cache and the sources; a backend implements the
// voices. RecordingAudio is the backend of headless runs and tests: it plays nothing
// and records every play. A mixer backend (the window's, SDL2_mixer) turns a voice
// into a channel play of the decoded clip and a source's mute into the volume of the
// channels its voices are on.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace brim {

class Resources;

// A decoded clip: interleaved signed 16-bit samples (8-bit files are widened).
struct PcmClip {
  int32_t sampleRate = 0;     // frames per second
  int32_t channels = 0;       // 1 mono, 2 stereo
  int32_t bitsPerSample = 0;  // as stored in the file: 8 or 16
  std::vector<int16_t> samples;

  double seconds() const;
};

// Reads a RIFF/WAVE file of integer PCM (format 1; 8 or 16 bits; 1 or 2 channels).
// Nothing, with the reason in `why`, when the bytes are anything else or are cut short.
// Every length in the file is checked against the bytes there are.
std::optional<PcmClip> ParseWav(std::string_view bytes, std::string* why = nullptr);

using AudioSourceId = int32_t;  // 0 is "no source"

class AudioOutput {
 public:
  AudioOutput() = default;
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;
  virtual ~AudioOutput() = default;

  // Where clips are found. Changing it forgets the clips loaded so far. Must outlive
  // its use here (the run's services own it).
  void SetResources(const Resources* resources);

  // Loads and decodes a clip ahead of its first play. False, with an error line the
  // first time for each name, when there is no such file or it is not a PCM WAV.
  bool LoadClip(const std::string& name);
  bool HasClip(const std::string& name) const { return clips_.count(name) != 0; }
  const PcmClip* Clip(const std::string& name) const;

  // `owner` names the source in records and log lines (its object's name).
  AudioSourceId OpenSource(const std::string& owner);
  // Closing ends nothing that already sounds; an unknown id does nothing.
  void CloseSource(AudioSourceId source);
  void SetMuted(AudioSourceId source, bool muted);
  bool IsMuted(AudioSourceId source) const;
  int openSources() const { return static_cast<int>(sources_.size()); }

  // Starts `clip` once on `source`, on top of anything sounding. False for an unknown
  // source (a warning line) or a clip that cannot be loaded (LoadClip's error line).
  bool PlayOneShot(AudioSourceId source, const std::string& clip);

 protected:
  struct Source {
    std::string owner;
    bool muted = false;
  };
  // A new voice of `clip` on `source`; `source.muted` tells whether it is heard.
  virtual void StartVoice(AudioSourceId id, const Source& source, const std::string& clipName,
                          const PcmClip& clip) = 0;
  // The mute of a source changed; voices of it that still sound follow.
  virtual void MuteChanged(AudioSourceId /*id*/, bool /*muted*/) {}
  virtual void SourceClosed(AudioSourceId /*id*/) {}

 private:
  const Resources* resources_ = nullptr;
  std::map<std::string, PcmClip> clips_;
  std::set<std::string> reported_;  // names whose failure to load was logged
  std::map<AudioSourceId, Source> sources_;
  AudioSourceId nextSource_ = 1;
};

// One play as the recorder saw it.
struct PlayedClip {
  std::string clip;
  std::string source;    // the source's owner
  double time = 0.0;     // game seconds when it started (0 without a clock)
  bool muted = false;    // the source was muted: nobody would have heard it
  double seconds = 0.0;  // length of the clip
};

// The stand-in for headless runs and tests: plays nothing, records the plays. It keeps
// the latest plays (at least the last kKeptPlays, in order) and counts every play, so a
// run of any length holds a bounded record.
class RecordingAudio : public AudioOutput {
 public:
  static constexpr size_t kKeptPlays = 256;  // about a dozen draws of effects

  // The game clock stamped on each record.
  void SetClock(std::function<double()> gameTime) { clock_ = std::move(gameTime); }

  // The latest plays, oldest first: every play while there were fewer than kKeptPlays.
  const std::vector<PlayedClip>& played() const { return played_; }
  // Clip names of played(), in play order; the muted plays too unless `audibleOnly`.
  std::vector<std::string> PlayedNames(bool audibleOnly = false) const;
  // Every play of `clip` since the start or the last ClearPlayed, muted ones included.
  int Count(const std::string& clip) const;
  void ClearPlayed();

 protected:
  void StartVoice(AudioSourceId id, const Source& source, const std::string& clipName,
                  const PcmClip& clip) override;

 private:
  std::function<double()> clock_;
  std::vector<PlayedClip> played_;
  std::map<std::string, int> counts_;
};

}  // namespace brim
