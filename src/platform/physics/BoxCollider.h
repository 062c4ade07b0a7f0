// BoxCollider: a box aligned with the object's local axes. Lifecycle and field rules are
// in Collider.h. Walls of a machine hold better as boxes than as a thin triangle mesh.
#pragma once

#include "platform/physics/Collider.h"

namespace brim {

class BoxCollider : public ColliderOf<BoxCollider> {
 public:
  BRIM_COMPONENT(BoxCollider)

  Setting<Vec3> size =
      Vec3{1, 1, 1};       // = (1,1,1) // full edge lengths in the object's local space; each > 0
  Setting<Vec3> center{};  // = (0,0,0) // the box's centre in the object's local space

  ColliderShape shapeType() const override { return ColliderShape::Box; }
};

}  // namespace brim
