/*
 * Evaluates solids given as an ordered list of primitives. A query point runs through the list,
 * each primitive measuring its own distance and that value being blended into the running result,
 * so reordering the list can change the solid. The normal is derived from that same combined
 * distance.
 */
#include "tools/body/sdf_shape.h"

#include <algorithm>
#include <cmath>

namespace bq::body {
namespace {

// h falls from 1 where a equals b to 0 where they differ by k or more, so only near ties are
// rounded. With a = b = 0 and k = 0.02 the result is -0.005.
float smooth_min(float a, float b, float k) {
  if (k <= 0) return std::min(a, b);
  float h = std::max(k - std::fabs(a - b), 0.0f) / k;
  return std::min(a, b) - h * h * k * 0.25f;
}

vec3 abs3(vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

float sdf_primitive::distance(vec3 p) const {
  switch (kind) {
    case sdf_kind::sphere:
      return (p - center).length() - radius;
    case sdf_kind::ellipsoid: {
      vec3 q = rotation.inverse() * (p - center);
      vec3 s{q.x / radii.x, q.y / radii.y, q.z / radii.z};
      vec3 s2{s.x / radii.x, s.y / radii.y, s.z / radii.z};
      float k0 = s.length();
      float k1 = s2.length();
      // The bound is undefined at the centre, which is deep inside anyway.
      if (k1 < 1e-9f) return -std::min({radii.x, radii.y, radii.z});
      // k0 is 1 on the surface, and dividing by k1 turns the excess back into a length: unrotated
      // radii (1, 1, 2) and a point 4 up the z axis give 2 * 1 / 1 = 2.
      return k0 * (k0 - 1.0f) / k1;
    }
    case sdf_kind::capsule: {
      vec3 axis = to - from;
      float len2 = axis.sqr_length();
      float t = len2 > 0 ? std::clamp(dot(p - from, axis) / len2, 0.0f, 1.0f) : 0.0f;
      return (p - (from + axis * t)).length() - (radius + (radius_to - radius) * t);
    }
    case sdf_kind::box: {
      // The rounding lies within the half extents: the core box shrinks by radius, and subtracting
      // radius at the end grows it back.
      vec3 q = abs3(rotation.inverse() * (p - center)) - (radii - vec3{radius, radius, radius});
      vec3 outside = max(q, vec3{});
      return outside.length() + std::min(std::max({q.x, q.y, q.z}), 0.0f) - radius;
    }
  }
  return 0;
}

void sdf_primitive::bounds(vec3& lo, vec3& hi) const {
  if (kind == sdf_kind::capsule) {
    float r = std::max(radius, radius_to);
    lo = min(from, to) - vec3{r, r, r};
    hi = max(from, to) + vec3{r, r, r};
    return;
  }
  if (kind == sdf_kind::sphere) {
    lo = center - vec3{radius, radius, radius};
    hi = center + vec3{radius, radius, radius};
    return;
  }
  lo = hi = center;
  for (int corner = 0; corner < 8; ++corner) {
    vec3 c{corner & 1 ? radii.x : -radii.x, corner & 2 ? radii.y : -radii.y,
           corner & 4 ? radii.z : -radii.z};
    vec3 w = center + rotation * c;
    lo = min(lo, w);
    hi = max(hi, w);
  }
}

float sdf_shape::distance(vec3 p) const {
  // Far enough away that the first added primitive comes through unblended; a subtraction placed
  // first has nothing to carve.
  float d = 1e30f;
  for (const auto& prim : primitives) {
    float k = prim.blend >= 0 ? prim.blend : blend;
    float di = prim.distance(p);
    // Subtraction is a smooth max(d, -di), written as a negated minimum.
    d = prim.op == sdf_op::add ? smooth_min(d, di, k) : -smooth_min(-d, di, k);
  }
  return d;
}

vec3 sdf_shape::normal(vec3 p, float h) const {
  vec3 g{distance(p + vec3{h, 0, 0}) - distance(p - vec3{h, 0, 0}),
         distance(p + vec3{0, h, 0}) - distance(p - vec3{0, h, 0}),
         distance(p + vec3{0, 0, h}) - distance(p - vec3{0, 0, h})};
  return g.normalized();
}

bool sdf_shape::bounds(vec3& lo, vec3& hi) const {
  bool any = false;
  for (const auto& prim : primitives) {
    if (prim.op != sdf_op::add) continue;
    vec3 a, b;
    prim.bounds(a, b);
    lo = any ? min(lo, a) : a;
    hi = any ? max(hi, b) : b;
    any = true;
  }
  lo -= vec3{blend, blend, blend};
  hi += vec3{blend, blend, blend};
  return any;
}

}  // namespace bq::body
