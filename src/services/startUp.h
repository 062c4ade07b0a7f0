// startUp: the start-up logo overlay, shown for 2.9 s only at the first load of the
// main scene in a run (LottoRecord.startUp says whether it is still due).
// Hook: Start shows or hides the overlay.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace brim {

class Object;

class startUp : public ComponentOf<startUp> {
 public:
  BRIM_COMPONENT(startUp)
  static constexpr float kLogoSeconds = 2.9f;  // game seconds

  Ref<Object> startUpUI;

  void Start() override;

 private:
  Sequence ShowLogo(float seconds);
};

}  // namespace brim
