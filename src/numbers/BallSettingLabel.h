// BallSettingLabel: a fixed text of the ball selection panel (its title, the close
// and action buttons, the browser's count titles) in the scene's language. Sets the
// text widget of its own object once, in Start, which runs after DataManager
// (ExecutionOrder -100) has its language code; the panel starts inactive, so that is
// when the panel is first opened.
#pragma once

#include <string>

#include "platform/Component.h"

namespace brim {

class BallSettingLabel : public ComponentOf<BallSettingLabel> {
 public:
  BRIM_COMPONENT(BallSettingLabel)

  std::string textKor;  // shown when the language code is "kor" (scene)
  std::string textEng;  // shown for every other code (scene)

  void Start() override;
};

}  // namespace brim
