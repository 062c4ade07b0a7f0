#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/Math.h"
#include "platform/render/MeshData.h"

namespace brim {
namespace {

Vec3 P(const MeshVertex& v) { return {v.px, v.py, v.pz}; }
Vec3 N(const MeshVertex& v) { return {v.nx, v.ny, v.nz}; }

struct Shape {
  std::string name;
  MeshData mesh;
  double volume;     // of the ideal solid
  double tolerance;  // faceting makes the mesh a little smaller
};

class MeshDataTest : public ::testing::TestWithParam<int> {
 protected:
  static Shape Get(int i) {
    constexpr double kPi = 3.14159265358979;
    switch (i) {
      case 0:
        return {"sphere", MeshData::Sphere(), kPi / 6.0, 0.08};
      case 1:
        return {"box", MeshData::Box(), 1.0, 1e-6};
      default:
        return {"cylinder", MeshData::Cylinder(), kPi / 4.0, 0.02};
    }
  }
};

// Every triangle faces outwards (its winding agrees with its normals), the normals are
// unit vectors and the solid is closed: its signed volume (divergence theorem) is the
// solid's own, which a flipped or missing face would break.
TEST_P(MeshDataTest, ClosedSolidWithOutwardTriangles) {
  const Shape s = Get(GetParam());
  SCOPED_TRACE(s.name);
  const MeshData& m = s.mesh;
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  for (const uint16_t i : m.indices) ASSERT_LT(i, m.vertices.size());
  for (const MeshVertex& v : m.vertices) EXPECT_NEAR(N(v).Length(), 1.0f, 1e-4f);
  double volume = 0.0;
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    const MeshVertex& a = m.vertices[m.indices[t]];
    const MeshVertex& b = m.vertices[m.indices[t + 1]];
    const MeshVertex& c = m.vertices[m.indices[t + 2]];
    const Vec3 face = Vec3::Cross(P(b) - P(a), P(c) - P(a));
    ASSERT_GT(face.Length(), 1e-7f) << "degenerate triangle " << t / 3;
    EXPECT_GT(Vec3::Dot(face, N(a) + N(b) + N(c)), 0.0f)
        << "triangle " << t / 3 << " winds inwards";
    volume += Vec3::Dot(P(a), Vec3::Cross(P(b), P(c))) / 6.0;
  }
  EXPECT_NEAR(volume, s.volume, s.volume * s.tolerance);
  for (const MeshVertex& v : m.vertices) {
    EXPECT_LE(std::fabs(v.px), 0.5f + 1e-5f);
    EXPECT_LE(std::fabs(v.py), 0.5f + 1e-5f);
    EXPECT_LE(std::fabs(v.pz), 0.5f + 1e-5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeshDataTest, ::testing::Values(0, 1, 2));

TEST(MeshDataShapesTest, SphereIsModestAndRoundQuadFacesTheCamera) {
  const MeshData sphere = MeshData::Sphere();
  // Dozens of balls are drawn every frame by software GL in CI.
  EXPECT_LE(sphere.triangles(), 320);
  for (const MeshVertex& v : sphere.vertices) EXPECT_NEAR(P(v).Length(), 0.5f, 1e-5f);
  // Out-of-range detail is clamped, not trusted.
  EXPECT_GT(MeshData::Sphere(0, 0).triangles(), 0);
  EXPECT_LE(MeshData::Sphere(100000, 100000).vertices.size(), 65535u);

  const MeshData quad = MeshData::Quad();
  ASSERT_EQ(quad.triangles(), 2);
  for (size_t t = 0; t < quad.indices.size(); t += 3) {
    const Vec3 a = P(quad.vertices[quad.indices[t]]);
    const Vec3 face = Vec3::Cross(P(quad.vertices[quad.indices[t + 1]]) - a,
                                  P(quad.vertices[quad.indices[t + 2]]) - a);
    EXPECT_LT(face.z, 0.0f);  // towards a camera that looks along +z
  }
}

}  // namespace
}  // namespace brim
