// The Bullet side of PhysicsWorld. Internal to the physics backend: only its .cpp files
// include this header (it includes Bullet); game code sees PhysicsWorld.h, Rigidbody.h
// and the collider headers, which name no Bullet type.
//
// Model: every registered Collider and Rigidbody has a record. Records are grouped into
// parts, one Bullet collision object each:
//  - a rigidbody's main part: a btRigidBody (dynamic or kinematic) whose shape is the
//    rigidbody's solid convex colliders (one shape, or a compound of them);
//  - a collider's own part: a static solid collider (btCollisionObject), a mesh of a
//    kinematic rigidbody (a kinematic btRigidBody that follows the mesh's object), or a
//    trigger (a btCollisionObject that is never added to the Bullet world; the world
//    tests it against the bodies itself after every step).
// Parts hold raw pointers to components and objects; a component's OnDisable/OnDestroy
// removes its record before the component goes away, so those pointers are live.
#pragma once

#include <BulletCollision/BroadphaseCollision/btAxisSweep3.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace brim {

class Object;

namespace detail {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quat q);  // normalised; a zero quaternion reads as identity
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
bool Finite(Vec3 v);
bool Finite(const btTransform& t);

// Surfaces: a body carries its material's friction and restitution and, in userIndex2,
// MaterialCode(material). The world's combine callbacks (installed by every
// PhysicsWorld) follow the materials' rules; Bullet's own would multiply both sides.
int MaterialCode(const PhysicMaterial& m);
// A sphere and a box (half extents `half`, posed by `box`) interpenetrate.
bool SphereBox(const btVector3& center, float radius, const btTransform& box,
               const btVector3& half);
btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b);
btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b);

enum class PartKind { Dynamic, Kinematic, Static, Trigger };

// Bullet's world with one change: the speculative contacts that continuous collision
// detection adds get the combined restitution when the body reaches the surface within
// the step. Bullet gives them none, so a fast ball caught by one would never bounce.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void createPredictiveContacts(btScalar timeStep) override;
};

// Sweep and prune (16-bit positions on the world's bounds) without Bullet's tree of
// bounds beside it, which it would update at every move of every body only for the ray
// and swept tests. Those test the bodies whose bounds meet the ray's or the swept
// shape's box instead (Bullet's sweep alone would hand every body to the exact test).
class SweepBroadphase : public btAxisSweep3 {
 public:
  SweepBroadphase(const btVector3& min, const btVector3& max, unsigned short maxBodies)
      : btAxisSweep3(min, max, maxBodies, nullptr, true) {}
  void rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
               const btVector3& aabbMin, const btVector3& aabbMax) override;
  // Bullet's sweep keeps a body's bounds in its handle only from its first move on; a
  // static body never moves, so its bounds are kept here from the start.
  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                 void* userPtr, int group, int mask,
                                 btDispatcher* dispatcher) override;
};

// What a collider is in the world, given its settings and owner.
enum class Role {
  None,           // not simulated (a mesh on a dynamic body)
  Static,         // own static part
  Trigger,        // own trigger part
  Compound,       // a piece of its rigidbody's main part
  KinematicMesh,  // own kinematic part following the mesh's object
};

struct Part;
struct RigidbodyRecord;

// The collider fields a body is built from.
struct ColliderSettings {
  bool isTrigger = false;
  bool reportsCollisions = true;
  std::optional<PhysicMaterial> material;
  float radius = 0.0f;
  Vec3 size{};
  Vec3 center{};
  uint64_t meshRevision = 0;
  bool operator==(const ColliderSettings&) const = default;
};

struct RigidbodySettings {
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.0f;
  bool useGravity = true;
  bool isKinematic = false;
  bool sleepingAllowed = false;
  bool continuousCollision = true;
  float ccdMotionThreshold = 0.0f;
  float ccdSweptSphereRadius = 0.0f;
  bool operator==(const RigidbodySettings&) const = default;
};

