// MeshCollider: a triangle mesh in the object's local space, for static scenery and for
// kinematic parts. A mesh does not move as a dynamic body: on a collider that belongs to
// a non-kinematic Rigidbody it is left out of the simulation with one log line.
// Lifecycle and field rules are in Collider.h.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"

namespace brim {

class MeshCollider : public ColliderOf<MeshCollider> {
 public:
  BRIM_COMPONENT(MeshCollider)

  // Every three indices name one triangle of `vertices`. Refused (false, a log line, the
  // previous mesh kept) when the index count is not a multiple of three, an index is out
  // of range or a vertex is not finite.
  bool SetMesh(std::vector<Vec3> vertices, std::vector<int> indices);

  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
  // Grows with every accepted SetMesh; the world rebuilds the shape when it changes.
  uint64_t meshRevision() const { return revision_; }

  ColliderShape shapeType() const override { return ColliderShape::Mesh; }

 private:
  std::vector<Vec3> vertices_;
  std::vector<int> indices_;
  uint64_t revision_ = 0;
};

}  // namespace brim
