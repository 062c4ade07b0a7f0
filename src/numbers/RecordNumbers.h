// RecordNumbers: the list of the ten saved sets on the saved-numbers panel. Each text
// shows one slot of the preference store unchanged (empty when never filled, a single
// space after clearing).
//
// Hooks: Awake registers the first list as `instance` (a later list does not replace a
// live one); Start reads the slots; OnEnable reads them again each time the panel is
// shown, so a set saved since the last look is listed.
#pragma once

#include <array>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace brim {

class Text;

class RecordNumbers : public ComponentOf<RecordNumbers> {
 public:
  BRIM_COMPONENT(RecordNumbers)

  static Ref<RecordNumbers> instance;

  // Text k shows slot k (scene).
  Ref<Text> RecordNumbers1, RecordNumbers2, RecordNumbers3, RecordNumbers4, RecordNumbers5;
  Ref<Text> RecordNumbers6, RecordNumbers7, RecordNumbers8, RecordNumbers9, RecordNumbers10;

  void NumbersRead();
  // The ten texts in slot order.
  std::array<Ref<Text>*, 10> Texts();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void RemapReferences(const CloneMap& map) override;
};

}  // namespace brim
