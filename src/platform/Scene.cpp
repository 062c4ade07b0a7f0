/*
 * Builds, copies, searches and hands over the object trees of a scene. Live roots and templates
 * sit in separate lists, and the name and tag searches walk only the roots. Instantiate copies a
 * tree with CopyTree, redirects its references through the CloneMap, links it to its owner,
 * reports it to the engine and only then wakes it. ReleaseRoot and AdoptRoot pass ownership of a
 * whole root tree from one scene to another.
 */
#include "platform/Scene.h"

#include <algorithm>
#include <functional>

#include "platform/Engine.h"

namespace brim {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
  // Members would be destroyed in reverse order, templates first. Clearing by hand keeps the
  // templates alive while the live objects go.
  roots_.clear();
  templates_.clear();
}

Object& Scene::CreateObject(const std::string& name, Object* parent) {
  auto obj = std::make_unique<Object>(*this, name);
  Object& ref = *obj;
  if (parent) {
    ref.parent_ = parent;
    // A child follows its parent, not the scene it was called on, and a child of a template
    // becomes part of that template.
    ref.scene_ = parent->scene_;
    ref.isTemplate_ = parent->isTemplate_;
    parent->children_.push_back(std::move(obj));
  } else {
    roots_.push_back(std::move(obj));
  }
  engine_.MarkStructureChanged();
  return ref;
}

Object& Scene::CreateTemplate(const std::string& name) {
  templates_.push_back(std::make_unique<Object>(*this, name));
  templates_.back()->isTemplate_ = true;
  return *templates_.back();
}

// Copies depth-first and records each original and its copy in map. The copy knows its parent
// here, but linking the top object into an owner's list is left to the caller. The template flag
// is not copied, so a copy of a template starts as an ordinary object.
std::unique_ptr<Object> Scene::CopyTree(const Object& original, Object* parent, CloneMap& map) {
  auto copy = std::make_unique<Object>(*this, original.name);
  copy->tag = original.tag;
  copy->activeSelf_ = original.activeSelf_;
  copy->parent_ = parent;
  // The fields are written directly, without the setters, so atRest_ has to be copied along with
  // the values it describes.
  copy->transform_.localPosition_ = original.transform_.localPosition_;
  copy->transform_.localRotation_ = original.transform_.localRotation_;
  copy->transform_.localScale_ = original.transform_.localScale_;
  copy->transform_.atRest_ = original.transform_.atRest_;
  map.objects[&original] = copy.get();
  for (const auto& c : original.components_) {
    if (c->destroyRequested_) continue;
    std::unique_ptr<Component> cc = c->Clone();
    cc->object_ = copy.get();
    // The clone may come from a component that has already woken or started; cleared flags let it
    // go through its own lifecycle.
    cc->awoken_ = cc->started_ = cc->enableCalled_ = cc->destroyRequested_ = false;
    map.components[c.get()] = cc.get();
    // The object's mask must include the bits of each component, or event delivery would pass the
    // object by.
    cc->hooks_ = cc->Hooks();
    copy->hooks_ |= cc->hooks_;
    copy->components_.push_back(std::move(cc));
  }
  for (const auto& ch : original.children_) {
    if (ch->destroyRequested_) continue;
    copy->children_.push_back(CopyTree(*ch, copy.get(), map));
  }
  return copy;
}

Object& Scene::Instantiate(const Object& original, Object* parent) {
  CloneMap map;
  std::unique_ptr<Object> copy = CopyTree(original, parent, map);
  // Remapping waits until the whole tree is copied: a component on the root may refer to one on a
  // child, which has no copy yet when the root's components are cloned.
  for (auto& [from, to] : map.components) to->RemapReferences(map);
  Object& ref = *copy;
  if (parent) {
    parent->children_.push_back(std::move(copy));
  } else {
    roots_.push_back(std::move(copy));
  }
  engine_.Placed(ref);
  // In a scene that is not loaded yet the copy stays asleep here.
  if (loaded_ && ref.activeInHierarchy()) {
    std::vector<Component*> woken;
    ref.Awaken(woken);
    engine_.Awaken(woken);
  }
  return ref;
}

Object& Scene::Instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent) {
  // Place the copy before it wakes, so Awake sees its final pose.
  CloneMap map;
  std::unique_ptr<Object> copy = CopyTree(original, parent, map);
  for (auto& [from, to] : map.components) to->RemapReferences(map);
  Object& ref = *copy;
  if (parent) {
    parent->children_.push_back(std::move(copy));
  } else {
    roots_.push_back(std::move(copy));
  }
  // World values, not offsets from the parent; they replace the copied position and rotation,
  // while the copied local scale stays.
  ref.transform().SetPosition(position);
  ref.transform().SetRotation(rotation);
  engine_.Placed(ref);
  if (loaded_ && ref.activeInHierarchy()) {
    std::vector<Component*> woken;
    ref.Awaken(woken);
    engine_.Awaken(woken);
  }
  return ref;
}

namespace {
Object* FindIn(const std::vector<std::unique_ptr<Object>>& list, const std::string& name,
               bool includeInactive) {
  for (const auto& o : list) {
    // An inactive object hides its whole subtree from the search, so its children are not visited
    // either.
    if (!includeInactive && !o->activeInHierarchy()) continue;
    if (o->name == name) return o.get();
    if (Object* f = FindIn(o->children(), name, includeInactive)) return f;
  }
  return nullptr;
}

void CollectTag(const std::vector<std::unique_ptr<Object>>& list, const std::string& tag,
                std::vector<Object*>& out) {
  for (const auto& o : list) {
    if (!o->activeInHierarchy()) continue;
    if (o->tag == tag) out.push_back(o.get());
    CollectTag(o->children(), tag, out);
  }
}
}  // namespace

Object* Scene::Find(const std::string& name) const { return FindIn(roots_, name, false); }

Object* Scene::FindIncludingInactive(const std::string& name) const {
  return FindIn(roots_, name, true);
}

// Compares top-level templates only, not the objects below them.
Object* Scene::FindTemplate(const std::string& name) const {
  for (const auto& t : templates_)
    if (t->name == name) return t.get();
  return nullptr;
}

std::vector<Object*> Scene::FindAllWithTag(const std::string& tag) const {
  std::vector<Object*> out;
  CollectTag(roots_, tag, out);
  return out;
}

void Scene::AdoptRoot(std::unique_ptr<Object> root) {
  // Must be read before parent_ is cleared. Losing a parent can change lossyScale, whereas an
  // object that was already a root keeps its own.
  if (root->parent_) ++Transform::scaleEpoch_;
  root->parent_ = nullptr;
  root->scene_ = this;
  Object::ActivityChanged();
  // Every descendant stores its own scene pointer, so the whole tree has to be updated, not just
  // the root.
  std::function<void(Object&)> rehome = [&](Object& o) {
    o.scene_ = this;
    for (auto& c : o.children_) rehome(*c);
  };
  rehome(*root);
  roots_.push_back(std::move(root));
}

std::unique_ptr<Object> Scene::ReleaseRoot(Object& root) {
  auto it =
      std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
  if (it == roots_.end()) return nullptr;
  // Ownership is taken out before the erase, which would otherwise destroy the object. Its scene_
  // still names this scene until another adopts it.
  std::unique_ptr<Object> owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

}  // namespace brim
