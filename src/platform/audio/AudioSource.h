// AudioSource: an object's own sound player. Plays one-shot clips through the run's
// AudioOutput (engine().services().audio), each on top of the ones still sounding,
// and carries the mute that silences everything it plays. With no audio output in the
// run (a test that builds its services without one) it keeps its mute and plays
// nothing.
//
// Hooks: none. The output source is opened on the first play or mute change and
// closed with the component; a copy of the component opens its own.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/audio/AudioOutput.h"

namespace brim {

class AudioSource : public ComponentOf<AudioSource> {
 public:
  BRIM_COMPONENT(AudioSource)
  AudioSource() = default;
  AudioSource(const AudioSource& other) : ComponentOf<AudioSource>(other), mute_(other.mute_) {}
  AudioSource& operator=(const AudioSource&) = delete;
  ~AudioSource() override;

  bool mute() const { return mute_; }
  void SetMute(bool mute);
  // False when nothing could be started (no output, or the clip cannot be loaded).
  bool PlayOneShot(const std::string& clip);

 private:
  // The output source, opened on demand; 0 when there is no output.
  AudioSourceId Source();

  bool mute_ = false;
  AudioOutput* output_ = nullptr;  // the run's output; outlives every engine of the run
  AudioSourceId source_ = 0;
};

}  // namespace brim
