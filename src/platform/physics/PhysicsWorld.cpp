/*
 * Mirrors the engine's colliders and rigidbodies into a Bullet dynamics world and carries poses
 * both ways. Registered components become records; Flush compares their fields with the settings
 * last accepted, finds the rigidbody that owns a collider and groups colliders into parts, which
 * Rebuild turns into Bullet bodies. Step fixes the order: Flush, PreSync (object poses to bodies),
 * one Bullet step, PostSync (active dynamic bodies back to objects), then the events. Records and
 * parts point at each other with raw pointers and slot numbers, so their removal has to clear both
 * sides. Dirty flags and epoch counters let quiet steps skip work, and code that adds or drops a
 * part or record must raise them.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/SphereCollider.h"

namespace brim {
namespace detail {

namespace {

constexpr float kMinSize = 1e-6f;     // smallest usable radius or half extent, in units
constexpr int kOurMaterial = 1 << 8;  // userIndex2 marker: the object carries combine rules

std::string Who(const Component& c) {
  return std::string(c.TypeName()) + " on \"" + c.object().name + "\"";
}

bool FiniteF(float f) { return std::isfinite(f); }

// An absent material is valid: ApplyMaterial then looks to the part's other pieces and finally to
// a default PhysicMaterial. Friction has no upper limit here, because CombinedFriction clamps the
// combined value.
bool ValidMaterial(const std::optional<PhysicMaterial>& m) {
  if (!m) return true;
  return FiniteF(m->friction) && m->friction >= 0.0f && FiniteF(m->bounciness) &&
         m->bounciness >= 0.0f && m->bounciness <= 1.0f;
}

bool Valid(const ColliderSettings& s, ColliderShape shape) {
  if (!ValidMaterial(s.material) || !Finite(s.center)) return false;
  switch (shape) {
    case ColliderShape::Sphere:
      return FiniteF(s.radius) && s.radius > 0.0f;
    case ColliderShape::Box:
      return Finite(s.size) && s.size.x > 0.0f && s.size.y > 0.0f && s.size.z > 0.0f;
    // Even a mesh without triangles passes; BuildPiece leaves it out later, without a warning, and
    // a new mesh revision brings it back for another try.
    case ColliderShape::Mesh:
      return true;
  }
  return false;
}

// Zero is allowed for the two sweep values because ApplyBodySettings reads it as a request to
// derive them from the smallest shape. The comparisons also turn away NaN, which FiniteF rejects
// first.
bool Valid(const RigidbodySettings& s) {
  return FiniteF(s.mass) && s.mass > 0.0f && FiniteF(s.drag) && s.drag >= 0.0f &&
         FiniteF(s.angularDrag) && s.angularDrag >= 0.0f && FiniteF(s.ccdMotionThreshold) &&
         s.ccdMotionThreshold >= 0.0f && FiniteF(s.ccdSweptSphereRadius) &&
         s.ccdSweptSphereRadius >= 0.0f;
}

RigidbodySettings Capture(const Rigidbody& rb) {
  RigidbodySettings s;
  s.mass = rb.mass;
  s.drag = rb.drag;
  s.angularDrag = rb.angularDrag;
  s.useGravity = rb.useGravity;
  s.isKinematic = rb.isKinematic;
  s.sleepingAllowed = rb.sleepingAllowed;
  s.continuousCollision = rb.continuousCollision;
  s.ccdMotionThreshold = rb.ccdMotionThreshold;
  s.ccdSweptSphereRadius = rb.ccdSweptSphereRadius;
  return s;
}

// The casts rely on Register having checked with dynamic_cast that the shape matches the class. A
// mesh is represented by its revision number alone, so its vertices are neither copied nor
// compared here.
ColliderSettings Capture(const Collider& c, ColliderShape shape) {
  ColliderSettings s;
  s.isTrigger = c.isTrigger;
  s.reportsCollisions = c.reportsCollisions;
  s.material = c.material;
  switch (shape) {
    case ColliderShape::Sphere: {
      const auto& sphere = static_cast<const SphereCollider&>(c);
      s.radius = sphere.radius;
      s.center = sphere.center;
      break;
    }
    case ColliderShape::Box: {
      const auto& box = static_cast<const BoxCollider&>(c);
      s.size = box.size;
      s.center = box.center;
      break;
    }
    case ColliderShape::Mesh:
      s.meshRevision = static_cast<const MeshCollider&>(c).meshRevision();
      break;
  }
  return s;
}

// The component's fields still equal what was applied: read in place, as Flush does
// this for every component at every step.
bool Unchanged(const Rigidbody& rb, const RigidbodySettings& s) {
  return rb.mass == s.mass && rb.drag == s.drag && rb.angularDrag == s.angularDrag &&
         rb.useGravity == s.useGravity && rb.isKinematic == s.isKinematic &&
         rb.sleepingAllowed == s.sleepingAllowed &&
         rb.continuousCollision == s.continuousCollision &&
         rb.ccdMotionThreshold == s.ccdMotionThreshold &&
         rb.ccdSweptSphereRadius == s.ccdSweptSphereRadius;
}

// Must compare the same fields that Capture copies: one added only there would be applied once and
// its later changes missed. A NaN field never compares equal, so it is captured and refused again
// whenever settings move; refusedLogged keeps that to one log line.
bool Unchanged(const Collider& c, ColliderShape shape, const ColliderSettings& s) {
  if (c.isTrigger != s.isTrigger || c.reportsCollisions != s.reportsCollisions ||
      c.material != s.material)
    return false;
  switch (shape) {
    case ColliderShape::Sphere: {
      const auto& sphere = static_cast<const SphereCollider&>(c);
      return sphere.radius == s.radius && sphere.center == s.center;
    }
    case ColliderShape::Box: {
      const auto& box = static_cast<const BoxCollider&>(c);
      return box.size == s.size && box.center == s.center;
    }
    case ColliderShape::Mesh:
      return static_cast<const MeshCollider&>(c).meshRevision() == s.meshRevision;
  }
  return false;
}

// Works on its own copy of a and overwrites the two fields that affect neither shape nor role.
// What is left equal means that the part can be updated in place instead of being attached again.
bool SameExceptMaterial(ColliderSettings a, const ColliderSettings& b) {
  a.material = b.material;
  a.reportsCollisions = b.reportsCollisions;
  return a == b;
}

bool NearlyIdentity(const btTransform& t) {
  const btQuaternion q = t.getRotation();
  return t.getOrigin().length2() < btScalar(1e-12) && std::fabs(std::fabs(q.w()) - 1) < 1e-6f;
}

// The dot product of two unit quaternions is the cosine of half the angle between them, so the
// limit of 1e-7 stands for a turn of roughly 0.05 degrees. As above, the sign is ignored.
bool NearlyEqual(const btTransform& a, const btTransform& b) {
  const btQuaternion qa = a.getRotation(), qb = b.getRotation();
  return (a.getOrigin() - b.getOrigin()).length2() < btScalar(1e-12) &&
         std::fabs(std::fabs(qa.dot(qb)) - 1) < 1e-7f;
}

btTransform PoseOf(const Transform& t) {
  return btTransform(ToBt(t.rotation()), ToBt(t.position()));
}

}  // namespace

// ---- materials ----

namespace {
// Average is also what a mode outside the enumeration falls back to. For 0.2 and 0.6 the results
// are 0.2 for Minimum, 0.12 for Multiply, 0.6 for Maximum and 0.4 for Average.
btScalar Combine(int mode, btScalar a, btScalar b) {
  switch (static_cast<PhysicMaterialCombine>(mode)) {
    case PhysicMaterialCombine::Minimum:
      return std::min(a, b);
    case PhysicMaterialCombine::Multiply:
      return a * b;
    case PhysicMaterialCombine::Maximum:
      return std::max(a, b);
    case PhysicMaterialCombine::Average:
      break;
  }
  return (a + b) * btScalar(0.5);
}

// Combine rule of one side: its material's, or -1 for an object that is not ours.
int RuleOf(const btCollisionObject* o, int shift) {
  // Bullet starts this index at -1, whose bits are all set, so the marker test alone would take an
  // untouched object for one that carries rules. Hence the test for a negative code.
  const int code = o->getUserIndex2();
  if (code < 0 || !(code & kOurMaterial)) return -1;
  return (code >> shift) & 0xF;
}

}  // namespace

// Packs the friction rule into bits 0 to 3 and the bounce rule into bits 4 to 7, below the marker.
// Rules 1 and 2 give 256 + 1 + 32 = 289; RuleOf then reads 289 & 15 = 1 with shift 0 and (289 >>
// 4) & 15 = 2 with shift 4. A rule value above 15 would spill into its neighbour.
int MaterialCode(const PhysicMaterial& m) {
  return kOurMaterial | static_cast<int>(m.frictionCombine) |
         (static_cast<int>(m.bounceCombine) << 4);
}

// When the two sides ask for different rules, the one with the greater enumerator value wins, so
// the order of PhysicMaterialCombine matters. An object without the marker counts as -1 and yields
// to the other side; with none on either side the plain product is used.
btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
  const int rule = std::max(RuleOf(a, 0), RuleOf(b, 0));
  btScalar f = rule < 0 ? a->getFriction() * b->getFriction()
                        : Combine(rule, a->getFriction(), b->getFriction());
  return btClamped(f, btScalar(-10), btScalar(10));
}

// Chooses the rule as CombinedFriction does, but from the bounce bits, and does not clamp:
// ValidMaterial has already kept bounciness within 0 to 1.
btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  const int rule = std::max(RuleOf(a, 4), RuleOf(b, 4));
  return rule < 0 ? a->getRestitution() * b->getRestitution()
                  : Combine(rule, a->getRestitution(), b->getRestitution());
}

// Bullet expects unit quaternions. A length of 1e-6 or less, or one that is not finite, gives the
// identity instead of a division by almost nothing; the negated comparison catches NaN too. So a
// broken rotation becomes no rotation, and does not fail the Finite test on the pose built from
// it. (0, 0, 0, 2) has a squared length of 4 and becomes (0, 0, 0, 1).
btQuaternion ToBt(Quat q) {
  btQuaternion b(q.x, q.y, q.z, q.w);
  const btScalar len2 = b.length2();
  if (!(len2 > btScalar(1e-12)) || !std::isfinite(len2)) return btQuaternion::getIdentity();
  return b / btSqrt(len2);
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Finite(const btTransform& t) {
  // The origin and the rotation's matrix as they are (turning the matrix back into a
  // quaternion to test that costs more than the move it guards).
  const btVector3& o = t.getOrigin();
  const btMatrix3x3& m = t.getBasis();
  bool finite = std::isfinite(o.x()) && std::isfinite(o.y()) && std::isfinite(o.z());
  for (int row = 0; row < 3; ++row)
    finite = finite && std::isfinite(m[row].x()) && std::isfinite(m[row].y()) &&
             std::isfinite(m[row].z());
  return finite;
}

// ---- DynamicsWorld ----

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
  // The base call has to run first, as it fills m_predictiveManifolds with the contacts of bodies
  // expected to hit something within this step. The loop then corrects the restitution of those
  // that bounce.
  btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
  for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
    btPersistentManifold* m = m_predictiveManifolds[i];
    const btScalar e = gCalculateCombinedRestitutionCallback(m->getBody0(), m->getBody1());
    if (!(e > 0)) continue;
    // upcast gives null for a plain collision object, which is what static parts use, so their
    // velocity counts as zero.
    const btRigidBody* a = btRigidBody::upcast(m->getBody0());
    const btRigidBody* b = btRigidBody::upcast(m->getBody1());
    const btVector3 va = a ? a->getLinearVelocity() : btVector3(0, 0, 0);
    const btVector3 vb = b ? b->getLinearVelocity() : btVector3(0, 0, 0);
    for (int j = 0; j < m->getNumContacts(); ++j) {
      btManifoldPoint& pt = m->getContactPoint(j);
      // The normal points from B towards A, so the sign is turned to make a closing speed
      // positive. With e = 0.5, approach 10, gap 0.1 and a step of 0.02, the restitution becomes
      // 0.5 + 0.1 / 0.2 = 1; the solver then aims at 1 * 10 - 0.1 / 0.02 = 5, which is half the
      // approach speed.
      const btScalar approach = -(va - vb).dot(pt.m_normalWorldOnB);
      const btScalar gap = btMax(btScalar(0), pt.getDistance());
      // Separating bodies, and those that will not close the gap in this step, keep their
      // restitution. The test also keeps the divisor below above zero.
      if (!(approach > 0) || approach * timeStep < gap) continue;
      // The solver aims at (restitution * approach - gap / step) for a contact still
      // `gap` away; adding the gap back makes the body leave at e * approach.
      pt.m_combinedRestitution = e + gap / (approach * timeStep);
    }
  }
}

// ---- SweepBroadphase ----

void SweepBroadphase::rayTest(const btVector3& from, const btVector3& to,
                              btBroadphaseRayCallback& callback, const btVector3& aabbMin,
                              const btVector3& aabbMax) {
  // The box the ray (or the shape swept along it, whose own box is aabbMin..aabbMax about
  // its origin) passes through; a body whose bounds miss it cannot be hit.
  btVector3 lo = from, hi = from;
  // A ray from x = 0 to x = 10 with a swept box of -1 to 1 covers x = -1 to 11. Taking the minimum
  // and maximum of both ends makes this hold for a ray in any direction.
  lo.setMin(to);
  hi.setMax(to);
  lo += aabbMin;
  hi += aabbMax;
  // Every body once: each has one maximum on the first axis.
  for (unsigned i = 1; i < static_cast<unsigned>(m_numHandles) * 2 + 1; ++i) {
    // Slot 0 and the slot after the last edge hold Bullet's sentinels, so n bodies have their
    // edges in slots 1 to 2n. With three bodies the loop reads slots 1 to 6 and picks the three
    // maxima.
    const Edge& edge = m_pEdges[0][i];
    if (!edge.IsMax()) continue;
    Handle* body = getHandle(edge.m_handle);
    if (TestAabbAgainstAabb2(lo, hi, body->m_aabbMin, body->m_aabbMax)) callback.process(body);
  }
}

// rayTest reads the floating-point bounds from the handle, so they are stored at creation;
// otherwise a query made before the body's first bounds update would test against unset values.
btBroadphaseProxy* SweepBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                int shapeType, void* userPtr, int group, int mask,
                                                btDispatcher* dispatcher) {
  btBroadphaseProxy* proxy =
      btAxisSweep3::createProxy(aabbMin, aabbMax, shapeType, userPtr, group, mask, dispatcher);
  if (proxy) {
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
  }
  return proxy;
}

// ---- Part ----

Part::~Part() {
  // The world keeps a raw pointer to the body, so the body has to leave it before being freed.
  RemoveFromWorld();
  body.reset();  // before the shapes it points at
}

// Does nothing for a part that is already out, so Rebuild and the destructor can call it without
// asking first. The inWorld flag has to follow each entry and exit, as it is the only guard.
void Part::RemoveFromWorld() {
  if (!inWorld) return;
  world.removeCollisionObject(body.get());
  inWorld = false;
}

// ---- PhysicsWorldImpl: life ----

PhysicsWorldImpl::PhysicsWorldImpl(PhysicsWorld& o)
    : owner(o),
      dispatcher(&config),
      queryDispatcher(&config),
      world(&dispatcher, &tree, &solver, &config) {
  // Tells the algorithm that the box comes first in this pairing; without it the two shapes would
  // be taken in the wrong order.
  boxSphere.m_swapped = true;
  for (btCollisionDispatcher* d : {&dispatcher, &queryDispatcher}) {
    d->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
    d->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
  }
  world.setGravity(gravity);
  // Static colliders only change when a script moves them, and then we update them.
  world.setForceUpdateAllAabbs(false);
  // These callbacks are global in Bullet, so they serve every world in the process. Objects that
  // did not come from here lack the material marker and get the product of their values.
  gCalculateCombinedFrictionCallback = &CombinedFriction;
  gCalculateCombinedRestitutionCallback = &CombinedRestitution;
}

// Components may outlive the world, so their links are cleared; a later Unregister then finds no
// record and returns. The parts go explicitly while the Bullet world still exists, because their
// destructors take the bodies out of it.
PhysicsWorldImpl::~PhysicsWorldImpl() {
  for (auto& r : colliders) {
    r->collider->link_.world = nullptr;
    r->collider->link_.record = nullptr;
  }
  for (auto& r : rigidbodies) {
    r->rigidbody->link_.world = nullptr;
    r->rigidbody->link_.record = nullptr;
  }
  parts.clear();
}

// ---- registration ----

void PhysicsWorldImpl::Register(Collider& c) {
  if (c.link_.record) return;
  ColliderShape shape = c.shapeType();
  // Capture, Unchanged and BuildPiece cast by the shape value alone, so a class whose shapeType
  // does not match its real type must be refused here.
  const bool typed = (shape == ColliderShape::Sphere && dynamic_cast<SphereCollider*>(&c)) ||
                     (shape == ColliderShape::Box && dynamic_cast<BoxCollider*>(&c)) ||
                     (shape == ColliderShape::Mesh && dynamic_cast<MeshCollider*>(&c));
  if (!typed) {
    Log::Error("physics: " + Who(c) + " is not a known collider type; not simulated");
    return;
  }
  auto rec = std::make_unique<ColliderRecord>();
  rec->collider = &c;
  rec->shape = shape;
  // Ids grow and are shared with rigidbodies. Unlike slots, which change when a record is removed,
  // they keep the registration order that the event code sorts by.
  rec->id = nextId++;
  rec->slot = colliders.size();
  c.link_.world = &owner;
  c.link_.record = rec.get();
  colliders.push_back(std::move(rec));
  structureDirty = true;
}

// Detach comes first because a piece holds a raw pointer to the record. The last record then fills
// the hole: removing slot 1 of 4 moves the record of slot 3 to slot 1. The slot number is copied
// beforehand, as that move frees rec, which must not be used afterwards.
void PhysicsWorldImpl::Unregister(Collider& c) {
  ColliderRecord* rec = c.link_.record;
  if (!rec) return;
  Detach(*rec);
  const size_t slot = rec->slot;
  if (slot + 1 != colliders.size()) {
    colliders[slot] = std::move(colliders.back());
    colliders[slot]->slot = slot;
  }
  colliders.pop_back();
  c.link_.world = nullptr;
  c.link_.record = nullptr;
  structureDirty = true;
}

// Returns true when this component is already registered, and false when a different Rigidbody
// holds the same object: an object has at most one entry in bodyByObject.
bool PhysicsWorldImpl::Register(Rigidbody& rb) {
  if (rb.link_.record) return true;
  const Object* o = &rb.object();
  if (bodyByObject.count(o)) return false;
  auto rec = std::make_unique<RigidbodyRecord>();
  rec->rigidbody = &rb;
  rec->id = nextId++;
  rec->slot = rigidbodies.size();
  rb.link_.world = &owner;
  rb.link_.record = rec.get();
  bodyByObject[o] = rec.get();
  rigidbodies.push_back(std::move(rec));
  ownershipDirty = true;
  structureDirty = true;
  return true;
}

void PhysicsWorldImpl::Unregister(Rigidbody& rb) {
  RigidbodyRecord* rec = rb.link_.record;
  if (!rec) return;
  // Its main part and the own parts that move with it (triggers, kinematic meshes).
  for (size_t i = parts.size(); i-- > 0;)
    if (i < parts.size() && parts[i]->rbRecord == rec) DestroyPart(*parts[i]);
  // Destroying the parts has already released the colliders that were in them. This catches owned
  // colliders without a part, such as a mesh under a dynamic body; marked dirty, they look for
  // their next owner in the following Flush.
  for (auto& c : colliders)
    if (c->owner == rec) {
      c->owner = nullptr;
      c->dirty = true;
    }
  auto it = bodyByObject.find(&rb.object());
  if (it != bodyByObject.end() && it->second == rec) bodyByObject.erase(it);
  const size_t slot = rec->slot;
  if (slot + 1 != rigidbodies.size()) {
    rigidbodies[slot] = std::move(rigidbodies.back());
    rigidbodies[slot]->slot = slot;
  }
  rigidbodies.pop_back();
  rb.link_.world = nullptr;
  rb.link_.record = nullptr;
  // Rebuild hands these values to a new dynamic body, so they are cleared to keep an old velocity
  // from returning when the component is registered again.
  rb.link_.velocity = rb.link_.angularVelocity = rb.link_.force = Vec3{};
  ownershipDirty = true;
  structureDirty = true;
}

// ---- structure ----

RigidbodyRecord* PhysicsWorldImpl::ResolveOwner(const Object& o) const {
  // The search starts at the object itself and the nearest rigidbody wins: with one on the parent
  // and one on the root, a collider on a child belongs to the parent's.
  for (const Object* a = &o; a; a = a->parent()) {
    auto it = bodyByObject.find(a);
    if (it != bodyByObject.end()) return it->second;
  }
  return nullptr;
}

// The trigger test comes first, so a trigger mesh is accepted even below a dynamic rigidbody. The
// answer depends on the applied settings, not the component's fields, which is why Flush updates
// rigidbodies before colliders.
Role PhysicsWorldImpl::RoleFor(const ColliderRecord& r, const RigidbodyRecord* ownerRb) const {
  if (r.applied.isTrigger) return Role::Trigger;
  if (r.shape == ColliderShape::Mesh) {
    if (!ownerRb) return Role::Static;
    return ownerRb->applied.isKinematic ? Role::KinematicMesh : Role::None;
  }
  return ownerRb ? Role::Compound : Role::Static;
}

// A part with own set serves a single collider; the others gather all the compound colliders of
// one rigidbody. The returned reference stays valid as the list grows, since the list holds
// pointers. Raising staticEpoch for a static part makes triggers discard the static overlaps they
// remembered.
Part& PhysicsWorldImpl::NewPart(PartKind kind, bool own, RigidbodyRecord* rb, Object& object) {
  auto p = std::make_unique<Part>(world);
  p->kind = kind;
  p->own = own;
  p->rbRecord = rb;
  p->object = &object;
  p->slot = parts.size();
  if (kind == PartKind::Static) ++staticEpoch;
  ++partsEpoch;
  structureDirty = true;
  parts.push_back(std::move(p));
  orderDirty = true;
  return *parts.back();
}

// The records outlive their part: they are cut loose and marked dirty so that Flush attaches them
// anew. The part is moved out of the list before the hole is filled, and dies at the end of the
// function, when the list is consistent again. The caller must not use p afterwards.
void PhysicsWorldImpl::DestroyPart(Part& p) {
  for (auto& piece : p.pieces) {
    ColliderRecord* r = piece->record;
    r->part = nullptr;
    r->piece = -1;
    r->owner = nullptr;
    r->role = Role::None;
    r->dirty = true;
  }
  // A rigidbody's triggers and kinematic meshes carry the same rbRecord, but only its main part
  // may clear the link to it.
  if (!p.own && p.rbRecord && p.rbRecord->part == &p) p.rbRecord->part = nullptr;
  if (p.kind == PartKind::Static) ++staticEpoch;
  ++partsEpoch;
  structureDirty = true;
  orderDirty = true;
  const size_t slot = p.slot;
  std::unique_ptr<Part> dead = std::move(parts[slot]);
  if (slot + 1 != parts.size()) {
    parts[slot] = std::move(parts.back());
    parts[slot]->slot = slot;
  }
  parts.pop_back();
}

void PhysicsWorldImpl::Detach(ColliderRecord& r) {
  structureDirty = true;
  r.owner = nullptr;
  r.role = Role::None;
  r.dirty = true;
  Part* p = r.part;
  if (!p) return;
  const int index = r.piece;
  r.part = nullptr;
  r.piece = -1;
  if (p->own) {
    DestroyPart(*p);
    return;
  }
  if (index < 0 || static_cast<size_t>(index) >= p->pieces.size()) return;
  std::unique_ptr<Piece> piece = std::move(p->pieces[static_cast<size_t>(index)]);
  p->pieces.erase(p->pieces.begin() + index);
  // Pieces after the gap move down by one: with piece 1 of four removed, the former 2 and 3 become
  // 1 and 2, and their records have to follow.
  for (size_t i = static_cast<size_t>(index); i < p->pieces.size(); ++i)
    p->pieces[i]->record->piece = static_cast<int>(i);
  // The body still uses this piece's shape until Rebuild gives it another, so the piece is kept in
  // retired until then. The child entry below is emptied rather than erased, so that the remaining
  // child numbers still match the present compound.
  p->retired.push_back(std::move(piece));
  for (auto& child : p->children)
    if (child == &r) child = nullptr;
  p->shapeDirty = true;
}

// Always starts from a clean record. Detach marks it dirty, so the flag can only be cleared after
// that call. No shape is made here: the part is marked, and Flush rebuilds it once however many
// colliders joined or left.
void PhysicsWorldImpl::Attach(ColliderRecord& r) {
  Detach(r);
  r.dirty = false;
  Object& o = r.collider->object();
  RigidbodyRecord* ownerRb = ResolveOwner(o);
  const Role role = RoleFor(r, ownerRb);
  r.owner = ownerRb;
  r.role = role;
  Part* p = nullptr;
  switch (role) {
    case Role::None:
      if (!r.warnedUnsimulated) {
        Log::Warning("physics: " + Who(*r.collider) +
                     " belongs to a dynamic Rigidbody; a mesh only moves as kinematic; "
                     "not simulated");
        r.warnedUnsimulated = true;
      }
      return;
    case Role::Compound:
      // A collider left without a part at this point is not lost: when Flush creates the
      // rigidbody's part it raises ownershipDirty, and the collider loop attaches records that
      // have a role but no part.
      p = ownerRb->part;
      if (!p) return;  // the rigidbody has no usable settings yet
      break;
    case Role::Static:
      p = &NewPart(PartKind::Static, true, nullptr, o);
      break;
    case Role::Trigger:
      p = &NewPart(PartKind::Trigger, true, ownerRb, o);
      break;
    case Role::KinematicMesh:
      p = &NewPart(PartKind::Kinematic, true, ownerRb, o);
      break;
  }
  auto piece = std::make_unique<Piece>();
  piece->record = &r;
  r.part = p;
  r.piece = static_cast<int>(p->pieces.size());
  p->pieces.push_back(std::move(piece));
  p->shapeDirty = true;
}

void PhysicsWorldImpl::Flush() {
  // Nothing to do while no setting was assigned, no record or part came or went, and no
  // object's parent or activity changed: then every record is as it was flushed.
  const bool treeChanged = ownershipDirty || Object::TreeEpoch() != ownershipEpoch;
  const bool settingsMoved = settingsSeen != SettingsClock::now();
  if (!structureDirty && !treeChanged && !settingsMoved) return;
  settingsSeen = SettingsClock::now();
  for (size_t i = 0; i < rigidbodies.size(); ++i) {
    RigidbodyRecord& r = *rigidbodies[i];
    // A record that never had usable settings is tried again even when no setting moved; the
    // others are compared only after an assignment.
    if (!r.hasApplied || (settingsMoved && !Unchanged(*r.rigidbody, r.applied))) {
      const RigidbodySettings s = Capture(*r.rigidbody);
      if (Valid(s)) {
        // Whether a body is dynamic or kinematic is fixed when its part is made, so a change
        // destroys all the rigidbody's parts. That also clears r.part, and the block below makes
        // the new main part in the same pass.
        const bool kindChanged = r.hasApplied && s.isKinematic != r.applied.isKinematic;
        r.applied = s;
        r.hasApplied = true;
        r.refusedLogged = false;
        if (r.part && kindChanged) {
          // Goes backwards because DestroyPart fills the hole with the last part, which this loop
          // has by then already looked at.
          for (size_t k = parts.size(); k-- > 0;)
            if (k < parts.size() && parts[k]->rbRecord == &r) DestroyPart(*parts[k]);
          ownershipDirty = true;
        } else if (r.part) {
          ApplyBodySettings(*r.part);
        }
      } else if (!r.refusedLogged) {
        Log::Error("physics: " + Who(*r.rigidbody) +
                   " has an unusable mass, drag or sweep setting; keeping the previous one");
        r.refusedLogged = true;
      }
    }
    // The part is made even when no collider belongs to the rigidbody: Rebuild gives it an empty
    // compound, so the body still moves and falls.
    if (r.hasApplied && !r.part) {
      Object& o = r.rigidbody->object();
      Part& p =
          NewPart(r.applied.isKinematic ? PartKind::Kinematic : PartKind::Dynamic, false, &r, o);
      r.part = &p;
      ownershipDirty = true;
    }
  }

  // Ownership can only have changed when a rigidbody came or went (ownershipDirty) or
  // some object's parent or activity changed (the tree epoch moved).
  const bool ownersChanged = ownershipDirty || Object::TreeEpoch() != ownershipEpoch;
  ownershipEpoch = Object::TreeEpoch();
  for (size_t i = 0; i < colliders.size(); ++i) {
    ColliderRecord& r = *colliders[i];
    if (!r.hasApplied || (settingsMoved && !Unchanged(*r.collider, r.shape, r.applied))) {
      const ColliderSettings s = Capture(*r.collider, r.shape);
      if (Valid(s, r.shape)) {
        const bool materialOnly = r.hasApplied && SameExceptMaterial(s, r.applied);
        const ColliderSettings previous = r.applied;
        r.applied = s;
        r.hasApplied = true;
        r.refusedLogged = false;
        // A new friction value or report flag keeps the shape and the place in the world. If the
        // part is missing or already waits for a rebuild, the collider takes the full path through
        // Attach.
        if (materialOnly && r.part && !r.part->shapeDirty) {
          if (previous.material != s.material) ApplyMaterial(*r.part);
          ApplyReports(*r.part);
        } else {
          r.dirty = true;
        }
      } else if (!r.refusedLogged) {
        Log::Error("physics: " + Who(*r.collider) +
                   " has an unusable size, centre or material; keeping the previous one");
        r.refusedLogged = true;
      }
    }
    if (!r.hasApplied) continue;
    if (!r.dirty && (ownersChanged || r.unresolved)) {
      const Object& o = r.collider->object();
      r.unresolved = false;
      // While no rigidbody came or went, a collider whose rigidbody sits on its own object keeps
      // it wherever that object moves in the tree, so the walk up the parents is skipped.
      if (ownershipDirty || !r.owner || &r.owner->rigidbody->object() != &o) {
        RigidbodyRecord* ownerRb = ResolveOwner(o);
        const Role role = RoleFor(r, ownerRb);
        if (ownerRb != r.owner || role != r.role || (role != Role::None && !r.part)) r.dirty = true;
      }
    }
    if (r.dirty) Attach(r);
  }
  ownershipDirty = false;

  for (auto& p : parts)
    if (p->shapeDirty) Rebuild(*p);
  // Cleared last, because Attach, Detach and NewPart raise the flag during this very pass and
  // would otherwise make the next Flush run for nothing.
  structureDirty = false;
}

// The result holds rotation and position only; scale goes into the shape instead, in BuildPiece.
// The centre is in the object's local space, hence TransformPoint.
btTransform PhysicsWorldImpl::ColliderPose(const ColliderRecord& r) const {
  const Transform& t = r.collider->transform();
  const Vec3 c = r.applied.center;
  const Vec3 p = (c == Vec3{}) ? t.position() : t.TransformPoint(c);
  return btTransform(ToBt(t.rotation()), ToBt(p));
}

// The body of an own part sits at its collider's centre, so its piece needs no offset. The body of
// a shared part sits at the rigidbody's object, and its pieces carry their offsets in local.
btTransform PhysicsWorldImpl::PartPose(const Part& p) const {
  if (p.own && !p.pieces.empty()) return ColliderPose(*p.pieces[0]->record);
  return PoseOf(p.object->transform());
}

// Bakes the object's scale into a new shape and returns false when nothing usable results. The
// scale is stored even then, so that a later change of it is noticed. The old shape is released
// before the mesh array and the vectors because it points into them.
bool PhysicsWorldImpl::BuildPiece(Piece& piece) {
  const ColliderRecord& r = *piece.record;
  const Collider& c = *r.collider;
  const Vec3 s = c.transform().lossyScale();
  piece.scale = s;
  piece.shape.reset();
  piece.meshArray.reset();
  piece.meshVertices.clear();
  piece.meshIndices.clear();
  if (!Finite(s)) return false;
  const Vec3 as{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  switch (r.shape) {
    case ColliderShape::Sphere: {
      // A sphere cannot be stretched, so the largest axis counts and the sign is ignored: radius
      // 0.5 at scale (1, -3, 2) gives 1.5. The negated test below rejects NaN as well as sizes
      // that are too small.
      const float radius = r.applied.radius * std::max({as.x, as.y, as.z});
      if (!(radius > kMinSize) || !std::isfinite(radius)) return false;
      piece.radius = radius;
      piece.shape = std::make_unique<btSphereShape>(radius);
      return true;
    }
    case ColliderShape::Box: {
      // Bullet takes half extents: a size of 2 at scale 0.5 gives 2 * 0.5 * 0.5 = 0.5.
      const Vec3 h{r.applied.size.x * as.x * 0.5f, r.applied.size.y * as.y * 0.5f,
                   r.applied.size.z * as.z * 0.5f};
      if (!(h.x > kMinSize && h.y > kMinSize && h.z > kMinSize) || !Finite(h)) return false;
      piece.halfExtents = ToBt(h);
      piece.shape = std::make_unique<btBoxShape>(piece.halfExtents);
      return true;
    }
    case ColliderShape::Mesh: {
      const auto& mesh = static_cast<const MeshCollider&>(c);
      if (mesh.triangleCount() == 0) return false;
      piece.meshVertices.reserve(mesh.vertices().size() * 3);
      // Vertices keep the sign of the scale, so a negative axis mirrors the mesh. The piece holds
      // its own copies because Bullet's array only points at the data, while SetMesh may replace
      // the component's vectors at any time.
      for (const Vec3& v : mesh.vertices()) {
        piece.meshVertices.push_back(v.x * s.x);
        piece.meshVertices.push_back(v.y * s.y);
        piece.meshVertices.push_back(v.z * s.z);
      }
      piece.meshIndices = mesh.indices();
      piece.meshArray = std::make_unique<btTriangleIndexVertexArray>(
          mesh.triangleCount(), piece.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
          static_cast<int>(mesh.vertices().size()), piece.meshVertices.data(),
          3 * static_cast<int>(sizeof(btScalar)));
      piece.shape = std::make_unique<btBvhTriangleMeshShape>(piece.meshArray.get(), true);
      return true;
    }
  }
  return false;
}

// Returns 0 when no sphere or box is simulated, which turns continuous collision off in
// ApplyBodySettings. A sphere of radius 0.5 beside a box with half extents (2, 0.1, 1) gives 0.1.
float PhysicsWorldImpl::SmallestRadius(const Part& p) const {
  float smallest = 0.0f;
  for (const auto& piece : p.pieces) {
    if (piece->child < 0) continue;
    float r = 0.0f;
    if (piece->record->shape == ColliderShape::Sphere) r = piece->radius;
    if (piece->record->shape == ColliderShape::Box)
      r = std::min({piece->halfExtents.x(), piece->halfExtents.y(), piece->halfExtents.z()});
    if (r > 0.0f && (smallest == 0.0f || r < smallest)) smallest = r;
  }
  return smallest;
}

void PhysicsWorldImpl::ApplyBodySettings(Part& p) {
  btRigidBody* b = p.rigid();
  if (!b || !p.rbRecord) return;
  const RigidbodySettings& s = p.rbRecord->applied;
  if (p.kind == PartKind::Kinematic) {
    // With zero mass Bullet raises the static flag itself, so this call has to come before the
    // flags are corrected.
    b->setMassProps(0, btVector3(0, 0, 0));
    // Not static: a kinematic body must stay among the bodies whose velocity Bullet
    // derives from the move at every step.
    b->setCollisionFlags((b->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                         btCollisionObject::CF_KINEMATIC_OBJECT);
    b->forceActivationState(DISABLE_DEACTIVATION);
    b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b->setGravity(btVector3(0, 0, 0));
    b->setDamping(0, 0);
    b->setCcdMotionThreshold(0);
    b->setCcdSweptSphereRadius(0);
    return;
  }
  btVector3 inertia(0, 0, 0);
  // A body without shapes keeps zero inertia, which Bullet treats as refusing to turn; it still
  // moves in a straight line.
  if (!p.children.empty()) b->getCollisionShape()->calculateLocalInertia(s.mass, inertia);
  b->setCollisionFlags(b->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT |
                                                  btCollisionObject::CF_KINEMATIC_OBJECT));
  b->setMassProps(s.mass, inertia);
  b->updateInertiaTensor();
  // The gyroscopic term (w x Iw) is zero for a body whose inertia is the same about every
  // axis, such as a sphere; unless told to skip it, Bullet solves for it at every step.
  const bool even = inertia.x() == inertia.y() && inertia.y() == inertia.z();
  if (owner.skipZeroGyroscopicTerm && even)
    b->setFlags(b->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
  else
    b->setFlags(b->getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
  // Bullet keeps (1 - damping)^t of the speed; drag is a decay rate per second.
  b->setDamping(1 - std::exp(-s.drag), 1 - std::exp(-s.angularDrag));
  if (s.useGravity) {
    b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    b->setGravity(gravity);
  } else {
    // The flag stops the world from giving the body its own gravity when it is added, and the zero
    // removes whatever was set before.
    b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b->setGravity(btVector3(0, 0, 0));
  }
  if (s.sleepingAllowed) {
    // Only lifts the ban on sleeping; a body that is asleep is not woken by a change of settings.
    if (b->getActivationState() == DISABLE_DEACTIVATION) b->forceActivationState(ACTIVE_TAG);
  } else {
    b->forceActivationState(DISABLE_DEACTIVATION);
  }
  const float r = SmallestRadius(p);
  // Zero settings are derived from the smallest radius: for 0.25 the sweep starts once a step
  // moves the body more than 0.125, using a sphere of radius 0.2, which stays inside the shape.
  if (s.continuousCollision && r > 0.0f) {
    b->setCcdMotionThreshold(s.ccdMotionThreshold > 0.0f ? s.ccdMotionThreshold : 0.5f * r);
    b->setCcdSweptSphereRadius(s.ccdSweptSphereRadius > 0.0f ? s.ccdSweptSphereRadius : 0.8f * r);
  } else {
    b->setCcdMotionThreshold(0);
    b->setCcdSweptSphereRadius(0);
  }
}

void PhysicsWorldImpl::ApplyMaterial(Part& p) {
  // A Bullet body has one friction and one restitution, so the first piece that has a material
  // decides for the whole part, simulated or not.
  if (!p.body) return;
  PhysicMaterial m;
  for (const auto& piece : p.pieces)
    if (piece->record->applied.material) {
      m = *piece->record->applied.material;
      break;
    }
  p.body->setFriction(m.friction);
  p.body->setRestitution(m.bounciness);
  p.body->setUserIndex2(MaterialCode(m));
  // Contact points keep the values combined when they were made: start them afresh.
  if (p.inWorld && p.body->getBroadphaseHandle())
    broadphase().getOverlappingPairCache()->cleanProxyFromPairs(p.body->getBroadphaseHandle(),
                                                                &dispatcher);
}

// Lets CollectCollisions skip a whole manifold early. It is true if a single simulated collider
// wants reports, so the contact loop there still asks the colliders themselves.
void PhysicsWorldImpl::ApplyReports(Part& p) {
  p.reports = false;
  for (const auto& piece : p.pieces)
    if (piece->child >= 0 && piece->record->applied.reportsCollisions) p.reports = true;
}

void PhysicsWorldImpl::Rebuild(Part& p) {
  if (p.kind == PartKind::Static) ++staticEpoch;
  ++partsEpoch;
  p.staticHitsEpoch = 0;
  // The body leaves the world while its shapes are replaced, so that no cached pair or contact
  // refers to a shape about to be freed. AddToWorld below puts it back.
  p.RemoveFromWorld();
  btTransform pose = PartPose(p);
  if (!Finite(pose)) {
    Log::Error("physics: \"" + p.object->name + "\" has a pose that is not finite; not moved");
    pose = p.body ? p.body->getWorldTransform() : btTransform::getIdentity();
  }
  const btTransform inverse = pose.inverse();
  std::vector<ColliderRecord*> children;
  p.foreignPieces = false;
  for (auto& piece : p.pieces) {
    ColliderRecord& r = *piece->record;
    // A child number of -1 means not simulated. The rest are numbered without gaps in the order
    // they enter the compound: if the middle one of three has no size, the numbers are 0, -1, 1.
    piece->child = -1;
    if (!BuildPiece(*piece)) {
      if (!r.warnedUnsimulated && !(r.shape == ColliderShape::Mesh)) {
        Log::Warning("physics: " + Who(*r.collider) + " has no size at its scale; not simulated");
        r.warnedUnsimulated = true;
      }
      continue;
    }
    piece->local = p.own ? btTransform::getIdentity() : inverse * ColliderPose(r);
    Object& po = r.collider->object();
    // Pieces on other objects can move relative to the body, so their version and parent are
    // remembered for UpdateForeignPieces.
    if (&po != p.object) {
      p.foreignPieces = true;
      piece->version = po.transform().version();
      piece->parent = po.parent();
    }
    piece->child = static_cast<int>(children.size());
    children.push_back(&r);
  }

  btCollisionShape* top = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  Piece* single = nullptr;
  if (children.size() == 1)
    for (auto& piece : p.pieces)
      if (piece->child == 0) single = piece.get();
  // One piece at the body's origin is used directly, without a compound around it. Otherwise, and
  // also with no piece at all, a compound is made; above eight children it gets its own tree of
  // bounds.
  if (single && NearlyIdentity(single->local)) {
    top = single->shape.get();
  } else {
    compound = std::make_unique<btCompoundShape>(
        children.size() > 8, static_cast<int>(std::max<size_t>(1, children.size())));
    for (auto& piece : p.pieces)
      if (piece->child >= 0) compound->addChildShape(piece->local, piece->shape.get());
    top = compound.get();
  }

  bool fresh = false;
  if (!p.body) {
    if (p.kind == PartKind::Dynamic || p.kind == PartKind::Kinematic) {
      btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, top);
      p.body = std::make_unique<btRigidBody>(info);
    } else {
      p.body = std::make_unique<btCollisionObject>();
      p.body->setCollisionShape(top);
    }
    // The event code reads this pointer to get from a Bullet object back to its part.
    p.body->setUserPointer(&p);
    fresh = true;
  } else {
    p.body->setCollisionShape(top);
  }
  p.body->setWorldTransform(pose);
  p.body->setInterpolationWorldTransform(pose);
  // Only now that the body points at the new shape may the old compound and the retired pieces go.
  // The children list has to be in place before ApplyBodySettings, which reads it for the inertia.
  p.compound = std::move(compound);
  p.retired.clear();
  p.children = std::move(children);
  ApplyBodySettings(p);
  ApplyMaterial(p);
  ApplyReports(p);

  // Triggers never enter the Bullet world; CollectTriggers tests them by itself. A rigidbody's
  // main part enters even when it has no shapes.
  const bool simulate = p.kind != PartKind::Trigger && (!p.own || !p.children.empty());
  if (simulate) AddToWorld(p);
  if ((p.kind == PartKind::Trigger || p.kind == PartKind::Static) && !p.children.empty()) {
    btVector3 mn, mx;
    top->getAabb(pose, mn, mx);
    p.aabbMin = mn;
    p.aabbMax = mx;
  }
  // Records the pose as seen, so that PreSync does not take it for a move.
  p.version = p.object->transform().version();
  p.parent = p.object->parent();
  // A velocity or force kept in the link while there was no body is handed over once, to a body
  // made just now, and then cleared. A rebuilt body keeps its own motion.
  if (fresh && p.kind == PartKind::Dynamic && p.rbRecord) {
    RigidbodyLink& link = p.rbRecord->rigidbody->link_;
    btRigidBody* b = p.rigid();
    b->setLinearVelocity(ToBt(link.velocity));
    b->setAngularVelocity(ToBt(link.angularVelocity));
    if (!(link.force == Vec3{})) b->applyCentralForce(ToBt(link.force));
    link.velocity = link.angularVelocity = link.force = Vec3{};
  }
  p.shapeDirty = false;
}

void PhysicsWorldImpl::AddToWorld(Part& p) {
  if (p.inWorld) return;
  if (sweep && world.getNumCollisionObjects() + 1 >= PhysicsWorld::kSweepBodies) {
    Log::Warning("physics: more than " + std::to_string(PhysicsWorld::kSweepBodies - 2) +
                 " bodies for sweep and prune; the world goes back to the tree of bounds");
    // The part p is not in the world yet, so it is not among those moved. The sweep pointer is
    // already null when they are added back, so this branch does not run again for them.
    UseBroadphase(nullptr);
  }
  if (p.kind == PartKind::Static) {
    world.addCollisionObject(p.body.get(), btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    // Bullet's update of bounds visits active objects only, since forced updates are off. Asleep,
    // a static body costs nothing there, and MoveBody refreshes its bounds when it is moved.
    p.body->forceActivationState(ISLAND_SLEEPING);
  } else {
    world.addRigidBody(p.rigid());
  }
  p.inWorld = true;
}

void PhysicsWorldImpl::UseBroadphase(std::unique_ptr<SweepBroadphase> next) {
  // Bodies keep their order: each part leaves and comes back in the parts' order.
  std::vector<Part*> moved;
  // A body's broadphase entry belongs to the broadphase that made it, so the bodies have to leave
  // before the exchange.
  for (auto& p : parts)
    if (p->inWorld) {
      p->RemoveFromWorld();
      moved.push_back(p.get());
    }
  // The world is switched over before the assignment below frees the previous sweep broadphase,
  // and that assignment comes before AddToWorld, which reads sweep.
  world.setBroadphase(next ? static_cast<btBroadphaseInterface*>(next.get()) : &tree);
  sweep = std::move(next);
  for (Part* p : moved) AddToWorld(*p);
  ++staticEpoch;  // the triggers ask the new broadphase for their statics
}

// Looks only at pieces on the part's own object; those on other objects are compared in
// UpdateForeignPieces.
bool PhysicsWorldImpl::ScaleChanged(const Part& p) const {
  for (const auto& piece : p.pieces) {
    const Object& po = piece->record->collider->object();
    if (&po != p.object) continue;
    if (!(po.transform().lossyScale() == piece->scale)) return true;
  }
  return false;
}

void PhysicsWorldImpl::MoveBody(Part& p, const btTransform& pose) {
  btCollisionObject* body = p.body.get();
  switch (p.kind) {
    case PartKind::Dynamic:
      body->setWorldTransform(pose);
      body->setInterpolationWorldTransform(pose);
      body->activate(true);
      break;
    case PartKind::Kinematic: {
      // Bullet derives the velocity from the interpolation pose to the new one; a jump
      // too large for one step is placed without velocity.
      const btTransform& from = body->getWorldTransform();
      // Both measures must be taken before the new pose is set, because from refers to the body's
      // live transform. The dot product is the cosine of half the angle: 0.7071 gives 2 * 45 = 90
      // degrees. Capping it at 1 keeps rounding from giving acos an argument without a result.
      const btScalar distance = (pose.getOrigin() - from.getOrigin()).length();
      const btScalar dot =
          std::min(btScalar(1), std::fabs(pose.getRotation().dot(from.getRotation())));
      const float degrees = 2.0f * std::acos(dot) * 180.0f / SIMD_PI;
      body->setWorldTransform(pose);
      if (distance > owner.kinematicTeleportDistance || degrees > owner.kinematicTeleportDegrees)
        body->setInterpolationWorldTransform(pose);
      break;
    }
    case PartKind::Static:
      body->setWorldTransform(pose);
      body->setInterpolationWorldTransform(pose);
      // Nothing else refreshes the bounds of a static body, and contacts would go on being sought
      // at its old place.
      if (p.inWorld) world.updateSingleAabb(body);
      if (!p.children.empty()) body->getCollisionShape()->getAabb(pose, p.aabbMin, p.aabbMax);
      ++staticEpoch;
      break;
    case PartKind::Trigger: {
      body->setWorldTransform(pose);
      if (!p.children.empty()) body->getCollisionShape()->getAabb(pose, p.aabbMin, p.aabbMax);
      break;
    }
  }
}

void PhysicsWorldImpl::TeleportNow(Part& p) {
  // Without a body there is nothing to move yet; Rebuild will place it at the object's pose.
  if (!p.body) return;
  const btTransform pose = PartPose(p);
  if (!Finite(pose)) return;
  p.body->setWorldTransform(pose);
  // Setting both poses makes the jump carry no velocity, even for a kinematic body. The version
  // stored below keeps PreSync from repeating the move.
  p.body->setInterpolationWorldTransform(pose);
  p.body->activate(true);
  if (p.inWorld) world.updateSingleAabb(p.body.get());
  p.version = p.object->transform().version();
  p.parent = p.object->parent();
  if (p.foreignPieces) UpdateForeignPieces(p);
}

// Follows colliders on child objects that moved within their body. Call it after the body has its
// new pose, since offsets are measured from there.
void PhysicsWorldImpl::UpdateForeignPieces(Part& p) {
  bool rebuild = false;
  for (auto& piece : p.pieces) {
    const Object& po = piece->record->collider->object();
    if (&po == p.object) continue;
    const uint64_t v = po.transform().version();
    if (v == piece->version && po.parent() == piece->parent) continue;
    piece->version = v;
    piece->parent = po.parent();
    if (!(po.transform().lossyScale() == piece->scale)) {
      rebuild = true;
      break;
    }
    if (piece->child < 0) continue;
    // When the whole body moves, its children's versions change too although their offsets do not;
    // NearlyEqual filters those out. A real change is written into the compound, while a piece
    // used without one needs a rebuild to get an offset.
    const btTransform local = p.body->getWorldTransform().inverse() * ColliderPose(*piece->record);
    if (!Finite(local) || NearlyEqual(local, piece->local)) continue;
    piece->local = local;
    if (p.compound) {
      p.compound->updateChildTransform(piece->child, local, true);
    } else {
      rebuild = true;
      break;
    }
  }
  if (rebuild) Rebuild(p);
}

// ---- the step ----

void PhysicsWorldImpl::PreSync() {
  // No object's scale was set and none changed parent since the last check: every part
  // still has the scale it was built with.
  const bool scalesAsSeen = Transform::ScaleEpoch() == scaleEpochSeen;
  scaleEpochSeen = Transform::ScaleEpoch();
  for (size_t i = 0; i < parts.size(); ++i) {
    Part& p = *parts[i];
    // Triggers are moved after the step, in CollectTriggers, so that they follow the poses the
    // bodies have just written.
    if (!p.body || p.kind == PartKind::Trigger) continue;
    const Transform& t = p.object->transform();
    const uint64_t v = t.version();
    Object* parent = p.object->parent();
    if (v != p.version || parent != p.parent) {
      if (parent != p.parent) orderDirty = true;
      // Stored before the pose is checked, so a pose that is not finite is reported once per move
      // and not at every step.
      p.version = v;
      p.parent = parent;
      if (!scalesAsSeen && ScaleChanged(p)) {
        Rebuild(p);
        continue;
      }
      const btTransform pose = PartPose(p);
      if (Finite(pose)) {
        MoveBody(p, pose);
      } else {
        Log::Error("physics: \"" + p.object->name +
                   "\" was moved to a pose that is not finite; "
                   "the body stays where it was");
      }
    }
    if (p.foreignPieces) UpdateForeignPieces(p);
  }
}

void PhysicsWorldImpl::PostSync() {
  if (orderDirty) {
    dynamicOrder.clear();
    for (auto& up : parts) {
      if (up->kind != PartKind::Dynamic) continue;
      up->depth = 0;
      for (const Object* a = up->object->parent(); a; a = a->parent()) ++up->depth;
      dynamicOrder.push_back(up.get());
    }
    // A body under another moving body is written after it, so the parent's move does
    // not shift the child's fresh pose.
    std::stable_sort(dynamicOrder.begin(), dynamicOrder.end(),
                     [](const Part* a, const Part* b) { return a->depth < b->depth; });
    orderDirty = false;
    // Forces the test for nested bodies below to run again for the new order.
    nestedEpochs = {0, 0};
  }
  if (nestedEpochs != std::pair{Object::TreeEpoch(), partsEpoch}) {
    nestedEpochs = {Object::TreeEpoch(), partsEpoch};
    nestedDynamic = false;
    for (const Part* p : dynamicOrder)
      for (const Object* a = p->object->parent(); a && !nestedDynamic; a = a->parent()) {
        const auto it = bodyByObject.find(a);
        nestedDynamic = it != bodyByObject.end() && it->second->part &&
                        it->second->part->kind == PartKind::Dynamic;
      }
  }
  // Marks the poses just written as known; otherwise the next PreSync would take them for moves
  // made by a script and place the bodies again.
  auto seen = [](Part& p) {
    p.version = p.object->transform().version();
    if (p.foreignPieces)
      for (auto& piece : p.pieces) {
        const Object& po = piece->record->collider->object();
        if (&po != p.object) piece->version = po.transform().version();
      }
  };
  for (Part* pp : dynamicOrder) {
    Part& p = *pp;
    if (!p.inWorld) continue;
    // A sleeping body has not moved, so its object is not written.
    if (p.body->isActive()) {
      const btTransform& x = p.body->getWorldTransform();
      p.object->transform().SetPositionAndRotation(FromBt(x.getOrigin()), FromBt(x.getRotation()));
    }
    if (!nestedDynamic) seen(p);
  }
  // With a body under another, versions after all writes: a parent's write moved its
  // children's versions too.
  if (nestedDynamic)
    for (Part* pp : dynamicOrder)
      if (pp->inWorld) seen(*pp);
}

void PhysicsWorldImpl::Step(float seconds) {
  if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
    Log::Error("physics: refused a step of " + std::to_string(seconds) + " s");
    return;
  }
  // Handlers run inside CollectAndDeliverEvents while this flag is still set, so a handler that
  // calls Step ends up here.
  if (inStep) {
    Log::Error("physics: refused a step asked for by an event handler of the running step");
    return;
  }
  inStep = true;
  Flush();
  PreSync();
  // One step of exactly `seconds`: maxSubSteps 0 turns Bullet's own stepping off.
  world.stepSimulation(seconds, 0, seconds);
  // Counted before the events are collected, because they stamp their pairs with the number of the
  // step just finished.
  ++steps;
  PostSync();
  CollectAndDeliverEvents();
  inStep = false;
}

}  // namespace detail

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<detail::PhysicsWorldImpl>(*this)) {}

// Defined here because destroying the implementation needs its complete type.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float seconds) { impl_->Step(seconds); }

Vec3 PhysicsWorld::gravity() const { return detail::FromBt(impl_->gravity); }

void PhysicsWorld::SetGravity(Vec3 g) {
  if (!detail::Finite(g)) {
    Log::Error("physics: refused a gravity that is not finite");
    return;
  }
  impl_->gravity = detail::ToBt(g);
  impl_->world.setGravity(impl_->gravity);
  // Bodies keep a gravity of their own, and Bullet's setGravity passes the new one only to active
  // bodies. Applying the settings again reaches the sleeping ones and leaves those with useGravity
  // off at zero.
  for (auto& p : impl_->parts)
    if (p->kind == detail::PartKind::Dynamic) impl_->ApplyBodySettings(*p);
}

void PhysicsWorld::SetWorldBounds(Vec3 min, Vec3 max) {
  if (!detail::Finite(min) || !detail::Finite(max) ||
      !(min.x < max.x && min.y < max.y && min.z < max.z)) {
    Log::Error("physics: refused world bounds that are not finite or not ordered");
    return;
  }
  if (impl_->inStep) {
    Log::Error("physics: refused world bounds asked for by an event handler of the running step");
    return;
  }
  // All bodies move over to the new broadphase at once. It has a fixed capacity, and AddToWorld
  // returns to the tree when that runs out.
  impl_->UseBroadphase(std::make_unique<detail::SweepBroadphase>(
      detail::ToBt(min), detail::ToBt(max), static_cast<unsigned short>(kSweepBodies)));
}

bool PhysicsWorld::sweepAndPrune() const { return impl_->sweep != nullptr; }

int64_t PhysicsWorld::stepCount() const { return impl_->steps; }

int PhysicsWorld::collisionObjectCount() const { return impl_->world.getNumCollisionObjects(); }

PhysicsWorld* PhysicsWorld::Of(const Engine& engine) {
  // Gives null when the engine has no physics or a different implementation of it, so callers have
  // to check.
  return dynamic_cast<PhysicsWorld*>(engine.physics());
}

}  // namespace brim
