/*
 * Gives components access to their object's scene and engine, switches them on and off, and remaps
 * references after a copy. SetEnabled works with Engine::Awaken through enableCalled_, which pairs
 * each OnDisable with an earlier OnEnable.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Scene.h"

namespace brim {

Object* CloneMap::Map(const Object* o) const {
  // A reference to something outside the copied tree is not found here and comes back unchanged.
  auto it = objects.find(o);
  return it == objects.end() ? const_cast<Object*>(o) : it->second;
}

Component* CloneMap::Map(const Component* c) const {
  auto it = components.find(c);
  return it == components.end() ? const_cast<Component*>(c) : it->second;
}

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }
Engine& Component::engine() const { return object_->engine(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyRequested_ && object_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!object_) return;
  Engine& eng = engine();
  // The walks leave out disabled components, so enabling needs a rebuild. Disabling needs none,
  // because CallOnWalk checks the state again before each call.
  if (enabled) eng.MarkStructureChanged();
  if (!object_->scene().loaded() || object_->IsTemplate() || !object_->activeInHierarchy()) return;
  if (enabled) {
    eng.Awaken({this});
  } else if (enableCalled_) {
    // Cleared before the hook, so a nested disable or Destroy inside OnDisable does not deliver it
    // twice.
    enableCalled_ = false;
    OnDisable();
  }
}

SequenceHandle Component::StartSequence(Sequence sequence) {
  if (!object_ || !object_->activeInHierarchy() || object_->IsTemplate()) {
    Log::Warning(std::string("a sequence of ") + TypeName() + " on inactive object \"" +
                 (object_ ? object_->name : std::string("?")) + "\" was not started");
    return {};
  }
  return engine().sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) {
  if (object_) engine().sequences().Stop(handle);
}

void Component::StopAllSequences() {
  if (object_) engine().sequences().StopAll(this);
}

}  // namespace brim
