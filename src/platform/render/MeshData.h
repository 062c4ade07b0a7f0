// The shapes MeshRenderer draws, as triangle lists on the CPU: a unit sphere
// (diameter 1), a unit box, a unit cylinder (diameter 1, height 1 along y) and a unit
// quad in the x-y plane facing -z (towards a camera that looks along +z). A renderer
// scales them by MeshRenderer::size. Triangles wind counter-clockwise seen from
// outside in a right-handed frame; Y-up world space with z away from the viewer is
// left-handed, so seen through the camera their front faces wind clockwise.
#pragma once

#include <cstdint>
#include <vector>

namespace brim {

struct MeshVertex {
  float px, py, pz;  // position
  float nx, ny, nz;  // unit normal
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;  // three per triangle

  int triangles() const { return static_cast<int>(indices.size() / 3); }

  // `slices` around the y axis, `stacks` from pole to pole; at least 3 and 2.
  static MeshData Sphere(int slices = 16, int stacks = 10);
  static MeshData Box();
  static MeshData Cylinder(int segments = 20);
  static MeshData Quad();
};

}  // namespace brim