struct ColliderRecord {
  Collider* collider = nullptr;
  ColliderShape shape = ColliderShape::Sphere;
  uint64_t id = 0;  // registration serial: orders events, keys pairs
  size_t slot = 0;  // index in PhysicsWorldImpl::colliders
  ColliderSettings applied;
  bool hasApplied = false;
  bool refusedLogged = false;
  bool warnedUnsimulated = false;
  bool dirty = true;       // (re)attach at the next flush
  bool unresolved = true;  // its owner is to be looked up at the next flush
  RigidbodyRecord* owner = nullptr;
  Role role = Role::None;
  Part* part = nullptr;
  int piece = -1;  // index in part->pieces
};

struct RigidbodyRecord {
  Rigidbody* rigidbody = nullptr;
  uint64_t id = 0;
  size_t slot = 0;
  RigidbodySettings applied;
  bool hasApplied = false;
  bool refusedLogged = false;
  Part* part = nullptr;  // main part
};

// One collider's shape inside a part.
struct Piece {
  ColliderRecord* record = nullptr;
  btTransform local = btTransform::getIdentity();  // relative to the part's body
  float radius = 0.0f;                             // sphere, world units
  btVector3 halfExtents{0, 0, 0};                  // box, world units
  Vec3 scale{1, 1, 1};                             // lossy scale it was built with
  // Source of `local` for a piece on another object than the part's.
  uint64_t version = 0;
  Object* parent = nullptr;
  int child = -1;  // index among the part's shapes; -1 when it has none
  std::vector<btScalar> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  std::unique_ptr<btCollisionShape> shape;  // after the mesh data it refers to
};

struct Part {
  explicit Part(btDiscreteDynamicsWorld& w) : world(w) {}
  Part(const Part&) = delete;
  Part& operator=(const Part&) = delete;
  ~Part();

  btDiscreteDynamicsWorld& world;
  // What the per-step passes read first, kept together.
  PartKind kind = PartKind::Static;
  bool own = true;  // built for one collider (else a rigidbody's main part)
  bool inWorld = false;
  bool shapeDirty = true;
  bool foreignPieces = false;  // some piece sits on another object than `object`
  bool reports = true;         // some piece reports collisions: its contacts are looked at
  Object* object = nullptr;    // whose transform it follows
  uint64_t version = 0;        // transform version last seen
  Object* parent = nullptr;    // parent last seen
  // Destroyed first (by ~Part), before the shapes it points at.
  std::unique_ptr<btCollisionObject> body;
  RigidbodyRecord* rbRecord = nullptr;  // the rigidbody it moves with
  size_t slot = 0;                      // index in PhysicsWorldImpl::parts
  std::vector<std::unique_ptr<Piece>> pieces;
  // Pieces taken out; the body may point at their shapes until the next rebuild.
  std::vector<std::unique_ptr<Piece>> retired;
  std::vector<ColliderRecord*> children;  // shape child index -> collider
  std::unique_ptr<btCompoundShape> compound;
  int depth = 0;  // ancestors of `object`: parents write their poses first
  // Bounds of a trigger or static part, kept from its build or last move (a body's are
  // in PhysicsWorldImpl::solids).
  btVector3 aabbMin{0, 0, 0}, aabbMax{0, 0, 0};
  // A trigger's static candidates: the static parts whose broadphase bounds met its
  // bounds nearMin..nearMax while the statics were as of nearEpoch.
  std::vector<Part*> staticNear;
  btVector3 nearMin{0, 0, 0}, nearMax{0, 0, 0};
  // A trigger's overlaps with static parts as tested while the statics were as of
  // staticHitsEpoch and the trigger stood where it stands (0: to be tested again).
  std::vector<std::pair<Part*, const Piece*>> staticHits;
  uint64_t staticHitsEpoch = 0;
  uint64_t nearEpoch = 0;

