// The window's sound: AudioOutput on SDL2_mixer. Each voice is one channel play of the
// clip, converted once to the device's format and kept by clip name; a muted source's
// voices play at volume 0 (they still "play", silently). When every channel is busy
// the mixer gets more channels: nothing is stopped to make room.
//
// With no audio device (opening fails, as it does on a machine without a sound card)
// the backend logs one line and stays silent; the game goes on unchanged.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"

struct Mix_Chunk;

namespace brim {

class MixerAudio : public AudioOutput {
 public:
  MixerAudio();
  ~MixerAudio() override;

  // False (silent from then on) when there is no device to play on.
  bool open() const { return open_; }
  // Voices still sounding, and the volume (0..128) of each voice of a source.
  int playingVoices() const;
  std::vector<int> VoiceVolumes(AudioSourceId source) const;

 protected:
  void StartVoice(AudioSourceId id, const Source& source, const std::string& clipName,
                  const PcmClip& clip) override;
  void MuteChanged(AudioSourceId id, bool muted) override;
  void SourceClosed(AudioSourceId id) override;

 private:
  struct Converted {
    const PcmClip* from = nullptr;  // the decoded clip this chunk was made from
    size_t samples = 0;
    Mix_Chunk* chunk = nullptr;
    std::vector<unsigned char> bytes;  // the chunk's audio, owned here
  };
  Mix_Chunk* ChunkFor(const std::string& clipName, const PcmClip& clip);
  void ForgetFinishedVoices();

  bool open_ = false;
  int deviceRate_ = 0;
  unsigned short deviceFormat_ = 0;
  int deviceChannels_ = 0;
  int channels_ = 0;
  std::map<std::string, Converted> chunks_;
  std::map<int, AudioSourceId> voices_;  // mixer channel -> the source that started it
};

}  // namespace brim
