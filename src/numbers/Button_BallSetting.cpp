#include "numbers/Button_BallSetting.h"

#include "platform/Log.h"
#include "platform/Object.h"

namespace brim {

namespace {
void Show(const Ref<Object>& panel, bool shown) {
  Object* o = panel.Get();
  if (!o) {
    Log::Warning("Button_BallSetting has no ball selection panel to show or hide");
    return;
  }
  o->SetActive(shown);
}
}  // namespace

void Button_BallSetting::BallSettingTurnOn() { Show(BallSettingUI, true); }

void Button_BallSetting::BallSettingTurnOff() { Show(BallSettingUI, false); }

void Button_BallSetting::RemapReferences(const CloneMap& map) {
  BallSettingUI = map.Map(BallSettingUI);
}

}  // namespace brim
