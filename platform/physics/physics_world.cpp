#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/mesh_collider.h"
#include "platform/scene/scene.h"

namespace bq {

struct physics_world::impl {
  scene* s;
};

physics_world::physics_world(scene& s) : impl_(std::make_unique<impl>(impl{&s})) {}
physics_world::~physics_world() = default;

// Moller-Trumbore; returns t along the ray or a negative value.
static float hit_triangle(vec3 o, vec3 d, vec3 a, vec3 b, vec3 c) {
  vec3 e1 = b - a, e2 = c - a, p = cross(d, e2);
  float det = dot(e1, p);
  if (std::fabs(det) < 1e-12f) return -1;
  float inv = 1 / det;
  vec3 s = o - a;
  float u = dot(s, p) * inv;
  if (u < 0 || u > 1) return -1;
  vec3 q = cross(s, e1);
  float v = dot(d, q) * inv;
  if (v < 0 || u + v > 1) return -1;
  return dot(e2, q) * inv;
}

std::vector<raycast_hit> physics_world::raycast_all(const ray& r, float max_distance) const {
  std::vector<raycast_hit> hits;
  for (auto* col : impl_->s->components_of<mesh_collider>()) {
    if (!col->is_active_and_enabled()) continue;
    auto m = col->collision_mesh();
    if (!m) continue;
    auto& t = col->transform();
    mat4 w2l = t.world_to_local();
    vec3 o = w2l.transform_point(r.origin), d = w2l.transform_vector(r.direction);
    float best = -1;
    uint32_t tri = 0;
    for (std::size_t i = 0; i + 2 < m->indices.size(); i += 3) {
      vec3 a = m->positions[m->indices[i]], b = m->positions[m->indices[i + 1]],
           c = m->positions[m->indices[i + 2]];
      float th = hit_triangle(o, d, a, b, c);
      if (th >= 0 && (best < 0 || th < best)) best = th, tri = static_cast<uint32_t>(i / 3);
    }
    if (best < 0) continue;
    vec3 wp = t.transform_point(o + d * best);
    float dist = distance(wp, r.origin);
    if (dist > max_distance) continue;
    vec3 a = m->positions[m->indices[tri * 3]], b = m->positions[m->indices[tri * 3 + 1]],
         c = m->positions[m->indices[tri * 3 + 2]];
    vec3 n = t.transform_direction(cross(b - a, c - a)).normalized();
    if (dot(n, r.direction) > 0) n = -n;
    hits.push_back({&col->object(), col, dist, wp, n, tri});
  }
  std::sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
  return hits;
}

std::optional<raycast_hit> physics_world::raycast(const ray& r, float max_distance) const {
  auto all = raycast_all(r, max_distance);
  if (all.empty()) return std::nullopt;
  return all.front();
}

std::optional<raycast_hit> physics_world::linecast(vec3 from, vec3 to) const {
  vec3 d = to - from;
  float len = d.length();
  if (len <= 0) return std::nullopt;
  return raycast({from, d / len}, len);
}

}  // namespace bq
