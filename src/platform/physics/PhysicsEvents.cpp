// The events of a physics step: exact trigger overlaps on the poses after the step,
// touching pairs from the step's contact manifolds, both diffed against the steps
// before, then delivered from a snapshot.
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <cmath>

#include "platform/Object.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace brim::detail {

namespace {

PairKey KeyOf(uint64_t x, uint64_t y) { return x < y ? PairKey{x, y} : PairKey{y, x}; }

// Collects whether a closest-points query found the two shapes interpenetrating.
struct OverlapResult : btManifoldResult {
  OverlapResult(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b)
      : btManifoldResult(a, b) {
    m_closestPointDistanceThreshold = 0;
  }
  void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
    if (depth < 0) hit = true;
  }
  bool hit = false;
};

// Collects the static parts whose broadphase bounds meet a query box.
struct StaticsIn : btBroadphaseAabbCallback {
  explicit StaticsIn(std::vector<Part*>& out) : hits(out) {}
  bool process(const btBroadphaseProxy* proxy) override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* p = o ? static_cast<Part*>(o->getUserPointer()) : nullptr;
    if (p && p->kind == PartKind::Static && p->inWorld && !p->children.empty()) hits.push_back(p);
    return true;
  }
  std::vector<Part*>& hits;
};

bool SphereSphere(const btVector3& a, float ra, const btVector3& b, float rb) {
  const btScalar r = ra + rb;
  return (a - b).length2() < r * r;
}

// The part's one simulated piece when that is a sphere; nullptr otherwise.
const Piece* OnlySphere(const Part& p) {
  if (p.children.size() != 1) return nullptr;
  for (const auto& piece : p.pieces)
    if (piece->child == 0)
      return piece->record->shape == ColliderShape::Sphere ? piece.get() : nullptr;
  return nullptr;
}

}  // namespace

bool SphereBox(const btVector3& center, float radius, const btTransform& box,
               const btVector3& half) {
  const btVector3 local = box.invXform(center);
  const btVector3 nearest(btClamped(local.x(), -half.x(), half.x()),
                          btClamped(local.y(), -half.y(), half.y()),
                          btClamped(local.z(), -half.z(), half.z()));
  return (local - nearest).length2() < btScalar(radius) * radius;
}

