/*
 * Moves each collider inside the trigger by a displacement that WindPush works out from the wind's
 * own position, the target and the game time. The first contact of a physics step computes it and
 * the others reuse it, so the balls shift in parallel.
 */
#include "draw/WindForce.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/physics/Collider.h"
#include "platform/render/RenderComponents.h"

namespace brim {

namespace {

// A smooth swing of the given period, -1..1; 0 when the period is not positive.
double Swing(double time, float seconds) {
  // Written as a negation so that a NaN period also gives 0.
  if (!(seconds > 0.0f)) return 0.0;
  constexpr double kTwoPi = 6.283185307179586;
  // The remainder keeps the sine's argument small however long the game runs: at time 5 with a
  // period of 4 it is 1, a quarter swing, giving 1.
  return std::sin(kTwoPi * std::fmod(time, static_cast<double>(seconds)) / seconds);
}

}  // namespace

Vec3 WindPush(const Vec3& origin, const Vec3& aim, float speed, const WindVariation& variation,
              double time, float seconds) {
  const Vec3 swung =
      aim +
      Vec3{variation.swayWidth * static_cast<float>(Swing(time, variation.swaySeconds)), 0, 0};
  const Vec3 direction = (swung - origin).Normalized();
  // A speed of 10 with a gustShare of 0.2 swings between 8 and 12.
  const float now =
      speed * (1.0f + variation.gustShare * static_cast<float>(Swing(time, variation.gustSeconds)));
  return direction * (now * seconds);
}

void WindForce::OnTriggerStay(Collider& other) {
  const Object* target = blackHole.Get();
  if (!target) return;
  const Time& time = engine().time();
  if (pushStep_ != time.fixedStepCount) {
    push_ = WindPush(transform().position(), target->transform().position(),
                     static_cast<float>(moveSpeed), variation, time.fixedTime, time.deltaTime);
    pushStep_ = time.fixedStepCount;
  }
  Transform& moved = other.object().transform();
  moved.SetPosition(moved.position() + push_);
}

void WindForce::RemapReferences(const CloneMap& map) { blackHole = map.Map(blackHole); }

}  // namespace brim
