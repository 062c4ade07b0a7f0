// Component: behaviour attached to an Object.
//
// Lifecycle contract (the engine calls these, all on the main thread):
//  1. Awake       once, when the object is first active in the hierarchy after the
//                 component was added (for a scene being loaded: after the whole scene
//                 was built, in execution order, then tree order).
//  2. OnEnable    right after Awake, and whenever the component or its object becomes
//                 enabled/active again. OnDisable is its mirror.
//  3. Start       once, before the component's first FixedUpdate or Update, after every
//                 Awake of the same load; pending Starts run in execution order.
//  4. FixedUpdate once per physics step (time.deltaTime is the fixed step then); then the
//                 physics world steps, then OnTriggerEnter / OnTriggerStay /
//                 OnCollisionEnter are delivered for that step.
//  5. Update      once per frame, after the frame's physics steps.
//  6. Timed sequences resume after Update; EndOfFrame waits at the end of the frame.
//  7. OnApplicationPause / OnApplicationQuit when the app is paused or quits; a quit
//                 while in front is preceded by OnApplicationPause(true).
//  8. OnDestroy   at the end of the frame in which Destroy was asked for, or when the
//                 scene is unloaded; sequences of the component end with it.
// Only components that are enabled on active objects receive 3-6. A walk over the
// components sees the set that existed when the walk began: objects created during it
// are awoken at once but updated from the next walk; destruction is always deferred.
// Lower ExecutionOrder() runs first in every walk (default 0).
// The engine visits a component only for the hooks its type overrides (Hooks(), made
// by ComponentOf<T> and ColliderOf<T> from T itself, so T must be the final type); a
// hook left as the base's empty one is never called, which changes nothing but the cost.
// A DisplayOnly() component's Update only changes what is drawn: while the engine draws
// nothing (Engine::SetDisplayed(false), a headless run) its Update is skipped.
// A PhysicsLinkOnly() component's FixedUpdate runs only while it may have to link.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "platform/Ref.h"
#include "platform/Sequence.h"

namespace brim {

class Object;
class Transform;
class Scene;
class Engine;
class Collider;

// What a collision tells each side: the other collider and its object.
struct Collision {
  Collider* collider = nullptr;
  Object* gameObject = nullptr;
};

// Mapping from template parts to their copies, for components that keep references
// into their own object's subtree.
struct CloneMap {
  std::unordered_map<const Object*, Object*> objects;
  std::unordered_map<const Component*, Component*> components;
  Object* Map(const Object* o) const;
  Component* Map(const Component* c) const;
  // The same reference, moved to the copy when it points into the copied tree.
  template <class T>
  Ref<T> Map(const Ref<T>& ref) const {
    if constexpr (std::is_same_v<T, Object>)
      return Ref<T>(Map(static_cast<const Object*>(ref.Get())));
    else
      return Ref<T>(static_cast<T*>(Map(static_cast<const Component*>(ref.Get()))));
  }
};

// The hooks the engine's walks and event delivery look for, as bits.
enum HookBits : uint32_t {
  kHookFixedUpdate = 1u << 0,
  kHookUpdate = 1u << 1,
  kHookTriggerEnter = 1u << 2,
  kHookTriggerStay = 1u << 3,
  kHookCollisionEnter = 1u << 4,
  kAllHooks = (1u << 5) - 1,
};

class Component : public Lifetime {
 public:
  Component() = default;
  Component(const Component& other) : Lifetime(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override;

  bool attached() const { return object_ != nullptr; }
  Object& object() const { return *object_; }
  Object& gameObject() const { return *object_; }
  Transform& transform() const;
  Scene& scene() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // Destroy was asked for; it is removed at the end of the frame.
  bool destroyRequested() const { return destroyRequested_; }

  virtual int ExecutionOrder() const { return 0; }
  virtual const char* TypeName() const = 0;
  // The hooks of HookBits this type overrides; all of them unless a template says less.
  virtual uint32_t Hooks() const { return kAllHooks; }
  // Hooks(), kept once the component is attached (event delivery asks it at every event).
  uint32_t hooks() const { return hooks_; }
  virtual bool DisplayOnly() const { return false; }
  // True for a component whose FixedUpdate only links it to the installed physics
  // world (colliders, rigidbodies): the per-step walk calls it in the steps after the
  // installed world changed or after one of them asked (Engine::RequestPhysicsLink).
  virtual bool PhysicsLinkOnly() const { return false; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnDestroy() {}

  SequenceHandle StartSequence(Sequence sequence);
  void StopSequence(SequenceHandle handle);
  void StopAllSequences();

  virtual std::unique_ptr<Component> Clone() const = 0;
  // Called on a copy after its whole object tree was copied: every reference into the
  // copied tree must be mapped to the copy. CloneReferencesTest checks each component
  // of the game's scenes for a reference left pointing into the original.
  virtual void RemapReferences(const CloneMap& /*map*/) {}
  // The size of the component's final type (for that check).
  virtual size_t SizeOfType() const = 0;

 private:
  friend class Object;
  friend class Scene;
  friend class Engine;

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable delivered and OnDisable not since
  bool destroyRequested_ = false;
  uint32_t hooks_ = 0;
};

// The hooks of HookBits that T overrides (a hook it inherits from Component is not one).
template <class T>
constexpr uint32_t HooksOf() {
  uint32_t hooks = 0;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
    hooks |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>)
    hooks |= kHookTriggerEnter;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>)
    hooks |= kHookTriggerStay;
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter),
                                void (Component::*)(const Collision&)>)
    hooks |= kHookCollisionEnter;
  return hooks;
}

// Base of concrete components: gives them Clone(), their hooks and a type name.
template <class T>
class ComponentOf : public Component {
 public:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }
  uint32_t Hooks() const override { return HooksOf<T>(); }
  size_t SizeOfType() const override { return sizeof(T); }
};

#define BRIM_COMPONENT(Type) \
  const char* TypeName() const override { return #Type; }

}  // namespace brim