bool PhysicsWorldImpl::Overlaps(const Piece& t, const btTransform& tx,
                                const btCollisionObject* tObj, const Piece& o,
                                const btTransform& ox, const btCollisionObject* oObj) {
  const ColliderShape ts = t.record->shape, os = o.record->shape;
  if (ts == ColliderShape::Sphere && os == ColliderShape::Sphere)
    return SphereSphere(tx.getOrigin(), t.radius, ox.getOrigin(), o.radius);
  if (ts == ColliderShape::Sphere && os == ColliderShape::Box)
    return SphereBox(tx.getOrigin(), t.radius, ox, o.halfExtents);
  if (ts == ColliderShape::Box && os == ColliderShape::Sphere)
    return SphereBox(ox.getOrigin(), o.radius, tx, t.halfExtents);
  // Any other pair: Bullet's closest-points algorithm for the two shapes.
  btCollisionObjectWrapper a(nullptr, t.shape.get(), tObj, tx, -1, -1);
  btCollisionObjectWrapper b(nullptr, o.shape.get(), oObj, ox, -1, -1);
  btCollisionAlgorithm* algo =
      queryDispatcher.findAlgorithm(&a, &b, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
  if (!algo) return false;
  OverlapResult result(&a, &b);
  algo->processCollision(&a, &b, world.getDispatchInfo(), &result);
  algo->~btCollisionAlgorithm();
  queryDispatcher.freeCollisionAlgorithm(algo);
  return result.hit;
}

Object* PhysicsWorldImpl::BodyObjectOf(const ColliderRecord& r, const Part& p) const {
  if (!p.rbRecord) return nullptr;
  Object* body = &p.rbRecord->rigidbody->object();
  return body == &r.collider->object() ? nullptr : body;
}

void PhysicsWorldImpl::RefreshEventParts() {
  if (eventPartsEpoch == partsEpoch) return;
  eventPartsEpoch = partsEpoch;
  triggerParts.clear();
  solids.clear();
  for (auto& up : parts) {
    Part& p = *up;
    if (p.children.empty() || !p.body) continue;
    if (p.kind == PartKind::Trigger)
      triggerParts.push_back(&p);
    else if (p.inWorld && p.rbRecord)  // moves with a rigidbody
      solids.push_back({btVector3(0, 0, 0), btVector3(0, 0, 0), &p, p.rbRecord, OnlySphere(p)});
  }
}

void PhysicsWorldImpl::SortSolidsByX(bool unordered) {
  if (solidsByX.size() + solidsUnordered.size() != solids.size() || unordered ||
      !solidsUnordered.empty()) {
    // The list of solids changed, or some bounds are not finite: start afresh.
    solidsByX.clear();
    solidsUnordered.clear();
    for (uint32_t i = 0; i < solids.size(); ++i) {
      const Solid& s = solids[i];
      const bool finite =
          std::isfinite(s.aabbMin.x()) && std::isfinite(s.aabbMax.x() - s.aabbMin.x());
      (finite ? solidsByX : solidsUnordered).push_back(i);
    }
  }
  // Insertion sort: from one step to the next few solids pass one another.
  for (size_t i = 1; i < solidsByX.size(); ++i) {
    const uint32_t v = solidsByX[i];
    const btScalar x = solids[v].aabbMin.x();
    size_t j = i;
    for (; j > 0 && solids[solidsByX[j - 1]].aabbMin.x() > x; --j) solidsByX[j] = solidsByX[j - 1];
    solidsByX[j] = v;
  }
}

void PhysicsWorldImpl::CollectTriggers(std::vector<PendingEvent>& out) {
  RefreshEventParts();
  // Triggers follow their objects here, after the bodies wrote their poses.
  for (size_t i = 0; i < triggerParts.size(); ++i) {
    Part& p = *triggerParts[i];
    const Transform& t = p.object->transform();
    const uint64_t v = t.version();
    if (v == p.version && p.object->parent() == p.parent) continue;
    p.version = v;
    p.parent = p.object->parent();
    p.staticHitsEpoch = 0;  // moved: its overlaps with statics are tested again
    if (ScaleChanged(p)) Rebuild(p);
    const btTransform pose = PartPose(p);
    if (Finite(pose)) MoveBody(p, pose);
  }
  RefreshEventParts();  // a rebuilt trigger may have lost its shape

  overlaps.clear();
  if (!triggerParts.empty()) {
    // The bodies' bounds (and a ball's centre), kept side by side.
    btScalar widest = 0;  // the widest bounds along x
    bool unordered = false;
    for (Solid& s : solids) {
      const btCollisionObject& body = *s.part->body;
      const btTransform& sx = body.getWorldTransform();
      const btCollisionShape& shape = *body.getCollisionShape();
      if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        // What btSphereShape::getAabb computes, without the virtual call.
        const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
        const btVector3 extent(r, r, r);
        s.aabbMin = sx.getOrigin() - extent;
        s.aabbMax = sx.getOrigin() + extent;
      } else {
        shape.getAabb(sx, s.aabbMin, s.aabbMax);
      }
      // The same arithmetic as the piece's pose (sx * local) gives its origin.
      if (s.sphere) s.center = s.part->own ? sx.getOrigin() : sx(s.sphere->local.getOrigin());
      const btScalar width = s.aabbMax.x() - s.aabbMin.x();
      if (std::isfinite(s.aabbMin.x()) && std::isfinite(width))
        widest = std::max(widest, width);
      else
        unordered = true;
    }
    SortSolidsByX(unordered);
    for (Part* t : triggerParts) {
      const Piece& tp = *t->pieces[0];
      if (tp.child < 0) continue;
      const btTransform& tx = t->body->getWorldTransform();
      auto found = [&](Part* s, const Piece& piece, bool isStatic) {
        overlaps.push_back({KeyOf(tp.record->id, piece.record->id), tp.record, piece.record, t, s});
        if (isStatic) t->staticHits.push_back({s, &piece});
      };
      auto test = [&](Part* s, bool isStatic) {
        const btTransform& sx = s->body->getWorldTransform();
        for (const auto& piece : s->pieces) {
          if (piece->child < 0) continue;
          const btTransform px = s->own ? sx : sx * piece->local;
          if (Overlaps(tp, tx, t->body.get(), *piece, px, s->body.get()))
            found(s, *piece, isStatic);
        }
      };
      const ColliderShape shape = tp.record->shape;
      const RigidbodyRecord* self = t->rbRecord;
      auto meet = [&](const Solid& s) {
        if (!TestAabbAgainstAabb2(t->aabbMin, t->aabbMax, s.aabbMin, s.aabbMax)) return;
        if (self && self == s.rbRecord) return;  // one body's own parts
        // A ball against a sphere or box volume: the exact test on its centre.
        const Piece* ball = s.sphere;
        if (ball && shape == ColliderShape::Sphere) {
          if (SphereSphere(tx.getOrigin(), tp.radius, s.center, ball->radius))
            found(s.part, *ball, false);
        } else if (ball && shape == ColliderShape::Box) {
          if (SphereBox(s.center, ball->radius, tx, tp.halfExtents)) found(s.part, *ball, false);
        } else {
          test(s.part, false);
        }
      };
      // Only the solids whose low end along x lies from the trigger's low end less the
      // widest solid (with a margin for rounding) to its high end can meet it; those
      // without finite bounds are looked at all the same. The order found in does not
      // matter: the overlaps are sorted below.
      const btScalar from = t->aabbMin.x() - widest * btScalar(1.001) - btScalar(1e-4);
      const btScalar to = t->aabbMax.x();
      auto first = std::partition_point(solidsByX.begin(), solidsByX.end(),
                                        [&](uint32_t i) { return solids[i].aabbMin.x() < from; });
      for (auto it = first; it != solidsByX.end() && !(solids[*it].aabbMin.x() > to); ++it)
        meet(solids[*it]);
      for (uint32_t i : solidsUnordered) meet(solids[i]);
      // A static part only meets a trigger that moves with a rigidbody. Statics never
      // move by themselves, so the broadphase's bounds of them (never smaller than their
      // own, kept in the part) find the candidates, kept while neither side moves.
      if (!t->rbRecord) continue;
      if (t->staticHitsEpoch == staticEpoch) {
        // Neither the trigger nor any static moved since they were tested: the same overlaps.
        for (const auto& [s, piece] : t->staticHits)
          overlaps.push_back(
              {KeyOf(tp.record->id, piece->record->id), tp.record, piece->record, t, s});
        continue;
      }
      t->staticHits.clear();
      t->staticHitsEpoch = staticEpoch;
      if (t->nearEpoch != staticEpoch || !(t->nearMin == t->aabbMin) ||
          !(t->nearMax == t->aabbMax)) {
        StaticsIn query(t->staticNear);
        t->staticNear.clear();
        broadphase().aabbTest(t->aabbMin, t->aabbMax, query);
        t->nearEpoch = staticEpoch;
        t->nearMin = t->aabbMin;
        t->nearMax = t->aabbMax;
      }
      for (Part* s : t->staticNear)
        if (TestAabbAgainstAabb2(t->aabbMin, t->aabbMax, s->aabbMin, s->aabbMax)) test(s, true);
    }
    // Trigger first, then the other collider, each in registration order.
    std::sort(overlaps.begin(), overlaps.end(), [](const Overlap& x, const Overlap& y) {
      if (x.trigger->id != y.trigger->id) return x.trigger->id < y.trigger->id;
      return x.other->id < y.other->id;
    });
  }

  for (const Overlap& o : overlaps) {
    auto it = std::lower_bound(triggerPairs.begin(), triggerPairs.end(), o.key,
                               [](const TriggerPair& p, const PairKey& k) { return p.key < k; });
    const bool inserted = it == triggerPairs.end() || !(it->key == o.key);
    if (inserted)
      it = triggerPairs.insert(it, TriggerPair{o.key, steps});
    else if (it->lastOverlap == steps)
      continue;  // same pair twice
    it->lastOverlap = steps;
    out.push_back({inserted ? EventKind::TriggerEnter : EventKind::TriggerStay, o.trigger->collider,
                   o.other->collider, BodyObjectOf(*o.trigger, *o.triggerPart),
                   BodyObjectOf(*o.other, *o.otherPart)});
  }
  const int64_t exitSteps = std::max(1, owner.triggerExitSteps);
  triggerPairs.erase(
      std::remove_if(triggerPairs.begin(), triggerPairs.end(),
                     [&](const TriggerPair& p) { return steps - p.lastOverlap >= exitSteps; }),
      triggerPairs.end());
}

