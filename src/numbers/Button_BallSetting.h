// Button_BallSetting: opens and closes the ball selection panel. Bound to the menu's
// "Choose Numbers" button (BallSettingTurnOn) and to the panel's close button
// (BallSettingTurnOff). No lifecycle hooks.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace brim {

class Object;

class Button_BallSetting : public ComponentOf<Button_BallSetting> {
 public:
  BRIM_COMPONENT(Button_BallSetting)

  Ref<Object> BallSettingUI;  // the ball selection panel (scene)

  void BallSettingTurnOn();
  void BallSettingTurnOff();

  void RemapReferences(const CloneMap& map) override;
};

}  // namespace brim
