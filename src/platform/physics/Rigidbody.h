// Rigidbody: makes its object (with the colliders on it and on descendants without a
// Rigidbody of their own) one body of the physics world.
//
// Dynamic (the default): gravity, forces, contacts and the solver move it; after every
// physics step the world writes the body's pose into the object's transform. A script
// that sets the transform (or moves an ancestor, e.g. the part a ball was placed under)
// teleports the body at the next step; its velocity is kept. Dynamic bodies never sleep
// unless sleepingAllowed is set.
//
// Kinematic: forces and contacts do not move it; it follows its transform at every step
// and gets the velocity of that move, so it pushes and carries the dynamic bodies that
// touch it (a turning part carries the ball lying on it). A move larger than the world's
// kinematic teleport limits in one step is a jump: no velocity, nothing is flung.
//
// Hooks: OnEnable adds the body to the engine's PhysicsWorld; OnDisable and OnDestroy
// remove it (its colliders then belong to the next Rigidbody up the tree, or become
// static). FixedUpdate (in the steps after the installed world changed, or while a
// second Rigidbody waits for the first to go) adopts a world installed after the body
// was enabled. Changes to the public fields take effect at the next physics step; a
// value that is not usable (mass <= 0, NaN, negative drag) leaves the body as it was
// and writes one log line.
// Methods may be called at any time, also before the body is in a world: velocity,
// forces and poses are kept and applied when it is built.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/physics/Setting.h"

namespace brim {

class PhysicsWorld;

namespace detail {
struct PhysicsWorldImpl;
struct RigidbodyRecord;

// The world's handle on a rigidbody. A copy (a cloned component) starts unlinked.
struct RigidbodyLink {
  PhysicsWorld* world = nullptr;
  RigidbodyRecord* record = nullptr;
  Vec3 velocity{};         // kept while no body exists
  Vec3 angularVelocity{};  // kept while no body exists
  Vec3 force{};            // forces added while no body exists
  RigidbodyLink() = default;
  RigidbodyLink(const RigidbodyLink&) {}
  RigidbodyLink& operator=(const RigidbodyLink&) { return *this; }
};
}  // namespace detail

class Rigidbody : public ComponentOf<Rigidbody> {
 public:
  BRIM_COMPONENT(Rigidbody)

  Rigidbody() = default;
  Rigidbody(const Rigidbody& other) = default;
  ~Rigidbody() override;

  Setting<float> mass = 1.0f;             // = 1 // kilograms; > 0
  Setting<float> drag = 0.0f;             // = 0 // per second, >= 0: speed decays as e^(-drag * t)
  Setting<float> angularDrag = 0.05f;     // = 0.05 // per second, >= 0: the same for spin
  Setting<bool> useGravity = true;        // = true
  Setting<bool> isKinematic = false;      // = false // follows its transform, pushes dynamic bodies
  Setting<bool> sleepingAllowed = false;  // = false // a resting body may stop being simulated
  // Continuous collision detection: a body that moves more than ccdMotionThreshold in
  // one step is swept as a sphere of ccdSweptSphereRadius, so it cannot pass a thin wall.
  Setting<bool> continuousCollision = true;  // = true
  Setting<float> ccdMotionThreshold =
      0.0f;  // = 0 // units per step; 0: half the smallest collider radius
  Setting<float> ccdSweptSphereRadius =
      0.0f;  // = 0 // units; 0: 0.8 x the smallest collider radius

  // World-space linear velocity in units per second. A kinematic body's velocity is
  // the one of its last move; setting it (or its spin) is ignored.
  Vec3 velocity() const;
  void SetVelocity(Vec3 unitsPerSecond);
  // World-space angular velocity in radians per second.
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 radiansPerSecond);

  // An ordinary force through the centre of mass, acting during the next physics step
  // only: that step changes the velocity by force * step / mass. Forces added in the
  // same step add up. Ignored by a kinematic body; a non-finite force is refused.
  void AddForce(Vec3 newtons);

  // The body's pose (the transform's world pose while the body is not built).
  Vec3 position() const;
  Quat rotation() const;
  // Teleports now: the transform and the body move at once, velocity is kept.
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);
  // Sets the transform for the next step: a dynamic body is teleported there, a
  // kinematic one moves there with the matching velocity.
  void MovePosition(Vec3 world);
  void MoveRotation(Quat world);

  bool IsSleeping() const;
  void WakeUp();
  // True while the world simulates this body (enabled, world installed, built).
  bool simulated() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  bool PhysicsLinkOnly() const override { return true; }

 private:
  friend struct detail::PhysicsWorldImpl;
  detail::RigidbodyLink link_;
};

}  // namespace brim
