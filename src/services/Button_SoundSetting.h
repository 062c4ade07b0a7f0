// Button_SoundSetting: the sound button's handler. Toggles the app-wide mute of
// AudioManager.instance.
//
// Hooks: none; OnClickSound is bound to the button.
#pragma once

#include "platform/Component.h"

namespace brim {

class Button_SoundSetting : public ComponentOf<Button_SoundSetting> {
 public:
  BRIM_COMPONENT(Button_SoundSetting)
  // AudioManager.instance.OnSoundOnOff; a warning line when there is no sound manager.
  void OnClickSound();
};

}  // namespace brim
