#include "platform/render/MeshData.h"

#include <algorithm>
#include <cmath>

namespace brim {

namespace {

constexpr float kPi = 3.14159265358979f;

void Add(MeshData& m, float px, float py, float pz, float nx, float ny, float nz) {
  m.vertices.push_back({px, py, pz, nx, ny, nz});
}

uint16_t Base(const MeshData& m) { return static_cast<uint16_t>(m.vertices.size()); }

void Triangle(MeshData& m, int a, int b, int c) {
  m.indices.push_back(static_cast<uint16_t>(a));
  m.indices.push_back(static_cast<uint16_t>(b));
  m.indices.push_back(static_cast<uint16_t>(c));
}

}  // namespace

MeshData MeshData::Sphere(int slices, int stacks) {
  slices = std::clamp(slices, 3, 128);
  stacks = std::clamp(stacks, 2, 128);
  MeshData m;
  // Rings from the top pole (stack 0) to the bottom pole; each ring repeats its first
  // vertex so the seam needs no special case.
  for (int s = 0; s <= stacks; ++s) {
    const float theta = kPi * static_cast<float>(s) / static_cast<float>(stacks);
    const float y = std::cos(theta);
    const float r = std::sin(theta);
    for (int i = 0; i <= slices; ++i) {
      const float phi = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(slices);
      const float x = r * std::cos(phi);
      const float z = -r * std::sin(phi);
      Add(m, 0.5f * x, 0.5f * y, 0.5f * z, x, y, z);
    }
  }
  const int row = slices + 1;
  for (int s = 0; s < stacks; ++s) {
    for (int i = 0; i < slices; ++i) {
      const int a = s * row + i;
      const int b = a + row;
      // Counter-clockwise seen from outside: down the ring, then along it.
      if (s != 0) Triangle(m, a, b, a + 1);
      if (s != stacks - 1) Triangle(m, a + 1, b, b + 1);
    }
  }
  return m;
}

MeshData MeshData::Box() {
  MeshData m;
  // Each face: its normal and two axes (u, v) with u x v = normal.
  struct Face {
    float n[3], u[3], v[3];
  };
  const Face faces[6] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  for (const Face& f : faces) {
    const uint16_t base = Base(m);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners) {
      float p[3];
      for (int k = 0; k < 3; ++k) p[k] = 0.5f * (f.n[k] + c[0] * f.u[k] + c[1] * f.v[k]);
      Add(m, p[0], p[1], p[2], f.n[0], f.n[1], f.n[2]);
    }
    Triangle(m, base, base + 1, base + 2);
    Triangle(m, base, base + 2, base + 3);
  }
  return m;
}

MeshData MeshData::Cylinder(int segments) {
  segments = std::clamp(segments, 3, 128);
  MeshData m;
  // The side: pairs of vertices (bottom, top) with outward normals.
  for (int i = 0; i <= segments; ++i) {
    const float phi = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float x = std::cos(phi);
    const float z = -std::sin(phi);
    Add(m, 0.5f * x, -0.5f, 0.5f * z, x, 0, z);
    Add(m, 0.5f * x, 0.5f, 0.5f * z, x, 0, z);
  }
  for (int i = 0; i < segments; ++i) {
    const int b0 = 2 * i, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
    Triangle(m, b0, b1, t1);
    Triangle(m, b0, t1, t0);
  }
  // The caps: a centre and a ring each.
  for (int cap = 0; cap < 2; ++cap) {
    const float y = cap == 0 ? 0.5f : -0.5f;
    const float ny = cap == 0 ? 1.0f : -1.0f;
    const int centre = Base(m);
    Add(m, 0, y, 0, 0, ny, 0);
    for (int i = 0; i <= segments; ++i) {
      const float phi = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
      Add(m, 0.5f * std::cos(phi), y, -0.5f * std::sin(phi), 0, ny, 0);
    }
    for (int i = 0; i < segments; ++i) {
      if (cap == 0)
        Triangle(m, centre, centre + 1 + i, centre + 2 + i);
      else
        Triangle(m, centre, centre + 2 + i, centre + 1 + i);
    }
  }
  return m;
}

MeshData MeshData::Quad() {
  MeshData m;
  Add(m, -0.5f, -0.5f, 0, 0, 0, -1);
  Add(m, 0.5f, -0.5f, 0, 0, 0, -1);
  Add(m, 0.5f, 0.5f, 0, 0, 0, -1);
  Add(m, -0.5f, 0.5f, 0, 0, 0, -1);
  // Facing -z: counter-clockwise seen from -z.
  Triangle(m, 0, 2, 1);
  Triangle(m, 0, 3, 2);
  return m;
}

}  // namespace brim
