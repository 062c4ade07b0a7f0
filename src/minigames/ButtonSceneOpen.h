// ButtonSceneOpen: a button that opens a scene by name. On a mini-game button it lets
// the player in only while hearts are left today ("dailyMiniGameHP" in the store, read
// at the press); on any other button it shows the screen interstitial, then opens.
#pragma once

#include <string>

#include "platform/Component.h"

namespace brim {

class ButtonSceneOpen : public ComponentOf<ButtonSceneOpen> {
 public:
  BRIM_COMPONENT(ButtonSceneOpen)
  bool miniGame = false;  // configuration: true on the buttons that open a mini-game
  std::string sceneName;  // configuration: the scene the press opens

  void SceneOpen(const std::string& name);
  // The press as bound in the scenes: SceneOpen with the configured name.
  void OnClick() { SceneOpen(sceneName); }
};

}  // namespace brim
