/*
 * Turns game events into one-shot clips on the audio source of the manager's own object. The event
 * methods go through PlaySound, which checks an index into the clip list, or straight to Play,
 * which checks the source and the clip name. Both depend on Start having found the source; until
 * then a request only logs a warning. The sound toggle flips the mute on that same source, the one
 * record of whether sound is on, and each switch starts a timer that takes its indicator down.
 */
#include "services/AudioManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Services.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"

namespace brim {

void AudioManager::Awake() { RegisterOrLeave(*this); }

void AudioManager::Start() {
  myAudio = Ref<AudioSource>(object().GetComponent<AudioSource>());
  if (!myAudio) {
    Log::Error("sound manager: no audio source on \"" + object().name + "\"; effects are off");
    return;
  }
  AudioOutput* output = engine().services().audio;
  // An unregistered copy loads no clips, and without an audio output there is nothing to load them
  // into. The source found above is kept in both cases.
  if (!registered_ || !output) return;
  // Works on a copy, so that adding click and hit leaves audioClips and the range PlaySound
  // accepts unchanged. With 8 entries in audioClips, an error about clip 8 means click and one
  // about clip 9 means hit.
  std::vector<std::string> all = audioClips;
  all.push_back(click);
  all.push_back(hit);
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].empty())
      Log::Error("sound manager: clip " + std::to_string(i) + " is not configured");
    else
      output->LoadClip(all[i]);  // logs a clip that is missing or broken
  }
}

void AudioManager::RemapReferences(const CloneMap& map) {
  soundOnText = map.Map(soundOnText);
  soundOffText = map.Map(soundOffText);
}

void AudioManager::Play(const std::string& clip, const char* operation) {
  AudioSource* source = myAudio.Get();
  if (!source) {
    Log::Warning(std::string("sound manager: ") + operation + " before it has an audio source");
    return;
  }
  if (clip.empty()) return;  // reported when the manager started
  source->PlayOneShot(clip);
}

void AudioManager::PlaySound(int32_t num) {
  // With 8 clips, 0 to 7 pass; -1 and 8 are refused before the list is indexed.
  if (num < 0 || static_cast<size_t>(num) >= audioClips.size()) {
    Log::Warning("sound manager: no clip " + std::to_string(num) + " (" +
                 std::to_string(audioClips.size()) + " configured)");
    return;
  }
  Play(audioClips[static_cast<size_t>(num)], "PlaySound");
}

void AudioManager::OnClick() { PlaySound(6); }
void AudioManager::OnUnClick() { Play(click, "OnUnClick"); }
void AudioManager::OnHit() { Play(hit, "OnHit"); }
void AudioManager::OnClickStartLotto() { PlaySound(1); }
void AudioManager::OnCatch() { PlaySound(2); }
void AudioManager::OnCheck() { PlaySound(3); }
void AudioManager::OnFinalResult() { PlaySound(4); }
void AudioManager::OnClickSave() { PlaySound(5); }
void AudioManager::OnClickChip() { PlaySound(7); }

bool AudioManager::muted() const {
  const AudioSource* source = myAudio.Get();
  return source && source->mute();
}

void AudioManager::OnSoundOnOff() {
  if (!myAudio) {
    Log::Warning("sound manager: sound button before it has an audio source");
    return;
  }
  // The state is read from the source, so the toggle stays right after a direct call to OnSoundOff
  // or OnSoundOn.
  if (myAudio->mute())
    OnSoundOn();
  else
    OnSoundOff();
}

void AudioManager::OnSoundOff() {
  if (AudioSource* source = myAudio.Get()) source->SetMute(true);
  if (Object* off = soundOffText.Get()) off->SetActive(true);
  // Hidden at once, without waiting for its own timer, so a quick toggle does not show both
  // indicators together.
  if (Object* on = soundOnText.Get()) on->SetActive(false);
  StartSequence(WaitAndHideSoundOffText(kIndicatorSeconds));
}

void AudioManager::OnSoundOn() {
  if (AudioSource* source = myAudio.Get()) source->SetMute(false);
  if (Object* off = soundOffText.Get()) off->SetActive(false);
  if (Object* on = soundOnText.Get()) on->SetActive(true);
  StartSequence(WaitAndHideSoundOnText(kIndicatorSeconds));
}

// Each toggle's timer hides only the indicator that toggle showed and is never
// cancelled: a quick second toggle leaves both running.
Sequence AudioManager::WaitAndHideSoundOffText(float seconds) {
  co_await WaitSeconds{seconds};
  if (Object* off = soundOffText.Get()) off->SetActive(false);
}

Sequence AudioManager::WaitAndHideSoundOnText(float seconds) {
  co_await WaitSeconds{seconds};
  if (Object* on = soundOnText.Get()) on->SetActive(false);
}

}  // namespace brim
