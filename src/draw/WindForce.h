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
// The air is not steady: the aim swings from side to side along the world's x axis and
// the speed rises and falls, each on its own period of game time, so the balls are blown
// about the whole drum instead of along one fixed path. With both amplitudes 0 the wind
// is the steady column.
struct WindVariation {
  float swayWidth = 0.0f;    // world units the aim moves to either side of its point
  float swaySeconds = 0.0f;  // one swing there and back, in game seconds
  float gustShare = 0.0f;    // the speed rises and falls by this share of it
  float gustSeconds = 0.0f;  // one rise and fall, in game seconds
};

// The push of one step of `seconds` at game time `time`, from `origin` towards `aim`
// at `speed` units per second, varied by `variation`: the same for every ball inside.
Vec3 WindPush(const Vec3& origin, const Vec3& aim, float speed, const WindVariation& variation,
              double time, float seconds);

class WindForce : public ComponentOf<WindForce> {
 public:
  BRIM_COMPONENT(WindForce)
  void RemapReferences(const CloneMap& map) override;
  int32_t moveSpeed = 10;  // = 10 // world units per second
  Ref<Object> blackHole;   // the point the push aims at
  WindVariation variation;

  void OnTriggerStay(Collider& other) override;

 private:
  // The push is the same for every ball of a step: worked out once a step.
  int64_t pushStep_ = -1;
  Vec3 push_{};
};

}  // namespace brim
