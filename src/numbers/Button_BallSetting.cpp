/*
 * Copies the whole selection when the panel opens and compares it by value when the panel closes,
 * so a ball taken out and put back counts as no change. open_ pairs the two calls: a close without
 * a recorded opening only hides the panel.
 */
#include "numbers/Button_BallSetting.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "state/MachineRefill.h"

namespace brim {

namespace {
void Show(const Ref<Object>& panel, bool shown) {
  if (!SetShown(panel, shown))
    Log::Warning("Button_BallSetting has no ball selection panel to show or hide");
}
}  // namespace

void Button_BallSetting::BallSettingTurnOn() {
  Show(BallSettingUI, true);
  if (const BallSetting* selection = ballSetting.Get()) {
    openedWith_ = selection->BallSet;
    open_ = true;
  }
}

void Button_BallSetting::BallSettingTurnOff() {
  Show(BallSettingUI, false);
  const BallSetting* selection = ballSetting.Get();
  if (!open_ || !selection) return;
  // Cleared before the comparison, so a repeated close cannot refill the machine again.
  open_ = false;
  if (selection->BallSet == openedWith_) return;
  Log::Info("the numbers taking part changed; the machine is refilled");
  if (MachineRefill* machine = LiveMachine()) machine->Initializing();
}

void Button_BallSetting::RemapReferences(const CloneMap& map) {
  BallSettingUI = map.Map(BallSettingUI);
  ballSetting = map.Map(ballSetting);
}

}  // namespace brim
