/*
 * Ties a component to a source on the run's output. Both SetMute() and PlayOneShot() go through
 * Source(), which opens it once and returns 0 while the component is unattached or the run has no
 * audio.
 */
#include "platform/audio/AudioSource.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Services.h"

namespace brim {

AudioSource::~AudioSource() {
  if (output_ && source_) output_->CloseSource(source_);
}

AudioSourceId AudioSource::Source() {
  if (source_) return source_;
  if (!attached()) return 0;
  output_ = engine().services().audio;
  if (!output_) return 0;
  source_ = output_->OpenSource(object().name);
  // Hands over a mute that was set or copied before the source existed.
  output_->SetMuted(source_, mute_);
  return source_;
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (const AudioSourceId id = Source()) output_->SetMuted(id, mute_);
}

bool AudioSource::PlayOneShot(const std::string& clip) {
  const AudioSourceId id = Source();
  return id && output_->PlayOneShot(id, clip);
}

}  // namespace brim
