/*
 * Passes clicks to the sound manager and keeps no mute state of its own: every frame the marks and
 * the image colour are set from the manager's mute, so a change made elsewhere shows too. Without
 * a manager the button looks as if the sound were on.
 */
#include "services/Button_SoundSetting.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ui/Widgets.h"
#include "services/AudioManager.h"

namespace brim {

void Button_SoundSetting::OnClickSound() {
  AudioManager* audio = AudioManager::instance.Get();
  if (!audio) {
    Log::Warning("sound button: no sound manager in this run");
    return;
  }
  audio->OnSoundOnOff();
}

void Button_SoundSetting::OnEnable() { ShowState(); }

void Button_SoundSetting::Update() { ShowState(); }

void Button_SoundSetting::RemapReferences(const CloneMap& map) {
  onMark = map.Map(onMark);
  offMark = map.Map(offMark);
}

void Button_SoundSetting::ShowState() {
  const AudioManager* audio = AudioManager::instance.Get();
  const bool muted = audio && audio->muted();
  // SetActive is called only when a mark is out of step with the mute, not on every frame.
  if (Object* on = onMark.Get(); on && on->activeSelf() == muted) on->SetActive(!muted);
  if (Object* off = offMark.Get(); off && off->activeSelf() != muted) off->SetActive(muted);
  if (Image* image = object().GetComponent<Image>()) image->color = muted ? offColor : onColor;
}

}  // namespace brim
