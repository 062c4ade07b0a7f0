#include "services/Button_SoundSetting.h"

#include "platform/Log.h"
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

}  // namespace brim