  btRigidBody* rigid() const {
    return kind == PartKind::Dynamic || kind == PartKind::Kinematic
               ? static_cast<btRigidBody*>(body.get())
               : nullptr;
  }
  // The collider of a contact point's shape index; nullptr when there is none.
  ColliderRecord* ColliderAt(int index) const {
    if (children.size() == 1) return children[0];
    if (index < 0 || static_cast<size_t>(index) >= children.size()) return nullptr;
    return children[static_cast<size_t>(index)];
  }
  void RemoveFromWorld();
};

struct PairKey {
  uint64_t a = 0, b = 0;
  bool operator==(const PairKey&) const = default;
  bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
};

enum class EventKind { TriggerEnter, TriggerStay, CollisionEnter };

// Raw pointers: objects and components are only destroyed at the end of the frame (a
// destroyed or disabled one is already inactive, which Live sees), so everything an
// event names outlives the step that delivers it.
struct PendingEvent {
  EventKind kind;
  Collider* a;    // the trigger, or the earlier-registered collider
  Collider* b;    // the other collider
  Object* aBody;  // a's rigidbody's object when other than its own
  Object* bBody;  // the same for b
};

struct TriggerPair {
  PairKey key;
  int64_t lastOverlap = 0;  // step of the last exact overlap
};

struct Overlap {
  PairKey key;
  ColliderRecord* trigger;
  ColliderRecord* other;
  Part* triggerPart;
  Part* otherPart;
};

// A part moving with a rigidbody, as the trigger tests see it: its bounds after the step
// and, for a part whose one simulated piece is a sphere (a ball), that sphere and its
// centre, worked out once a step instead of once for every trigger it meets.
struct Solid {
  btVector3 aabbMin, aabbMax;
  Part* part;
  RigidbodyRecord* rbRecord;
  const Piece* sphere = nullptr;
  btVector3 center{0, 0, 0};
};

// A solid pair touching after some step: the step it was last seen touching.
struct TouchingPair {
  PairKey key;
  int64_t lastTouch = 0;
};

struct Touch {
  PairKey key;
  ColliderRecord* a;
  ColliderRecord* b;
  Part* aPart;
  Part* bPart;
};

struct PhysicsWorldImpl {
  explicit PhysicsWorldImpl(PhysicsWorld& owner);
  ~PhysicsWorldImpl();

  // Registration, called by the components' hooks.
  void Register(Collider& c);
  void Unregister(Collider& c);
  bool Register(Rigidbody& rb);
  void Unregister(Rigidbody& rb);

  void Step(float seconds);
  void Flush();
  void PreSync();
  void PostSync();
  void CollectAndDeliverEvents();

  // Structure.
  RigidbodyRecord* ResolveOwner(const Object& o) const;
  Role RoleFor(const ColliderRecord& r, const RigidbodyRecord* owner) const;
  void Attach(ColliderRecord& r);
  void Detach(ColliderRecord& r);
  Part& NewPart(PartKind kind, bool own, RigidbodyRecord* rb, Object& object);
  void DestroyPart(Part& p);
  void Rebuild(Part& p);
  bool BuildPiece(Piece& piece);
  void ApplyBodySettings(Part& p);
  void ApplyMaterial(Part& p);
  void ApplyReports(Part& p);
  btTransform PartPose(const Part& p) const;
  btTransform ColliderPose(const ColliderRecord& r) const;
  bool ScaleChanged(const Part& p) const;
  void UpdateForeignPieces(Part& p);
  void MoveBody(Part& p, const btTransform& pose);
  // Puts a part's body into the Bullet world (a static one with the static filter).
  void AddToWorld(Part& p);
  // Moves every body into `next` (nullptr: the tree), then drops the previous sweep.
  void UseBroadphase(std::unique_ptr<SweepBroadphase> next);
  btBroadphaseInterface& broadphase() { return *world.getBroadphase(); }
  // A teleport asked for by Rigidbody::SetPosition/SetRotation.
  void TeleportNow(Part& p);
  float SmallestRadius(const Part& p) const;

