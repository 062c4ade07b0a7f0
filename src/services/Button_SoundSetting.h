// Button_SoundSetting: the sound button's handler. Toggles the app-wide mute of
// AudioManager.instance, and shows on the button whether the sound is on or off.
//
// Hooks: OnEnable and Update show the button's state from the sound manager's mute
// (one of its two marks, and its image's colour); OnClickSound is bound to the button.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace brim {

class Object;

class Button_SoundSetting : public ComponentOf<Button_SoundSetting> {
 public:
  BRIM_COMPONENT(Button_SoundSetting)
  Ref<Object> onMark;                      // shown while the sound is on (scene)
  Ref<Object> offMark;                     // shown while the sound is off (scene)
  Color onColor{0.16f, 0.35f, 0.62f, 1};   // the button's image while the sound is on
  Color offColor{0.55f, 0.57f, 0.62f, 1};  // the button's image while the sound is off

  // AudioManager.instance.OnSoundOnOff; a warning line when there is no sound manager.
  void OnClickSound();

  void OnEnable() override;
  void Update() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  void ShowState();
};

}  // namespace brim
