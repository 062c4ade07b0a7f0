/*
 * Keeps the object tree: a parent owns its children, the scene owns the roots, and each transform
 * is stored relative to its parent. World values are computed on request by walking up the parent
 * chain, and the world setters convert back through the parent before storing. A change of parent
 * or active flag compares the effective activity before and after; only when it flips do hooks run
 * over the subtree, through Engine::Awaken on waking and directly from PropagateActivation on
 * going inactive.
 */
#include "platform/Object.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Scene.h"

namespace brim {

// ---- Transform ----

namespace {
// Every move gets a stamp from one counter; an object's version is the newest stamp
// along its parent chain, so any move of it or an ancestor makes it grow.
uint64_t NextStamp() {
  static uint64_t counter = 0;
  return ++counter;
}
}  // namespace

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  version_ = NextStamp();
  UpdateAtRest();
}

void Transform::SetLocalRotation(Quat q) {
  localRotation_ = q;
  version_ = NextStamp();
  UpdateAtRest();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  ++scaleEpoch_;
  version_ = NextStamp();
  UpdateAtRest();
}

void Transform::UpdateAtRest() {
  // Compared exactly, without a tolerance: a nearly neutral transform counts as moved, so the
  // shortcut in position() and rotation() never drops a small offset.
  atRest_ = localPosition_ == Vec3{} && localScale_ == Vec3{1, 1, 1} && localRotation_.x == 0 &&
            localRotation_.y == 0 && localRotation_.z == 0 && localRotation_.w == 1;
}

Transform* Transform::parent() const {
  return owner_.parent_ ? &owner_.parent_->transform_ : nullptr;
}

Vec3 Transform::lossyScale() const {
  // Multiplies axis by axis and ignores rotations, so under a turned parent with uneven scale this
  // is not the exact world scale.
  Vec3 s = localScale_;
  for (Object* p = owner_.parent_; p; p = p->parent_) {
    const Vec3 ps = p->transform_.localScale_;
    s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
  }
  return s;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  // Scale, then rotation, then offset; the parent repeats this on the result. With scale 2, no
  // rotation and position (10, 0, 0), the point (1, 0, 0) becomes (12, 0, 0) in the parent.
  const Vec3 scaled{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
  const Vec3 inParent = localPosition_ + localRotation_.Rotate(scaled);
  const Transform* p = parent();
  return p ? p->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Transform* p = parent();
  // The recursion undoes the outermost ancestor first, then each level removes its offset,
  // rotation and scale, the reverse of TransformPoint. An axis scaled to about zero cannot be
  // undone and yields 0 instead of a division by zero.
  const Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
  const Vec3 unrotated = localRotation_.Inverse().Rotate(inParent - localPosition_);
  auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : 0.0f; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
          safeDiv(unrotated.z, localScale_.z)};
}

// Looks at the ancestors only; the object's own transform may be anything.
bool Transform::UnderIdentity() const {
  for (const Object* p = owner_.parent_; p; p = p->parent_)
    if (!p->transform_.atRest_) return false;
  return true;
}

// Under ancestors that are all at rest (no offset, turn or scale) the chain's arithmetic
// gives back its input exactly, so the local values are used as they are.
Vec3 Transform::position() const {
  const Transform* p = parent();
  if (!p || UnderIdentity()) return localPosition_;
  return p->TransformPoint(localPosition_);
}

Quat Transform::rotation() const {
  const Transform* p = parent();
  if (!p || UnderIdentity()) return localRotation_;
  // The parent's rotation stands on the left because it applies after the local one.
  return p->rotation() * localRotation_;
}