void PhysicsWorldImpl::CollectCollisions(std::vector<PendingEvent>& out) {
  // Most pairs touching now touched after the previous step too: each is looked up in
  // that sorted list and stamped, and only the new ones are kept and sorted.
  touches.clear();
  auto seen = [&](ColliderRecord* ra, ColliderRecord* rb, Part* a, Part* b) {
    const PairKey key{ra->id, rb->id};
    auto it = std::lower_bound(touching.begin(), touching.end(), key,
                               [](const TouchingPair& p, const PairKey& k) { return p.key < k; });
    if (it != touching.end() && it->key == key)
      it->lastTouch = steps;
    else
      touches.push_back({key, ra, rb, a, b});
  };
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int contacts = m->getNumContacts();
    if (contacts == 0) continue;
    Part* a = static_cast<Part*>(m->getBody0()->getUserPointer());
    Part* b = static_cast<Part*>(m->getBody1()->getUserPointer());
    if (!a || !b || !a->reports || !b->reports) continue;  // a wall nobody listens to
    const bool several = a->children.size() > 1 || b->children.size() > 1;
    for (int j = 0; j < contacts; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > PhysicsWorld::kTouchDistance) continue;
      ColliderRecord* ra = a->ColliderAt(pt.m_index0);
      ColliderRecord* rb = b->ColliderAt(pt.m_index1);
      if (!ra || !rb || !ra->applied.reportsCollisions || !rb->applied.reportsCollisions) continue;
      if (ra->id < rb->id)
        seen(ra, rb, a, b);
      else
        seen(rb, ra, b, a);
      if (!several) break;
    }
  }
  // The new pairs in key order, each once: their events, in that order.
  std::sort(touches.begin(), touches.end(),
            [](const Touch& x, const Touch& y) { return x.key < y.key; });
  touches.erase(std::unique(touches.begin(), touches.end(),
                            [](const Touch& x, const Touch& y) { return x.key == y.key; }),
                touches.end());
  for (const Touch& t : touches)
    out.push_back({EventKind::CollisionEnter, t.a->collider, t.b->collider,
                   BodyObjectOf(*t.a, *t.aPart), BodyObjectOf(*t.b, *t.bPart)});

  // After this step: the old pairs stamped now and the new ones, merged in key order.
  touchingNext.clear();
  size_t k = 0;
  for (const TouchingPair& p : touching) {
    if (p.lastTouch != steps) continue;
    for (; k < touches.size() && touches[k].key < p.key; ++k)
      touchingNext.push_back({touches[k].key, steps});
    touchingNext.push_back(p);
  }
  for (; k < touches.size(); ++k) touchingNext.push_back({touches[k].key, steps});
  touching.swap(touchingNext);
}

