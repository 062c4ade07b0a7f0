/*
 * Swaps the intro for the main menu by showing and hiding their cameras and screens.
 */
#include "services/Button_intro.h"

#include "platform/Object.h"
#include "services/AudioManager.h"

namespace brim {

void Button_intro::Start() {
  SetShown(camera1, false);
  SetShown(camera6, true);
}

void Button_intro::OnClickEnter() {
  if (AudioManager* audio = AudioManager::instance.Get()) audio->OnClick();
  SetShown(introUI, false);
  // The main camera comes on before the intro camera goes off, so the switch never hides both.
  SetShown(camera1, true);
  SetShown(mainUI, true);
  SetShown(camera6, false);
}

void Button_intro::RemapReferences(const CloneMap& map) {
  mainUI = map.Map(mainUI);
  introUI = map.Map(introUI);
  camera1 = map.Map(camera1);
  camera6 = map.Map(camera6);
}

}  // namespace brim
