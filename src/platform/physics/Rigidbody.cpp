/*
 * Moves calls on a rigidbody to its Bullet body when one is built, and otherwise to the values
 * kept in link_ or to the transform. Setters turn down non-finite input before they change
 * anything. The component joins a world in OnEnable or FixedUpdate and leaves it through
 * OnDisable, OnDestroy or the destructor, each of which checks link_.world first.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace brim {

namespace {

// Null while unregistered, while the record has no part, or while the part has no body, so callers
// may use body and rigid() on a non-null result.
detail::Part* PartOf(const detail::RigidbodyLink& link) {
  return link.record && link.record->part && link.record->part->body ? link.record->part : nullptr;
}

// True means refused, so callers return at once and keep the old value.
bool Refuse(const Rigidbody& rb, const char* what, Vec3 v) {
  if (detail::Finite(v)) return false;
  Log::Error(std::string("physics: Rigidbody on \"") + rb.object().name + "\" refused " + what +
             " that is not finite");
  return true;
}

bool RefuseRotation(const Rigidbody& rb, Quat q) {
  if (std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w))
    return false;
  Log::Error("physics: Rigidbody on \"" + rb.object().name +
             "\" refused a rotation that is not finite");
  return true;
}

}  // namespace

Rigidbody::~Rigidbody() {
  if (link_.world) link_.world->impl_->Unregister(*this);
}

void Rigidbody::OnEnable() {
  PhysicsWorld* w = PhysicsWorld::Of(engine());
  if (!w) return;
  if (!w->impl_->Register(*this)) {
    Log::Warning("physics: \"" + object().name +
                 "\" has a second Rigidbody; only the first moves it");
    engine().RequestPhysicsLink();  // it takes over once the first is gone
  }
}

void Rigidbody::OnDisable() {
  if (link_.world) link_.world->impl_->Unregister(*this);
}

void Rigidbody::OnDestroy() {
  if (link_.world) link_.world->impl_->Unregister(*this);
}

void Rigidbody::FixedUpdate() {
  PhysicsSystem* installed = engine().physics();
  if (link_.world && static_cast<PhysicsSystem*>(link_.world) == installed) return;
  // Leave the old world before joining another: the link holds one world and one record.
  if (link_.world) link_.world->impl_->Unregister(*this);
  // The cast gives null when no physics is installed or it is another kind of system; the body
  // then stays unlinked.
  if (auto* w = dynamic_cast<PhysicsWorld*>(installed); w && !w->impl_->Register(*this))
    engine().RequestPhysicsLink();
}

Vec3 Rigidbody::velocity() const {
  if (detail::Part* p = PartOf(link_)) return detail::FromBt(p->rigid()->getLinearVelocity());
  return link_.velocity;
}

void Rigidbody::SetVelocity(Vec3 v) {
  if (Refuse(*this, "a velocity", v)) return;
  if (detail::Part* p = PartOf(link_)) {
    if (p->kind != detail::PartKind::Dynamic) return;  // a kinematic body's velocity is its move
    p->rigid()->setLinearVelocity(detail::ToBt(v));
    // Bullet does not wake a sleeping body when its velocity is set, so without this the new
    // velocity would have no effect.
    p->rigid()->activate(true);
    return;
  }
  link_.velocity = v;
}

Vec3 Rigidbody::angularVelocity() const {
  if (detail::Part* p = PartOf(link_)) return detail::FromBt(p->rigid()->getAngularVelocity());
  return link_.angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vec3 v) {
  if (Refuse(*this, "an angular velocity", v)) return;
  if (detail::Part* p = PartOf(link_)) {
    if (p->kind != detail::PartKind::Dynamic) return;
    p->rigid()->setAngularVelocity(detail::ToBt(v));
    p->rigid()->activate(true);
    return;
  }
  link_.angularVelocity = v;
}

void Rigidbody::AddForce(Vec3 f) {
  if (Refuse(*this, "a force", f)) return;
  if (detail::Part* p = PartOf(link_)) {
    // Tests the kind the body was built with, so a fresh change to isKinematic counts only after
    // the world has applied it.
    if (p->kind != detail::PartKind::Dynamic) return;
    p->rigid()->applyCentralForce(detail::ToBt(f));
    p->rigid()->activate(true);
    return;
  }
  // Adds up until a body exists: (1,0,0) then (2,0,0) keeps (3,0,0).
  if (!isKinematic) link_.force += f;
}

// Reads the body, not the transform: after MovePosition from x = 0 to x = 5 it still returns 0
// until the world moves the body.
Vec3 Rigidbody::position() const {
  if (detail::Part* p = PartOf(link_))
    return detail::FromBt(p->body->getWorldTransform().getOrigin());
  return transform().position();
}

Quat Rigidbody::rotation() const {
  if (detail::Part* p = PartOf(link_))
    return detail::FromBt(p->body->getWorldTransform().getRotation());
  return transform().rotation();
}

void Rigidbody::SetPosition(Vec3 world) {
  if (Refuse(*this, "a position", world)) return;
  // The transform goes first, because TeleportNow receives only the part and no pose.
  transform().SetPosition(world);
  if (detail::Part* p = PartOf(link_)) link_.world->impl_->TeleportNow(*p);
}

void Rigidbody::SetRotation(Quat world) {
  if (RefuseRotation(*this, world)) return;
  // The round trip through Bullet normalises: (0,0,0,2) is stored as (0,0,0,1), and a zero
  // quaternion as identity.
  transform().SetRotation(detail::FromBt(detail::ToBt(world)));
  if (detail::Part* p = PartOf(link_)) link_.world->impl_->TeleportNow(*p);
}

void Rigidbody::MovePosition(Vec3 world) {
  if (Refuse(*this, "a position", world)) return;
  transform().SetPosition(world);
}

void Rigidbody::MoveRotation(Quat world) {
  if (RefuseRotation(*this, world)) return;
  transform().SetRotation(detail::FromBt(detail::ToBt(world)));
}

bool Rigidbody::IsSleeping() const {
  detail::Part* p = PartOf(link_);
  // Without a body the answer is false, as for an awake one.
  return p && !p->body->isActive();
}

void Rigidbody::WakeUp() {
  if (detail::Part* p = PartOf(link_)) p->body->activate(true);
}

bool Rigidbody::simulated() const {
  detail::Part* p = PartOf(link_);
  // A built body alone is not enough; it must also have been added to the world.
  return p && p->inWorld;
}

}  // namespace brim
