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
  SetShown(camera1, true);
  SetShown(mainUI, true);
  SetShown(camera6, false);
}

}  // namespace brim
