// WindForce: the machine's wind, the column that lifts the balls through the pile.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace brim {

class Object;

// On a trigger volume: every collider that stays inside is moved towards blackHole by
// setting its position (its velocity is left alone). Hook: OnTriggerStay, every step.
class WindForce : public ComponentOf<WindForce> {
 public:
  BRIM_COMPONENT(WindForce)
  void RemapReferences(const CloneMap& map) override;
  int32_t moveSpeed = 10;  // = 10 // world units per second
  Ref<Object> blackHole;   // the point the push aims at

  void OnTriggerStay(Collider& other) override;
};

}  // namespace brim
