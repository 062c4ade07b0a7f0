/*
 * Links collider components to the physics world, answers queries from the record that world keeps
 * for them, and takes in triangle meshes. Enabling registers a collider; disabling, destroying or
 * destructing it unregisters it through link_, whose null world pointer means there is nothing to
 * undo. FixedUpdate moves the link over when the engine's installed physics system is no longer
 * the linked one.
 */
#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace brim {

Collider::~Collider() {
  if (link_.world) link_.world->impl_->Unregister(*this);
}

void Collider::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Of(engine())) {
    w->impl_->Register(*this);
    if (!link_.world) engine().RequestPhysicsLink();  // tried again at the next step
  }
}

void Collider::OnDisable() {
  if (link_.world) link_.world->impl_->Unregister(*this);
}

void Collider::OnDestroy() {
  if (link_.world) link_.world->impl_->Unregister(*this);
}

void Collider::FixedUpdate() {
  PhysicsSystem* installed = engine().physics();
  if (link_.world && static_cast<PhysicsSystem*>(link_.world) == installed) return;
  if (link_.world) link_.world->impl_->Unregister(*this);
  if (auto* w = dynamic_cast<PhysicsWorld*>(installed)) {
    w->impl_->Register(*this);
    if (!link_.world) engine().RequestPhysicsLink();
  }
}

Rigidbody* Collider::attachedRigidbody() const {
  // A dirty record may name an outdated owner, so it is passed over and the tree is climbed
  // instead.
  if (const detail::ColliderRecord* r = link_.record; r && !r->dirty)
    return r->owner ? r->owner->rigidbody : nullptr;
  if (!attached()) return nullptr;
  // Not built yet: the nearest enabled Rigidbody up the tree.
  for (const Object* o = &object(); o; o = o->parent())
    if (Rigidbody* rb = o->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

bool Collider::simulated() const {
  const detail::ColliderRecord* r = link_.record;
  // child is negative when no shape could be built. Triggers count without being in the Bullet
  // world, because they are tested separately.
  return r && r->part && r->piece >= 0 &&
         r->part->pieces[static_cast<size_t>(r->piece)]->child >= 0 &&
         (r->part->inWorld || r->part->kind == detail::PartKind::Trigger);
}

bool MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
  auto refuse = [&](const std::string& why) {
    Log::Error("physics: MeshCollider" +
               (attached() ? " on \"" + object().name + "\"" : std::string()) +
               " refused a mesh: " + why + "; keeping the previous one");
    return false;
  };
  if (indices.size() % 3 != 0) return refuse("the index count is not a multiple of three");
  for (const Vec3& v : vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
      return refuse("a vertex is not finite");
  for (int i : indices)
    if (i < 0 || static_cast<size_t>(i) >= vertices.size())
      return refuse("index " + std::to_string(i) + " is out of range");
  // Reached after all checks have passed, so a refused mesh leaves the old arrays untouched.
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  ++revision_;
  // Without the tick, Flush could return early and miss the new revision.
  SettingsClock::Tick();
  return true;
}

}  // namespace brim
