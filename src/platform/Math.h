// Small value types of the engine: vectors, quaternions, colours, rectangles.
// Rotations given as Euler angles are in degrees and applied Z, then X, then Y.
#pragma once

#include <cmath>

namespace brim {

struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vec3& operator-=(Vec3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;

  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  Vec3 Normalized() const {
    const float len = Length();
    return len > 1e-6f ? *this / len : Vec3{};
  }
  static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
};

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static Quat AxisAngle(Vec3 axis, float degrees) {
    const float half = degrees * 0.5f * kDegToRad;
    const Vec3 a = axis.Normalized() * std::sin(half);
    return {a.x, a.y, a.z, std::cos(half)};
  }
  // Z first, then X, then Y (the convention of the scene files).
  static Quat Euler(Vec3 degrees) {
    return AxisAngle({0, 1, 0}, degrees.y) * AxisAngle({1, 0, 0}, degrees.x) *
           AxisAngle({0, 0, 1}, degrees.z);
  }
  Quat operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vec3 Rotate(Vec3 v) const {
    const Vec3 u{x, y, z};
    const Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
  }
  Quat Inverse() const { return {-x, -y, -z, w}; }
  // Euler angles in degrees (Z, X, Y order), each in [0, 360).
  Vec3 ToEuler() const;

  static constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
};

// A widget's rectangle in the canvas: origin top-left, y down, in logical pixels.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr bool Contains(float px, float py) const {
    return px >= x && px < x + w && py >= y && py < y + h;
  }
  constexpr bool operator==(const Rect&) const = default;
};

inline constexpr float kCanvasWidth = 720.0f;  // logical pixels
inline constexpr float kCanvasHeight =
    1280.0f;  // logical pixels: the 9:16 canvas widgets are laid out on
// A screen taller than 9:16 gets a taller canvas (the same width), up to 9:21; widgets
// follow it by their anchors (RectTransform).
inline constexpr float kCanvasMaxHeight = 1680.0f;

}  // namespace brim
