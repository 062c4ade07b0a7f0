// The sound device in the browser: Web Audio. Browsers let a page sound only after the
// player has touched it, so the audio context is made (or resumed) by the first tap or
// key on the page; effects played before that are dropped, as they would be on a muted
// device. Each clip becomes an AudioBuffer once; each source has a gain node of its
// own, and a source's mute sets that gain, so its voices still sounding follow.
#pragma once

#include "platform/audio/AudioOutput.h"

namespace brim {

class BrowserAudio : public AudioOutput {
 public:
  BrowserAudio();
  ~BrowserAudio() override;

  // Plays since the start, heard or not (the page's test reads it).
  int plays() const { return plays_; }

 protected:
  void StartVoice(AudioSourceId id, const Source& source, const std::string& clipName,
                  const PcmClip& clip) override;
  void MuteChanged(AudioSourceId id, bool muted) override;
  void SourceClosed(AudioSourceId id) override;

 private:
  int plays_ = 0;
};

}  // namespace brim
