/*
 * Copies ten slots of the preference store into ten texts, reading each through
 * NumbersManager::ReadSlot and replacing whatever the text showed before. Nothing is cached, so
 * the read in Start after the one in OnEnable simply repeats it.
 */
#include "numbers/RecordNumbers.h"

#include "numbers/NumbersManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Widgets.h"

namespace brim {

Ref<RecordNumbers> RecordNumbers::instance;

void RecordNumbers::Awake() {
  if (!instance) instance = Ref<RecordNumbers>(this);
}

void RecordNumbers::OnEnable() { NumbersRead(); }

void RecordNumbers::Start() { NumbersRead(); }

std::array<Ref<Text>*, 10> RecordNumbers::Texts() {
  return {&RecordNumbers1, &RecordNumbers2, &RecordNumbers3, &RecordNumbers4, &RecordNumbers5,
          &RecordNumbers6, &RecordNumbers7, &RecordNumbers8, &RecordNumbers9, &RecordNumbers10};
}

void RecordNumbers::RemapReferences(const CloneMap& map) {
  for (Ref<Text>* t : Texts()) *t = map.Map(*t);
}

void RecordNumbers::NumbersRead() {
  const PreferenceStore& store = *engine().services().store;
  const auto texts = Texts();
  for (size_t i = 0; i < texts.size(); ++i) {
    // Index 0 reads slot 1 and index 9 reads slot 10, so the order in Texts() alone ties a text to
    // its slot.
    const std::string value = NumbersManager::ReadSlot(store, static_cast<int32_t>(i + 1));
    if (Text* t = texts[i]->Get())
      t->SetText(value);
    else
      Log::Warning("saved sets list: no text for slot " + std::to_string(i + 1));
  }
}

}  // namespace brim