bool PhysicsWorldImpl::Live(const Collider* p) const {
  return p && p->link_.world == &owner && p->link_.record && p->isActiveAndEnabled();
}

void PhysicsWorldImpl::Deliver(std::vector<PendingEvent>& batch) {
  for (const PendingEvent& e : batch) {
    const uint32_t hook = e.kind == EventKind::TriggerEnter  ? kHookTriggerEnter
                          : e.kind == EventKind::TriggerStay ? kHookTriggerStay
                                                             : kHookCollisionEnter;
    // Both colliders are checked before every call (once either is gone, nothing more
    // of the event is delivered); a check is repeated only once a handler has run since
    // the last one.
    bool checked = false, gone = false;
    auto live = [&] {
      if (!checked) gone = !(checked = Live(e.a) && Live(e.b));
      return checked;
    };
    for (int side = 0; side < 2 && !gone; ++side) {
      Collider& self = side == 0 ? *e.a : *e.b;
      Collider& other = side == 0 ? *e.b : *e.a;
      Object* otherBody = side == 0 ? e.bBody : e.aBody;
      Object* targets[2] = {&self.object(), side == 0 ? e.aBody : e.bBody};
      for (Object* target : targets) {
        if (gone) break;
        if (!target || !(target->hooks() & hook)) continue;
        // Only the components whose type handles this event hear it; the list is taken
        // first, so a component added by a handler hears the next event.
        recipients.clear();
        for (const auto& comp : target->components())
          if (comp->hooks() & hook) recipients.push_back(comp.get());
        for (Component* c : recipients) {
          if (!live()) break;
          if (!c->isActiveAndEnabled()) continue;
          checked = false;
          switch (e.kind) {
            case EventKind::TriggerEnter:
              c->OnTriggerEnter(other);
              break;
            case EventKind::TriggerStay:
              c->OnTriggerStay(other);
              break;
            case EventKind::CollisionEnter:
              c->OnCollisionEnter(Collision{&other, otherBody ? otherBody : &other.object()});
              break;
          }
        }
      }
    }
  }
}

void PhysicsWorldImpl::CollectAndDeliverEvents() {
  std::vector<PendingEvent> batch;
  batch.swap(events);
  batch.clear();
  CollectTriggers(batch);
  CollectCollisions(batch);
  Deliver(batch);
  batch.clear();
  events.swap(batch);
}

}  // namespace brim::detail
