// SphereCollider: a sphere in the object's local space. Under a non-uniform scale the
// radius follows the largest scale factor. Lifecycle and field rules are in Collider.h.
#pragma once

#include "platform/physics/Collider.h"

namespace brim {

class SphereCollider : public ColliderOf<SphereCollider> {
 public:
  BRIM_COMPONENT(SphereCollider)

  Setting<float> radius = 0.5f;  // = 0.5 // units in the object's local space; > 0
  Setting<Vec3> center{};        // = (0,0,0) // the sphere's centre in the object's local space

  ColliderShape shapeType() const override { return ColliderShape::Sphere; }
};

}  // namespace brim
