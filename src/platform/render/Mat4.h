// A 4 x 4 matrix in OpenGL's layout (column-major: m[column * 4 + row]) for the
// renderer's transforms. World space is the scenes' own: x right, y up, z away from
// the viewer; view space is OpenGL's (the camera looks down -z).
#pragma once

#include <cmath>

#include "platform/Math.h"

namespace brim {

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
};

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int column) { return m[column * 4 + row]; }
  float at(int row, int column) const { return m[column * 4 + row]; }

  Mat4 operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
      for (int row = 0; row < 4; ++row) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
        r.at(row, c) = s;
      }
    return r;
  }
  Vec4 operator*(Vec4 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
            at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
  }
  Vec3 TransformPoint(Vec3 p) const {
    const Vec4 r = *this * Vec4{p.x, p.y, p.z, 1};
    return {r.x, r.y, r.z};
  }
  Vec3 TransformDirection(Vec3 d) const {
    const Vec4 r = *this * Vec4{d.x, d.y, d.z, 0};
    return {r.x, r.y, r.z};
  }

  // Translation * rotation * scale, the world matrix of an object.
  static Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
    Mat4 r;
    const Vec3 axes[3] = {rotation.Rotate({1, 0, 0}) * scale.x,
                          rotation.Rotate({0, 1, 0}) * scale.y,
                          rotation.Rotate({0, 0, 1}) * scale.z};
    for (int c = 0; c < 3; ++c) {
      r.at(0, c) = axes[c].x;
      r.at(1, c) = axes[c].y;
      r.at(2, c) = axes[c].z;
    }
    r.at(0, 3) = position.x;
    r.at(1, 3) = position.y;
    r.at(2, 3) = position.z;
    return r;
  }

  // World to view for an eye at `eye` turned by `rotation` (it looks along its +z).
  static Mat4 LookFrom(Vec3 eye, Quat rotation) {
    const Vec3 right = rotation.Rotate({1, 0, 0});
    const Vec3 up = rotation.Rotate({0, 1, 0});
    const Vec3 forward = rotation.Rotate({0, 0, 1});
    Mat4 r;
    const Vec3 rows[3] = {right, up, -forward};
    for (int row = 0; row < 3; ++row) {
      r.at(row, 0) = rows[row].x;
      r.at(row, 1) = rows[row].y;
      r.at(row, 2) = rows[row].z;
      r.at(row, 3) = -Vec3::Dot(rows[row], eye);
    }
    return r;
  }

  // OpenGL's perspective projection; fovY in degrees.
  static Mat4 Perspective(float fovYDegrees, float aspect, float nearClip, float farClip) {
    Mat4 r;
    const float f = 1.0f / std::tan(fovYDegrees * 0.5f * Quat::kDegToRad);
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    r.at(2, 2) = (farClip + nearClip) / (nearClip - farClip);
    r.at(2, 3) = 2.0f * farClip * nearClip / (nearClip - farClip);
    r.at(3, 2) = -1.0f;
    r.at(3, 3) = 0.0f;
    return r;
  }

  // The upper 3 x 3 inverted and transposed: turns normals of a scaled object.
  Mat4 NormalMatrix() const {
    const float a = at(0, 0), b = at(0, 1), c = at(0, 2);
    const float d = at(1, 0), e = at(1, 1), f = at(1, 2);
    const float g = at(2, 0), h = at(2, 1), i = at(2, 2);
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    Mat4 r;
    if (std::fabs(det) < 1e-12f) return r;
    const float k = 1.0f / det;
    // Inverse transposed = cofactor matrix / det.
    r.at(0, 0) = (e * i - f * h) * k;
    r.at(0, 1) = -(d * i - f * g) * k;
    r.at(0, 2) = (d * h - e * g) * k;
    r.at(1, 0) = -(b * i - c * h) * k;
    r.at(1, 1) = (a * i - c * g) * k;
    r.at(1, 2) = -(a * h - b * g) * k;
    r.at(2, 0) = (b * f - c * e) * k;
    r.at(2, 1) = -(a * f - c * d) * k;
    r.at(2, 2) = (a * e - b * d) * k;
    return r;
  }
};

}  // namespace brim