  // Events.
  // The trigger parts and the parts moving with a rigidbody, listed again after parts
  // came, went or were rebuilt.
  void RefreshEventParts();
  // Orders solidsByX by the solids' bounds (listed again when the solids changed or
  // `unordered`: some bounds are not finite).
  void SortSolidsByX(bool unordered);
  void CollectTriggers(std::vector<PendingEvent>& out);
  void CollectCollisions(std::vector<PendingEvent>& out);
  void Deliver(std::vector<PendingEvent>& events);
  bool Overlaps(const Piece& t, const btTransform& tx, const btCollisionObject* tObj,
                const Piece& o, const btTransform& ox, const btCollisionObject* oObj);
  bool Live(const Collider* c) const;
  Object* BodyObjectOf(const ColliderRecord& r, const Part& p) const;

  PhysicsWorld& owner;

  // Bullet, in creation order: destroyed in reverse.
  btDefaultCollisionConfiguration config;
  // Sphere against box by its closest point instead of the general convex test (GJK):
  // the balls touch boxes in nearly every contact, and this is about a third cheaper.
  btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
  btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;
  btCollisionDispatcher dispatcher;
  // For the exact trigger tests, so the world's manifold list is never touched by them.
  btCollisionDispatcher queryDispatcher;
  // The broadphase: a dynamic tree until the world is given bounds, then sweep and prune
  // on them (both outlive the world, which removes its bodies from its broadphase).
  btDbvtBroadphase tree;
  std::unique_ptr<SweepBroadphase> sweep;
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld world;

  // Parts hold Bullet objects that are in `world`: declared after it, destroyed first.
  std::vector<std::unique_ptr<Part>> parts;
  std::vector<std::unique_ptr<ColliderRecord>> colliders;
  std::vector<std::unique_ptr<RigidbodyRecord>> rigidbodies;
  std::unordered_map<const Object*, RigidbodyRecord*> bodyByObject;
  uint64_t nextId = 1;
  bool ownershipDirty = true;
  // Something Flush must look at: a record or part came, went or must be attached again.
  bool structureDirty = true;
  uint64_t settingsSeen = 0;  // SettingsClock::now() at the last flush
  uint64_t staticEpoch = 1;   // grows whenever a static part is made, rebuilt, moved or destroyed
  uint64_t partsEpoch = 1;    // grows whenever any part is made, rebuilt or destroyed
  uint64_t eventPartsEpoch = 0;  // partsEpoch when triggerParts and solids were listed
  uint64_t ownershipEpoch = 0;   // Object::TreeEpoch() when ownership was last resolved
  bool orderDirty = true;        // dynamicOrder must be rebuilt
  uint64_t scaleEpochSeen = 0;   // Transform::ScaleEpoch() when PreSync last checked the scales
  bool inStep = false;
  int64_t steps = 0;
  std::vector<Part*> dynamicOrder;  // dynamic parts, shallow objects first
  // Some dynamic part's object lies under another's, as of nestedEpochs (the tree's
  // and partsEpoch) when it was found.
  bool nestedDynamic = false;
  std::pair<uint64_t, uint64_t> nestedEpochs{0, 0};
  btVector3 gravity{0, btScalar(-9.81), 0};

  // Sorted by key: the solid pairs touching after the last step.
  std::vector<TouchingPair> touching;
  std::vector<TriggerPair> triggerPairs;  // sorted by key: the overlaps still counted as inside
  // Scratch, kept to reuse their memory.
  std::vector<Touch> touches;  // the pairs that began touching in this step
  std::vector<TouchingPair> touchingNext;
  std::vector<Overlap> overlaps;
  std::vector<Part*> triggerParts;
  std::vector<Solid> solids;  // in the world and moving with a rigidbody
  // The solids by the low end of their bounds along x (those bounds finite), and the
  // others; kept from step to step, where the order hardly changes.
  std::vector<uint32_t> solidsByX;
  std::vector<uint32_t> solidsUnordered;
  std::vector<PendingEvent> events;
  std::vector<Component*> recipients;
};

}  // namespace detail
}  // namespace brim
