// Collider: the shape an object has in the physics world; the base of SphereCollider,
// BoxCollider and MeshCollider.
//
// Ownership: a collider belongs to the nearest enabled Rigidbody on its own object or on
// an ancestor. All solid colliders of one rigidbody (on its object and on descendants
// that carry no Rigidbody of their own) form one compound body that moves as a whole.
// A collider with no such rigidbody is static: it never moves by itself, but a script
// may move its object and the world follows at the next physics step.
//
// isTrigger: the collider is a volume that pushes nothing and reports OnTriggerEnter /
// OnTriggerStay instead (see PhysicsWorld.h for the event rules). A trigger is always
// tested as a shape of its own, also when it belongs to a rigidbody.
//
// reportsCollisions: whether touching this collider raises OnCollisionEnter. False for
// a surface nobody listens to (a wall): the world then does not look at its contacts
// when it computes the events, on either side. Turned on while touching, the contact
// is reported as a new one at the next step.
//
// material: friction and bounciness of the collider's surface; unset (or reset), the
// defaults of PhysicMaterial apply. A compound body has one surface: the material of
// the first of its colliders (in the order they were enabled) that has one.
//
// Hooks: OnEnable adds the collider to the engine's PhysicsWorld; OnDisable and OnDestroy
// take it out. FixedUpdate (in the steps after the installed world changed, or after a
// registration failed) adopts a world that was installed after the collider was
// enabled. Changes to the public fields take effect at the next physics step; a field
// set to a value that makes no shape (a negative radius, NaN) leaves the collider as it
// was built and writes one log line.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/physics/Setting.h"

namespace brim {

class PhysicsWorld;
class Rigidbody;

namespace detail {
struct PhysicsWorldImpl;
struct ColliderRecord;

// The world's handle on a collider. A copy (a cloned component) starts unlinked.
struct ColliderLink {
  PhysicsWorld* world = nullptr;
  ColliderRecord* record = nullptr;
  ColliderLink() = default;
  ColliderLink(const ColliderLink&) {}
  ColliderLink& operator=(const ColliderLink&) { return *this; }
};
}  // namespace detail

// How the values of two touching surfaces are combined. When the two sides ask for
// different rules, the later one in this list wins.
enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

struct PhysicMaterial {
  float friction = 0.6f;    // = 0.6 // Coulomb friction coefficient, >= 0
  float bounciness = 0.0f;  // = 0 // restitution in [0, 1]: share of the impact speed kept
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
  bool operator==(const PhysicMaterial&) const = default;
};

enum class ColliderShape { Sphere, Box, Mesh };

class Collider : public Component {
 public:
  Collider() = default;
  Collider(const Collider& other) = default;
  ~Collider() override;

  Setting<bool> isTrigger = false;  // = false // a volume that reports, never pushes
  Setting<std::optional<PhysicMaterial>> material;  // = unset // unset: PhysicMaterial's defaults
  Setting<bool> reportsCollisions =
      true;  // = true // false: its contacts raise no OnCollisionEnter

  virtual ColliderShape shapeType() const = 0;

  // The rigidbody this collider moves with; nullptr for a static collider.
  Rigidbody* attachedRigidbody() const;
  // True while the world simulates this collider (enabled, valid shape, world installed,
  // built at the last physics step).
  bool simulated() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  bool PhysicsLinkOnly() const override { return true; }

 private:
  friend struct detail::PhysicsWorldImpl;
  detail::ColliderLink link_;
};

// Base of the concrete colliders: gives them Clone() and their hooks.
template <class T>
class ColliderOf : public Collider {
 public:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }
  uint32_t Hooks() const override { return HooksOf<T>(); }
  size_t SizeOfType() const override { return sizeof(T); }
};

}  // namespace brim
