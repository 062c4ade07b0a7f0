// The catch wheel: the rotating catch part (RotateControl) and the volume on it that
// notices a caught ball and turns the wheel on (WhiteHole).
#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace brim {

class Object;

// On the rotating catch part: turns it a quarter turn about z in steps of
// rotationStep degrees every 0.03 s; a turn asked for during a turn follows it after
// restBetweenTurns. Hooks: Start keeps the resting angles and switches blackHole off.
class RotateControl : public ComponentOf<RotateControl> {
 public:
  BRIM_COMPONENT(RotateControl)
  void RemapReferences(const CloneMap& map) override;
  int32_t rotationDirection = -1;  // = -1 // sign of the turn about z
  int32_t rotationStep = 10;       // = 10 // degrees per step
  Vec3 currentRotation{};          // degrees being animated
  Vec3 targetRotation{};           // where a turn ends; only z is computed
  Vec3 originalRotation{};         // resting angles, restored on reset
  Ref<Object> blackHole;           // off while turning, on between turns
  float restBetweenTurns = 0.5f;   // game seconds on a quarter before a waiting turn

  void rotateObject();
  void InitializingRotation();
  void Start() override;
  bool turning() const { return turning_; }

 private:
  Sequence RotateSteps();
  bool turning_ = false;  // a step sequence is running
  int pendingTurns_ = 0;  // turns asked for during it, run one after another
};

// A trigger volume on the catch part: a ball arriving starts a quarter turn after
// waitTime. A ball that lies in the pocket facing up while the wheel stands still for
// twice that long starts one too: it came round in its pocket, or its turn was spent
// before it settled, and no catch may come to turn the wheel again.
// Hooks: OnTriggerEnter, OnTriggerStay.
class WhiteHole : public ComponentOf<WhiteHole> {
 public:
  BRIM_COMPONENT(WhiteHole)
  void RemapReferences(const CloneMap& map) override;
  Ref<RotateControl> rotateControl;
  Ref<Object> catchInfo;  // hidden as soon as a ball arrives
  float waitTime = 0.5f;  // = 0.5 // seconds from arrival to the turn

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;

 private:
  Sequence WaitAndRotate(float seconds);
  double heldSince_ = -1.0;  // game time a ball was first seen lying here facing up
  double lastHeld_ = -1.0;
};

}  // namespace brim
