// PhysicsWorld: the engine's 3D rigid-body world, on Bullet. Install it with
// Engine::SetPhysics(&world); Rigidbody and the colliders find it through the engine.
// The world must outlive its use by the engine (or be uninstalled first).
//
// One Step(seconds), in this order:
//  1. components added, removed, re-parented or changed since the last step are built
//     into bodies (see Collider.h and Rigidbody.h);
//  2. transforms moved by scripts are applied: dynamic bodies teleport, kinematic ones
//     move with the matching velocity, static colliders follow;
//  3. exactly one Bullet step of `seconds` (no substeps: the engine already runs one
//     fixed step per call);
//  4. dynamic bodies write their poses into their objects' transforms;
//  5. the step's events are computed and delivered, then Step returns.
//
// Events, delivered to every enabled component on both objects involved:
//  - OnTriggerEnter(other): a collider starts overlapping a trigger volume. Overlap is an
//    exact shape test on the poses after the step, not a bounds test. The trigger's
//    object is told the other collider; the other object is told the trigger.
//  - OnTriggerStay(other): every later step while the two still overlap (not in the step
//    of the enter).
//    An overlap ends only after the two have been apart for `triggerExitSteps`
//    consecutive steps: a ball resting on a volume's edge that flickers in and out stays
//    "inside" (no stays while it is out, no second enter when it comes back). After that
//    a new overlap is a new enter.
//    At least one of the two must move with a Rigidbody (a static volume never reports
//    a static wall); two triggers never report each other.
//  - OnCollisionEnter(collision): two solid colliders start touching (a contact of the
//    step's contact manifolds within kTouchDistance), diffed step by step. Each side
//    gets Collision{the other collider, the other's rigidbody object, or its own object
//    when it has no rigidbody}. At least one side is dynamic: kinematic and static
//    colliders never touch each other. A collider with reportsCollisions false takes
//    part in no such event.
//  Per collider pair: a compound body reports each of its colliders separately. An event
//  goes to the collider's own object and, when different, to the object of the
//  rigidbody it belongs to (that object hears about its children's contacts).
//  Order: trigger events, then collision events, each sorted by the colliders'
//  registration order, so a seeded run repeats exactly. Within one event the trigger's
//  side (for a collision, the earlier-registered collider's side) hears it first.
//  Handlers may destroy, deactivate, re-parent or move objects and add forces: events
//  are computed first and delivered from that snapshot. Before every single call both
//  colliders are checked: once either is disabled, inactive or destroyed, nothing more
//  is delivered about it in this step. Moves made by handlers take effect at the next
//  step; forces added by handlers act during the next step.
//
// Bodies: a compound's centre of mass is its rigidbody object's origin and its inertia
// that of the compound's bounds. Continuous collision detection's speculative contacts
// keep the surfaces' bounciness (Bullet drops it), so a fast ball still rebounds.
// Main thread only; Step is refused when called from one of its own event handlers.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Math.h"
#include "platform/PhysicsSystem.h"

namespace brim {

class Engine;

namespace detail {
struct PhysicsWorldImpl;
}

class PhysicsWorld : public PhysicsSystem {
 public:
  // Contacts at most this far apart count as touching.
  static constexpr float kTouchDistance = 0.01f;  // units

  PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld() override;

  // One step of `seconds` (> 0 and finite; anything else is refused with a log line).
  void Step(float seconds) override;

  Vec3 gravity() const;
  void SetGravity(Vec3 unitsPerSecondSquared);  // default (0, -9.81, 0)

  int triggerExitSteps = 3;                // = 3 // steps apart that end a trigger overlap
  float kinematicTeleportDistance = 1.0f;  // = 1 // units per step; a longer move is a jump
  float kinematicTeleportDegrees = 45.0f;  // = 45 // degrees per step; a larger turn is a jump

  // The space the bodies move in. With bounds the world finds the pairs that may touch
  // by sweep and prune along the three axes instead of a tree of bounding boxes: cheaper
  // for a world whose bodies stay inside (one outside is still simulated, only found
  // less cheaply). Up to kSweepBodies bodies; beyond that the world goes back to the
  // tree with a log line. Best given before bodies are added: bodies already in the
  // world are moved over and start their contacts afresh. Bounds that are not finite
  // or not ordered are refused with a log line.
  static constexpr int kSweepBodies = 4096;
  // True: a body whose inertia is the same about every axis (a sphere) gets no
  // gyroscopic term, which is zero for it but costs Bullet a solve at every step. Bodies
  // built after the change follow it. Off by default: it moves the draws' last bits.
  bool skipZeroGyroscopicTerm = false;  // = false
  void SetWorldBounds(Vec3 min, Vec3 max);
  bool sweepAndPrune() const;

  int64_t stepCount() const;
  // Bodies and colliders in the Bullet world now (trigger volumes are not among them).
  int collisionObjectCount() const;

  // The world installed in the engine, if it is a PhysicsWorld.
  static PhysicsWorld* Of(const Engine& engine);

 private:
  friend struct detail::PhysicsWorldImpl;
  friend class Collider;
  friend class Rigidbody;
  std::unique_ptr<detail::PhysicsWorldImpl> impl_;
};

}  // namespace brim
