/*
 * Builds a closed tube mesh by sampling a curve into rings, adding shrinking rings and a pole at
 * each end, and stitching neighbouring rings with triangles. The steps depend on their order:
 * frames are carried from sample to sample, radii are then narrowed at bends, and slopes and caps
 * are taken from the narrowed radii. Vertices are stored ring by ring with the two poles last, and
 * the triangle indices count on that layout.
 */
#include "tools/body/tube_sweep.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bq::body {
namespace {

// Points one step beyond either end are mirrored through it, which is why at least two points are
// needed.
vec3 control(const std::vector<vec3>& p, int i) {
  int last = int(p.size()) - 1;
  if (i < 0) return p[0] * 2.0f - p[1];
  if (i > last) return p[last] * 2.0f - p[last - 1];
  return p[i];
}

// The last point belongs to the last span: with 4 points, t = 3 gives span 2 and u = 1, so span +
// 1 stays a valid index.
void span_of(const std::vector<vec3>& points, float t, int& span, float& u) {
  int spans = int(points.size()) - 1;
  float c = std::clamp(t, 0.0f, float(spans));
  span = std::min(int(c), spans - 1);
  u = c - float(span);
}

float radius_at(const tube& t, float s) {
  if (t.radii.size() == 1) return t.radii[0];
  int span;
  float u;
  span_of(t.points, s, span, u);
  return t.radii[span] + (t.radii[span + 1] - t.radii[span]) * u;
}

// Any unit vector at right angles to v.
vec3 perpendicular(vec3 v) {
  // The helper axis must not run along v: x is taken only while v leans little towards it;
  // otherwise |v.y| is at most 0.8 for a unit v.
  vec3 a = std::fabs(v.x) < 0.6f ? vec3{1, 0, 0} : vec3{0, 1, 0};
  return cross(v, a).normalized();
}

struct ring {
  vec3 centre, tangent, normal;  // normal and binormal span the profile plane
  float radius;
  float slope;      // d radius / d length, tilts the normals of a tapering tube
  float cap_angle;  // 0 along the body; towards pi/2 at a cap's pole, signed by end
};

}  // namespace

vec3 curve_point(const std::vector<vec3>& p, float t) {
  int i;
  float u;
  span_of(p, t, i, u);
  vec3 p0 = control(p, i - 1), p1 = control(p, i), p2 = control(p, i + 1), p3 = control(p, i + 2);
  float u2 = u * u, u3 = u2 * u;
  return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
         0.5f;
}

vec3 curve_tangent(const std::vector<vec3>& p, float t) {
  int i;
  float u;
  span_of(p, t, i, u);
  vec3 p0 = control(p, i - 1), p1 = control(p, i), p2 = control(p, i + 1), p3 = control(p, i + 2);
  vec3 d = ((p2 - p0) + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * (2.0f * u) +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * (3.0f * u * u)) *
           0.5f;
  vec3 n = d.normalized();
  // Coinciding control points can make the derivative vanish; the chord of the span then gives the
  // direction.
  return n.sqr_length() > 0 ? n : (p2 - p1).normalized();
}

