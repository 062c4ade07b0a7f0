/*
 * Swaps the intro's camera and screen for the main ones; an unset reference is skipped silently,
 * and without a sound manager the click still works, unheard.
 */
#include "services/Button_intro.h"

#include "platform/Object.h"
#include "services/AudioManager.h"

namespace brim {

namespace {
void Show(const Ref<Object>& o, bool shown) {
  if (Object* p = o.Get()) p->SetActive(shown);
}
}  // namespace

void Button_intro::Start() {
  Show(camera1, false);
  Show(camera6, true);
}

void Button_intro::OnClickEnter() {
  if (AudioManager* audio = AudioManager::instance.Get()) audio->OnClick();
  Show(introUI, false);
  Show(camera1, true);
  Show(mainUI, true);
  Show(camera6, false);
}

}  // namespace brim
