// CoinEffect: the burst of coins over the table on a win. The object's children are
// coin images; they fly out from where they were placed, fall and fade over
// `seconds`. The table destroys the copy when the burst is over.
//
// Hooks: Start records the coins' places; Update moves them (game time).
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace brim {

class CoinEffect : public ComponentOf<CoinEffect> {
 public:
  BRIM_COMPONENT(CoinEffect)
  float seconds = 2.0f;    // = 2 // length of the burst, game seconds
  float speed = 420.0f;    // = 420 // first speed of a coin, canvas pixels per second
  float gravity = 900.0f;  // = 900 // canvas pixels per second squared

  void Start() override;
  void Update() override;

 private:
  struct Coin {
    Rect origin;
    Vec3 direction;  // x, y in the canvas plane
  };
  std::vector<Coin> coins_;
  double startTime_ = 0.0;
};

}  // namespace brim
