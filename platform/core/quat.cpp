/*
 * Builds rotations from angles, axes and directions, reads Euler angles back, and blends between
 * rotations. The formulas expect unit quaternions, so several results are normalized before they
 * are returned. A quaternion and its negation are the same rotation, which angle, nlerp and
 * slerp_unclamped each allow for. rotate_towards measures with angle and turns that into a
 * fraction for slerp_unclamped.
 */
#include "platform/core/quat.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"

namespace bq {

quat quat::euler(vec3 d) {
  float hx = d.x * deg2rad * 0.5f, hy = d.y * deg2rad * 0.5f, hz = d.z * deg2rad * 0.5f;
  quat qx{std::sin(hx), 0, 0, std::cos(hx)};
  quat qy{0, std::sin(hy), 0, std::cos(hy)};
  quat qz{0, 0, std::sin(hz), std::cos(hz)};
  return qy * qx * qz;
}

quat quat::angle_axis(float degrees, vec3 axis) {
  vec3 n = axis.normalized();
  float h = degrees * deg2rad * 0.5f, s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

static float wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360 in float, which would fall outside the
  // range.
  return r >= 360.0f ? 0.0f : r;
}

vec3 quat::euler_angles() const {
  // Elements of R = Ry * Rx * Rz that the angles come from, in double so that
  // angles near straight up or down keep their precision.
  double X = x, Y = y, Z = z, W = w;
  double m02 = 2 * (X * Z + Y * W), m12 = 2 * (Y * Z - X * W), m22 = 1 - 2 * (X * X + Y * Y);
  double m10 = 2 * (X * Y + Z * W), m11 = 1 - 2 * (X * X + Z * Z);
  double m00 = 1 - 2 * (Y * Y + Z * Z), m20 = 2 * (X * Z - Y * W);
  // This is the cosine of the pitch, never negative, so ex stays within -90 to 90 degrees; a pitch
  // of -30 comes out as 330.
  double cx = std::hypot(m10, m11);
  double ex = std::atan2(-m12, cx), ey, ez;
  if (cx > 1e-6) {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Looking straight up or down: yaw and roll share one axis, keep it all in yaw.
    ey = std::atan2(-m20, m00);
    ez = 0;
  }
  constexpr double r2d = 180.0 / 3.14159265358979323846;
  return {wrap360(static_cast<float>(ex * r2d)), wrap360(static_cast<float>(ey * r2d)),
          wrap360(static_cast<float>(ez * r2d))};
}

quat quat::normalized() const {
  float l = std::sqrt(dot(*this, *this));
  // A quaternion of almost no length has no direction to keep, so it becomes the identity.
  if (l < 1e-12f) return identity();
  return {x / l, y / l, z / l, w / l};
}

vec3 quat::operator*(vec3 v) const {
  vec3 u{x, y, z};
  vec3 t = cross(u, v) * 2.0f;
  return v + t * w + cross(u, t);
}

quat quat::look_rotation(vec3 forward, vec3 up) {
  vec3 f = forward.normalized();
  if (f.sqr_length() == 0) return identity();
  vec3 r = cross(up, f);
  // When up is parallel to forward the cross product vanishes, so another axis stands in: y, or x
  // if forward is itself nearly vertical.
  if (r.sqr_length() < 1e-12f) r = cross(std::fabs(f.y) < 0.9f ? vec3{0, 1, 0} : vec3{1, 0, 0}, f);
  r = r.normalized();
  vec3 u = cross(f, r);
  // Columns r, u, f form the rotation matrix.
  float m00 = r.x, m11 = u.y, m22 = f.z, trace = m00 + m11 + m22;
  quat q;
  // The branches avoid dividing by a component near zero; s is four times the one chosen. Facing
  // (0, 0, -1) gives trace -1 and m11 = 1, so s = 4 and q = (0, 1, 0, 0).
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
  }
  return q.normalized();
}

float angle(quat a, quat b) {
  // The cap keeps rounding from pushing acos outside its domain.
  float d = std::min(std::fabs(dot(a, b)), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * rad2deg;
}

quat nlerp(quat a, quat b, float t) {
  t = clamp01(t);
  // Flipping b when the dot product is negative takes the shorter arc.
  float s = dot(a, b) < 0 ? -1.0f : 1.0f;
  quat r{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
         a.w + (s * b.w - a.w) * t};
  return r.normalized();
}

static quat slerp_unclamped(quat a, quat b, float t) {
  float d = dot(a, b);
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations sn approaches zero and the weights below would lose precision, so
  // nlerp takes over.
  if (d > 0.9995f) return nlerp(a, b, t);
  float th = std::acos(d), sn = std::sin(th);
  float wa = std::sin((1 - t) * th) / sn, wb = std::sin(t * th) / sn;
  return quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
      .normalized();
}

quat slerp(quat a, quat b, float t) { return slerp_unclamped(a, b, clamp01(t)); }

quat rotate_towards(quat from, quat to, float max_degrees) {
  float a = angle(from, to);
  // angle returns 0 for differences below roughly 0.16 degrees, so these snap to the target, and
  // the division below is never by zero.
  if (a == 0) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3; the cap at 1 prevents overshoot.
  return slerp_unclamped(from, to, std::min(1.0f, max_degrees / a));
}

}  // namespace bq
