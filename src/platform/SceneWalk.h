// Visits the objects a frame shows: active, not templates, depth-first in tree order
// (an object before its children, children in order). The drawing order of the
// renderer and the hit order of touches are both this order.
#pragma once

#include "platform/Object.h"
#include "platform/Scene.h"

namespace brim {

template <class Visit>
void WalkActiveObject(Object& object, Visit& visit) {
  if (!object.activeInHierarchy()) return;
  visit(object);
  for (const auto& child : object.children()) WalkActiveObject(*child, visit);
}

template <class Visit>
void WalkActive(const Scene& scene, Visit&& visit) {
  for (const auto& root : scene.roots()) WalkActiveObject(*root, visit);
}

}  // namespace brim
