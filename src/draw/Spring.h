// Spring: the behaviour every ball carries. It holds the ball's number and phase,
// kicks the ball on contact with another ball and watches it for leaving the machine.
//
// Hooks: Start puts the ball in play (shake) and shows the fire effect for skin 13;
// OnCollisionEnter adds the random kick; Update runs the bounds watch.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace brim {

class Object;
class Rigidbody;
class TextMesh;

enum class BallState { shake = 0, final = 1 };

class Spring : public ComponentOf<Spring> {
 public:
  BRIM_COMPONENT(Spring)

  int32_t BallNumber = 0;  // 1..45
  Ref<TextMesh> numberText;
  Ref<Object> HitEffect;   // configured on the template; no behaviour uses it
  Ref<Object> fireEffect;  // shown only with skin 13
  BallState BS = BallState::shake;
  float maxRandomRange = 1.0f;  // = 1 // upper bound of the collision kick; not configurable
  float minRandomRange = 0.1f;  // = 0.1 // lower bound of the collision kick; not configurable

  // The machine's bounds: a ball in play outside them is a machine fault.
  static constexpr float kMinX = -15.0f;
  static constexpr float kMaxX = 9.0f;
  static constexpr float kMinY = -10.0f;

  void SetNumber(int32_t number);

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;
  void RemapReferences(const CloneMap& map) override;

 private:
  // The ball's rigidbody, looked up once instead of at every contact.
  Rigidbody* Body();
  Ref<Rigidbody> body_;
};

}  // namespace brim
