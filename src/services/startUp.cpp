/*
 * Shows a logo for a set time while the shared record says it is due, and otherwise hides it at
 * once. The flag is cleared after the wait, so later starts skip the logo.
 */
#include "services/startUp.h"

#include "platform/Object.h"
#include "state/LottoRecord.h"

namespace brim {

void startUp::Start() {
  LottoRecord* record = LottoRecord::instance.Get();
  if (record && record->startUp) {
    StartSequence(ShowLogo(kLogoSeconds));
    return;
  }
  if (Object* logo = startUpUI.Get()) logo->SetActive(false);
  if (record) record->startUp = false;
}

Sequence startUp::ShowLogo(float seconds) {
  if (Object* logo = startUpUI.Get()) logo->SetActive(true);
  co_await WaitSeconds{seconds};
  if (Object* logo = startUpUI.Get()) logo->SetActive(false);
  if (LottoRecord* record = LottoRecord::instance.Get()) record->startUp = false;
}

}  // namespace brim
