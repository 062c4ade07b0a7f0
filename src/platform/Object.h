// Object: a named, tagged node of a scene with a transform, an active flag, children
// and components. The scene owns root objects; an object owns its children and its
// components. Lifecycle rules are in Component.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace brim {

class Object;

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localEulerAngles() const { return localRotation_.ToEuler(); }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
  void SetLocalScale(Vec3 s);

  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return rotation().ToEuler(); }
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
  // SetPosition and SetRotation in one (the physics world writes every moving body so).
  void SetPositionAndRotation(Vec3 world, Quat worldRotation);
  // Turns by Euler angles about the object's own axes.
  void Rotate(Vec3 degrees) { SetLocalRotation(localRotation_ * Quat::Euler(degrees)); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 lossyScale() const;

  Transform* parent() const;
  // Moves the object under newParent (nullptr: to the scene root). With
  // worldPositionStays the world position and rotation are kept.
  void SetParent(Object* newParent, bool worldPositionStays = true);

  // Grows whenever the object or an ancestor is moved by a setter; the physics
  // layer uses it to tell a scripted move from its own.
  uint64_t version() const;
  // Grows whenever any object's scale is set or any object changes parent: while it
  // stands still, every object's lossyScale is as it was.
  static uint64_t ScaleEpoch() { return scaleEpoch_; }

 private:
  friend class Object;
  friend class Scene;
  // Every ancestor has no offset, no turn and unit scale: world values are local ones.
  bool UnderIdentity() const;
  void UpdateAtRest();
  Object& owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  uint64_t version_ = 0;
  bool atRest_ = true;  // no offset, no turn, unit scale
  static inline uint64_t scaleEpoch_ = 1;
};

class Object : public Lifetime {
 public:
  Object(Scene& scene, std::string name);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object() override;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }
  Engine& engine() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool IsTemplate() const;

  Object* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  // nullptr when index is out of range.
  Object* GetChild(int index) const;
  Object* FindChild(const std::string& childName) const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& ch : children_)
      if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) out.push_back(t);
    for (const auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The HookBits of all its components together (a destroyed one's until it is removed):
  // event delivery passes by an object none of whose components has the hook.
  uint32_t hooks() const { return hooks_; }

 private:
  friend class Scene;
  friend class Engine;
  friend class Transform;

  void Attach(std::unique_ptr<Component> c);
  // Some object's own activity, destruction request or parent changed: every cached
  // activeInHierarchy is stale.
  static void ActivityChanged() { ++activityEpoch_; }

 public:
  // Grows whenever any object's activity, destruction request or parent changes; while it
  // stands still, every ancestor chain is as it was.
  static uint64_t TreeEpoch() { return activityEpoch_; }

 private:
  // Delivers Awake/OnEnable or OnDisable after the object's effective activity changed.
  void PropagateActivation(bool nowActive);
  void Awaken(std::vector<Component*>& woken);

  Scene* scene_;
  Transform transform_;
  bool activeSelf_ = true;
  bool destroyRequested_ = false;
  bool isTemplate_ = false;            // part of a template tree: never awake, found or drawn
  mutable bool activeCached_ = false;  // activeInHierarchy as of activeEpoch_
  mutable uint64_t activeEpoch_ = 0;
  static inline uint64_t activityEpoch_ = 1;
  uint32_t hooks_ = 0;
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;

 public:
  // After the fields above, which the walks and the physics sync read at every step and
  // are kept together at the front of the object.
  std::string name;
  std::string tag = "Untagged";
};

// Inline: the physics world asks it of every body at every step.
inline uint64_t Transform::version() const {
  uint64_t v = version_;
  for (const Object* p = owner_.parent_; p; p = p->parent_)
    v = v < p->transform_.version_ ? p->transform_.version_ : v;
  return v;
}

// Shows or hides the referenced object, or the object the referenced component sits on.
// False, and nothing changes, when the reference is gone.
template <class T>
bool SetShown(const Ref<T>& ref, bool shown) {
  T* target = ref.Get();
  if (!target) return false;
  if constexpr (std::is_same_v<T, Object>)
    target->SetActive(shown);
  else
    target->object().SetActive(shown);
  return true;
}

}  // namespace brim
