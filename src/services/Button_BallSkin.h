// Button_BallSkin: the main menu's "Ball Skins" button; shows the skin panel with the
// skin in use as its selection.
//
// Hooks: Start hides the panel, so it opens only from the button.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace brim {

class Object;

class Button_BallSkin : public ComponentOf<Button_BallSkin> {
 public:
  BRIM_COMPONENT(Button_BallSkin)

  Ref<Object> ballSkinUI;  // the skin panel (scene)

  void OnClicButtonBallSkin();

  void Start() override;
  void RemapReferences(const CloneMap& map) override;
};

}  // namespace brim
