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
#pragma once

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

  virtual int ExecutionOrder() const { return 0; }
  virtual const char* TypeName() const = 0;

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
  // Called on a copy after its whole object tree was copied.
  virtual void RemapReferences(const CloneMap& /*map*/) {}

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
};

// Base of concrete components: gives them Clone() and a type name.
template <class T>
class ComponentOf : public Component {
 public:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }
};

#define BRIM_COMPONENT(Type) \
  const char* TypeName() const override { return #Type; }

}  // namespace brim
