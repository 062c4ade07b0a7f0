// Button_RecordNumbers: opens and closes the saved-numbers panel and clears all ten
// slots.
//
// Hooks: none; the operations are bound to the menu button and the panel's buttons.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace brim {

class Object;

class Button_RecordNumbers : public ComponentOf<Button_RecordNumbers> {
 public:
  BRIM_COMPONENT(Button_RecordNumbers)

  Ref<Object> RecordNumbersUI;  // the list panel (scene)

  void RecordNumbersTurnOn();
  void RecordNumbersTurnOff();
  // Writes a single space to "Numbers_1" … "Numbers_10" in slot order, then 0 to
  // "Index", then refreshes the list in use.
  void RecordNumbersClearAll();

  void RemapReferences(const CloneMap& map) override;
};

}  // namespace brim
