/*
 * Shows and hides the saved-numbers panel, and empties the slots through one batch under the same
 * keys that NumbersManager reads.
 */
#include "numbers/Button_RecordNumbers.h"

#include "numbers/NumbersManager.h"
#include "numbers/RecordNumbers.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Services.h"
#include "platform/store/PreferenceStore.h"
#include "state/StoreKeys.h"

namespace brim {

void Button_RecordNumbers::RemapReferences(const CloneMap& map) {
  RecordNumbersUI = map.Map(RecordNumbersUI);
}

void Button_RecordNumbers::RecordNumbersTurnOn() {
  if (Object* ui = RecordNumbersUI.Get()) ui->SetActive(true);
}

void Button_RecordNumbers::RecordNumbersTurnOff() {
  if (Object* ui = RecordNumbersUI.Get()) ui->SetActive(false);
}

void Button_RecordNumbers::RecordNumbersClearAll() {
  StoreBatch batch;
  // A lone space is a value ReadSlot accepts as cleared, so later loads raise no warning about
  // these slots.
  for (int32_t k = 1; k <= NumbersManager::kSlots; ++k)
    batch.SetString(NumbersManager::SlotKey(k), " ");
  // With 0 here the next save goes to slot 1.
  batch.SetInt(keys::kIndex, 0);
  // All ten blanks and "Index" or nothing; the list shows what the store holds either way.
  engine().services().store->Commit(batch);
  if (RecordNumbers* list = RecordNumbers::instance.Get())
    list->NumbersRead();
  else
    Log::Warning("saved sets: cleared, but there is no list to refresh");
}

}  // namespace brim