void Transform::SetPosition(Vec3 world) {
  const Transform* p = parent();
  SetLocalPosition(p && !UnderIdentity() ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quat world) {
  const Transform* p = parent();
  SetLocalRotation(p && !UnderIdentity() ? p->rotation().Inverse() * world : world);
}

void Transform::SetPositionAndRotation(Vec3 world, Quat worldRotation) {
  const Transform* p = parent();
  // Both conversions depend only on the ancestors, so their order is free, and the pair costs one
  // stamp instead of two.
  if (p && !UnderIdentity()) {
    localPosition_ = p->InverseTransformPoint(world);
    localRotation_ = p->rotation().Inverse() * worldRotation;
  } else {
    localPosition_ = world;
    localRotation_ = worldRotation;
  }
  version_ = NextStamp();
  UpdateAtRest();
}

void Transform::SetParent(Object* newParent, bool worldPositionStays) {
  Object& self = owner_;
  if (newParent == self.parent_) return;
  for (Object* a = newParent; a; a = a->parent_)
    if (a == &self) return;  // would make a cycle
  // The world pose and activity must be read while the old parent is still linked; afterwards they
  // would be computed through the new chain.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const bool wasActive = self.activeInHierarchy();
  ++scaleEpoch_;

  // Holds the object between the two owners, so that erasing the emptied slot does not delete it.
  std::unique_ptr<Object> owned;
  if (self.parent_) {
    auto& siblings = self.parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& c) { return c.get() == &self; });
    owned = std::move(*it);
    siblings.erase(it);
  } else {
    owned = self.scene_->ReleaseRoot(self);
  }
  if (newParent) {
    self.parent_ = newParent;
    newParent->children_.push_back(std::move(owned));
  } else {
    self.parent_ = nullptr;
    self.scene_->AdoptRoot(std::move(owned));
  }
  Object::ActivityChanged();
  // Position and rotation are converted through the new parent. The local scale is left alone, so
  // the world scale can change.
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
  }
  // Stamped even when the local values stay as they were, since the new ancestors alone can move
  // the object in the world.
  version_ = NextStamp();
  self.engine().Placed(self);
  const bool nowActive = self.activeInHierarchy();
  if (wasActive != nowActive) self.PropagateActivation(nowActive);
}

// ---- Object ----

Object::Object(Scene& scene, std::string n)
    : scene_(&scene), transform_(*this), name(std::move(n)) {}

Object::~Object() {
  // Children first, then own components; the engine has already delivered OnDestroy.
  children_.clear();
  components_.clear();
}

Engine& Object::engine() const { return scene_->engine(); }

bool Object::activeInHierarchy() const {
  if (isTemplate_) return false;
  // The cached answer holds while the epochs match. Otherwise the chain is walked again; one
  // inactive ancestor, or one whose destruction was requested, makes the object inactive.
  if (activeEpoch_ == activityEpoch_) return activeCached_;
  bool active = true;
  for (const Object* o = this; o; o = o->parent_)
    if (!o->activeSelf_ || o->destroyRequested_) {
      active = false;
      break;
    }
  activeCached_ = active;
  activeEpoch_ = activityEpoch_;
  return active;
}

bool Object::IsTemplate() const { return isTemplate_; }

Object* Object::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

Object* Object::FindChild(const std::string& childName) const {
  for (const auto& c : children_)
    if (c->name == childName) return c.get();
  return nullptr;
}

void Object::Attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  Component* raw = c.get();
  raw->hooks_ = raw->Hooks();
  hooks_ |= raw->hooks_;
  components_.push_back(std::move(c));
  engine().MarkStructureChanged();
  // In a scene not yet loaded, or on an inactive object, the component is only stored here and
  // gets no wake-up from this call.
  if (scene_->loaded() && activeInHierarchy()) engine().Awaken({raw});
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Read before the flag changes. Under an inactive parent both readings are false, so the flag
  // changes but no hooks run.
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  ActivityChanged();
  const bool now = activeInHierarchy();
  if (active) engine().MarkStructureChanged();
  if (was != now) PropagateActivation(now);
}

void Object::Awaken(std::vector<Component*>& woken) {
  if (!activeSelf_) return;
  // An object's own components come before those of its children, and a child switched off itself
  // is skipped with its whole subtree.
  for (const auto& c : components_) woken.push_back(c.get());
  for (const auto& ch : children_) ch->Awaken(woken);
}

void Object::PropagateActivation(bool nowActive) {
  if (!scene_->loaded() || IsTemplate()) return;
  if (nowActive) {
    std::vector<Component*> woken;
    Awaken(woken);
    engine().Awaken(woken);
    return;
  }
  // Becoming inactive: OnDisable for what was enabled, and its sequences end.
  std::vector<Ref<Object>> subtree;
  // The subtree is gathered before any hook runs, so a hook that changes the tree cannot disturb
  // the traversal. The stack takes the last child first: with children A and B, the order is this
  // object, B and its subtree, then A.
  std::vector<Object*> stack{this};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    subtree.push_back(Ref<Object>(o));
    for (const auto& ch : o->children_)
      if (ch->activeSelf_) stack.push_back(ch.get());
  }
  for (auto& ref : subtree) {
    Object* o = ref.Get();
    if (!o) continue;
    std::vector<Ref<Component>> comps;
    for (const auto& c : o->components_) comps.push_back(Ref<Component>(c.get()));
    for (auto& cref : comps) {
      Component* c = cref.Get();
      if (!c) continue;
      c->StopAllSequences();
      if (c->enableCalled_) {
        // Cleared before the call, so an OnDisable that leads back here does not get a second call
        // for the same enable.
        c->enableCalled_ = false;
        c->OnDisable();
      }
    }
  }
}

}  // namespace brim
