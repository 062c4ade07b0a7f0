// Button_intro: the intro screen and its enter button. Hook: Start puts the intro
// camera in use; OnClickEnter moves to the main menu with the main camera.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace brim {

class Object;

class Button_intro : public ComponentOf<Button_intro> {
 public:
  BRIM_COMPONENT(Button_intro)
  void RemapReferences(const CloneMap& map) override;
  Ref<Object> mainUI;
  Ref<Object> introUI;
  Ref<Object> camera1;  // the main camera
  Ref<Object> camera6;  // the intro camera

  void OnClickEnter();
  void Start() override;
};

}  // namespace brim
