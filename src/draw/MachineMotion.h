// The components that move the machine: the wind volume, the rotating catch part and
// the volume on it that notices a caught ball; and two display helpers that keep
// labels and meshes readable (Billboard, SortingLayerInMeshRenderer).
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
  int32_t moveSpeed = 10;  // = 10 // world units per second
  Ref<Object> blackHole;   // the point the push aims at

  void OnTriggerStay(Collider& other) override;
};

// On the rotating catch part: turns it a quarter turn about z in steps of
// rotationStep degrees every 0.03 s; a turn asked for during a turn follows it after
// restBetweenTurns. Hooks: Start keeps the resting angles and switches blackHole off.
class RotateControl : public ComponentOf<RotateControl> {
 public:
  BRIM_COMPONENT(RotateControl)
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

// Keeps its object facing the camera in use: cam1st when active, else cam2nd.
class Billboard : public ComponentOf<Billboard> {
 public:
  BRIM_COMPONENT(Billboard)
  Ref<Object> Target;  // the camera followed
  Ref<Object> cam1st;
  Ref<Object> cam2nd;

  // cam1st when it is active, else cam2nd.
  Object* CameraInUse() const;

  void Start() override;
  void Update() override;
  bool DisplayOnly() const override { return true; }

 private:
  void Follow();
};

// Keeps a label on the viewer's side of its spinning parent (a ball's number), `distance`
// from the parent's centre towards the camera its Billboard follows, so the number is
// never hidden behind its own ball. Hook: Update.
class FrontOfParent : public ComponentOf<FrontOfParent> {
 public:
  BRIM_COMPONENT(FrontOfParent)
  float distance = 0.26f;

  void Update() override;
  bool DisplayOnly() const override { return true; }
};

// Puts the object's mesh into the drawing order of the flat sprites around it.
class SortingLayerInMeshRenderer : public ComponentOf<SortingLayerInMeshRenderer> {
 public:
  BRIM_COMPONENT(SortingLayerInMeshRenderer)
  std::string sortingLayerName;
  int32_t sortingOrder = 0;

  void Start() override;
};

}  // namespace brim
