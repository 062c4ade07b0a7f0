// Button_BallSetting: opens and closes the ball selection panel. Bound to the menu's
// "Choose Numbers" button (BallSettingTurnOn) and to the panel's close button
// (BallSettingTurnOff). Closing with a selection other than the one the panel opened
// with rebuilds the machine, so only the numbers taking part are in the drum (it filled
// while the player was on the menu). No lifecycle hooks.
#pragma once

#include <array>

#include "numbers/BallSetting.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace brim {

class Object;

class Button_BallSetting : public ComponentOf<Button_BallSetting> {
 public:
  BRIM_COMPONENT(Button_BallSetting)

  Ref<Object> BallSettingUI;     // the ball selection panel (scene)
  Ref<BallSetting> ballSetting;  // the selection the panel changes (scene)

  void BallSettingTurnOn();
  void BallSettingTurnOff();

  void RemapReferences(const CloneMap& map) override;

 private:
  std::array<bool, BallSetting::kMaxBall + 1> openedWith_{};
  bool open_ = false;
};

}  // namespace brim