tri_mesh sweep_tube(const tube& t) {
  tri_mesh out;
  if (t.points.size() < 2 || t.radii.empty() || t.sides < 3) return out;
  const int spans = int(t.points.size()) - 1;
  const int samples = spans * std::max(1, t.samples_per_span);

  std::vector<ring> body;
  vec3 normal = perpendicular(curve_tangent(t.points, 0));
  for (int s = 0; s <= samples; ++s) {
    float param = float(s) / float(samples) * float(spans);
    vec3 tangent = curve_tangent(t.points, param);
    // Parallel transport: remove from the last normal its part along the new tangent.
    normal = (normal - tangent * dot(normal, tangent)).normalized();
    // Nothing is left when the old normal lay along the new tangent, so the frame starts afresh.
    if (normal.sqr_length() == 0) normal = perpendicular(tangent);
    body.push_back({curve_point(t.points, param), tangent, normal, radius_at(t, param), 0, 0});
  }
  // A ring wider than the curve's bend radius would fold through its
  // neighbours on the inside of the bend, so tight bends narrow the tube.
  for (size_t s = 0; s < body.size(); ++s) {
    size_t a = s == 0 ? 0 : s - 1, b = std::min(s + 1, body.size() - 1);
    float len = distance(body[a].centre, body[b].centre);
    float turn = std::acos(std::clamp(dot(body[a].tangent, body[b].tangent), -1.0f, 1.0f));
    // len / turn estimates the bend radius: 0.02 over 0.5 rad gives 0.04 and a limit of 0.032.
    // Near-straight stretches are skipped, keeping the divisor away from zero.
    if (turn > 1e-4f) body[s].radius = std::min(body[s].radius, 0.8f * len / turn);
  }
  // A separate pass, since each slope needs the final radii of both neighbours.
  for (size_t s = 0; s < body.size(); ++s) {
    size_t a = s == 0 ? 0 : s - 1, b = std::min(s + 1, body.size() - 1);
    float len = distance(body[a].centre, body[b].centre);
    body[s].slope = len > 0 ? (body[b].radius - body[a].radius) / len : 0;
  }

  // Rounded caps: rings closing in on a pole along the end tangents.
  const int cap_rings = std::max(2, t.sides / 4);
  std::vector<ring> rings;
  auto cap = [&](const ring& end, float sign, bool outward_order) {
    for (int c = 0; c < cap_rings; ++c) {
      // Steps run from 1 to cap_rings, so no cap ring repeats the body's end ring or shrinks to
      // the pole. With 16 sides the 4 angles are 18, 36, 54 and 72 degrees; the start cap takes
      // them in reverse, from pole to body.
      int step = outward_order ? c + 1 : cap_rings - c;
      float phi = float(step) / float(cap_rings + 1) * std::numbers::pi_v<float> * 0.5f;
      ring r = end;
      r.centre = end.centre + end.tangent * (sign * end.radius * std::sin(phi));
      r.radius = end.radius * std::cos(phi);
      r.slope = 0;
      r.cap_angle = sign * phi;
      rings.push_back(r);
    }
  };
  cap(body.front(), -1, false);
  rings.insert(rings.end(), body.begin(), body.end());
  cap(body.back(), 1, true);

  const float two_pi = 2.0f * std::numbers::pi_v<float>;
  for (const ring& r : rings) {
    vec3 binormal = cross(r.tangent, r.normal);
    for (int k = 0; k < t.sides; ++k) {
      float a = two_pi * float(k) / float(t.sides);
      vec3 radial = r.normal * std::cos(a) + binormal * std::sin(a);
      out.positions.push_back(r.centre + radial * r.radius);
      vec3 n = r.cap_angle != 0 ? radial * std::cos(r.cap_angle) + r.tangent * std::sin(r.cap_angle)
                                : radial - r.tangent * r.slope;
      out.normals.push_back(n.normalized());
    }
  }
  const auto side = uint32_t(t.sides);
  // The modulo joins the last side back to vertex 0 of the same ring.
  auto at = [&](size_t ring_index, int k) {
    return uint32_t(ring_index) * side + uint32_t(k % t.sides);
  };
  for (size_t r = 0; r + 1 < rings.size(); ++r)
    for (int k = 0; k < t.sides; ++k) {
      uint32_t a = at(r, k), b = at(r, k + 1), c = at(r + 1, k + 1), d = at(r + 1, k);
      out.indices.insert(out.indices.end(), {a, b, d, b, c, d});
    }
  auto pole = [&](const ring& end, float sign) {
    out.positions.push_back(end.centre + end.tangent * (sign * end.radius));
    out.normals.push_back(end.tangent * sign);
    return uint32_t(out.positions.size() - 1);
  };
  uint32_t start = pole(body.front(), -1);
  uint32_t finish = pole(body.back(), 1);
  size_t last = rings.size() - 1;
  for (int k = 0; k < t.sides; ++k) {
    // The start fan lists its ring vertices in reverse, so that it faces back along the tangent.
    out.indices.insert(out.indices.end(), {start, at(0, k + 1), at(0, k)});
    out.indices.insert(out.indices.end(), {at(last, k), at(last, k + 1), finish});
  }
  return out;
}

}  // namespace bq::body
