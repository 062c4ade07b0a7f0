/*
 * Recovers pitch, yaw and roll from a unit quaternion, treating straight up and straight down
 * apart.
 */
#include "platform/Math.h"

namespace brim {

namespace {
float Wrap360(float deg) {
  float d = std::fmod(deg, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f - 1e-4f) d = 0.0f;
  return d;
}
}  // namespace

Vec3 Quat::ToEuler() const {
  // Inverse of Y * X * Z: pitch (x) from the rotated forward/up components.
  constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
  const float sinX = 2.0f * (w * x - y * z);
  float ex, ey, ez;
  // Near a pitch of 90 or -90, yaw and roll turn about the same axis; roll is set to 0 and yaw
  // takes the whole turn.
  if (std::fabs(sinX) >= 0.99999f) {
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
    ez = 0.0f;
  } else {
    ex = std::asin(sinX) * kRadToDeg;
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
  }
  return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

}  // namespace brim
