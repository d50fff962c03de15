// Rotations as unit quaternions, in the left-handed y-up convention: Euler
// angles are degrees, yaw about y, pitch about x, roll about z, applied roll
// first, then pitch, then yaw.
#pragma once

#include "platform/core/vec.h"

namespace bq {

struct quat {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr quat identity() { return {0, 0, 0, 1}; }
  // From Euler angles in degrees (x pitch, y yaw, z roll).
  static quat euler(vec3 degrees);
  static quat euler(float x, float y, float z) { return euler(vec3{x, y, z}); }
  static quat angle_axis(float degrees, vec3 axis);
  // Rotation whose forward (+z) points along forward and whose up is as close to up as it can be.
  static quat look_rotation(vec3 forward, vec3 up = {0, 1, 0});

  // Euler angles in degrees, each in [0, 360).
  vec3 euler_angles() const;
  quat inverse() const { return {-x, -y, -z, w}; }
  quat normalized() const;

  constexpr quat operator*(quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  vec3 operator*(vec3 v) const;
  constexpr bool operator==(const quat&) const = default;
};

constexpr float dot(quat a, quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
// Angle in degrees between two rotations.
float angle(quat a, quat b);
// Normalized linear interpolation along the shorter arc, t clamped to [0, 1].
quat nlerp(quat a, quat b, float t);
// Spherical interpolation along the shorter arc, t clamped to [0, 1].
quat slerp(quat a, quat b, float t);
// Turns from toward to by at most max_degrees.
quat rotate_towards(quat from, quat to, float max_degrees);

}  // namespace bq
