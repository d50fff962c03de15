#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/physics/bvh_cache.h"
#include "platform/physics/collider_tree.h"
#include "platform/physics/flat_tree.h"
#include "platform/physics/mesh_bvh.h"
#include "platform/scene/scene.h"

namespace bq {

namespace {

struct collider_hit {
  uint32_t entry;
  mesh_bvh::hit local;
  bool world = false;  // found in the flat tree: distance and normal are in world space already
};

// Nearer first; at the same distance the collider first in scene order.
bool nearer(const collider_hit& a, const collider_hit& b) {
  return a.local.distance != b.local.distance ? a.local.distance < b.local.distance
                                              : a.entry < b.entry;
}

}  // namespace

struct physics_world::impl {
  explicit impl(scene& s) : tree(s, cache), flat(s, tree) {}

  bvh_cache cache;
  collider_tree tree;
  flat_tree flat;

  // Brings both trees up to date; the ray's unit direction, or none for a zero one.
  std::optional<vec3> begin_cast(const ray& r) {
    tree.sync();
    flat.sync();
    vec3 d = r.direction.normalized();
    if (d == vec3{}) return std::nullopt;
    return d;
  }

  // The nearest hit on collider i within tmax, for the world ray o + d t.
  std::optional<mesh_bvh::hit> cast(uint32_t i, vec3 o, vec3 d, float tmax) {
    if (!tree[i].slot) return std::nullopt;
    const mesh_bvh& m = tree.tree_of(i);
    // Mapping the whole ray keeps distances along it in world units.
    const mat4& w = tree[i].world_to_local;
    return m.intersect(bvh_ray(w.transform_point(o), w.transform_vector(d)), tmax);
  }

  raycast_hit make_hit(const collider_hit& h, vec3 o, vec3 d) const {
    const auto& e = tree[h.entry];
    // Normals map by the transposed inverse, which stays right under non-uniform scale.
    const mat4& w = e.world_to_local;
    vec3 ln = h.local.normal;
    vec3 n = h.world ? ln.normalized()
                     : vec3{w.at(0, 0) * ln.x + w.at(1, 0) * ln.y + w.at(2, 0) * ln.z,
                            w.at(0, 1) * ln.x + w.at(1, 1) * ln.y + w.at(2, 1) * ln.z,
                            w.at(0, 2) * ln.x + w.at(1, 2) * ln.y + w.at(2, 2) * ln.z}
                           .normalized();
    if (dot(n, d) > 0) n = -n;
    float t = h.local.distance;
    return {&e.collider->object(), e.collider, t, o + d * t, n, h.local.triangle};
  }
};

physics_world::physics_world(scene& s) : impl_(std::make_unique<impl>(s)) {}
physics_world::~physics_world() = default;

std::optional<raycast_hit> physics_world::raycast(const ray& r, float max_distance) const {
  auto& w = *impl_;
  auto dir = w.begin_cast(r);
  if (!dir) return std::nullopt;
  vec3 d = *dir;
  const bvh_ray world_ray(r.origin, d);
  std::optional<collider_hit> best;
  float limit = max_distance;
  auto accept = [&f = w.flat](uint32_t owner) { return f.accepts(owner); };
  if (auto h = w.flat.tree().intersect(world_ray, limit, accept)) {
    best = collider_hit{w.flat.entry_of(h->owner), *h, true};
    limit = h->distance;
  }
  if (w.flat.outside())
    w.tree.traverse(world_ray, limit, [&](uint32_t i, float& tmax) {
      if (w.flat.covers(i)) return;
      auto h = w.cast(i, r.origin, d, tmax);
      if (!h) return;
      collider_hit c{i, *h};
      if (!best || nearer(c, *best)) {
        best = c;
        tmax = h->distance;
      }
    });
  if (!best) return std::nullopt;
  return w.make_hit(*best, r.origin, d);
}

std::vector<raycast_hit> physics_world::raycast_all(const ray& r, float max_distance) const {
  auto& w = *impl_;
  auto dir = w.begin_cast(r);
  if (!dir) return {};
  vec3 d = *dir;
  const bvh_ray world_ray(r.origin, d);
  std::vector<collider_hit> found;
  // The nearest flat-tree hit of each owner: its slot in found, by owner.
  std::vector<uint32_t> slot_of;
  auto accept = [&f = w.flat](uint32_t owner) { return f.accepts(owner); };
  w.flat.tree().for_each_hit(world_ray, max_distance, accept, [&](const mesh_bvh::hit& h) {
    if (slot_of.empty()) slot_of.assign(w.tree.size() + 1, ~0u);
    uint32_t entry = w.flat.entry_of(h.owner);
    uint32_t& slot = slot_of[entry];
    collider_hit c{entry, h, true};
    if (slot == ~0u) {
      slot = static_cast<uint32_t>(found.size());
      found.push_back(c);
    } else if (h.distance < found[slot].local.distance ||
               (h.distance == found[slot].local.distance &&
                h.triangle < found[slot].local.triangle)) {
      found[slot] = c;
    }
  });
  float limit = max_distance;
  if (w.flat.outside())
    w.tree.traverse(world_ray, limit, [&](uint32_t i, float& tmax) {
      if (w.flat.covers(i)) return;
      if (auto h = w.cast(i, r.origin, d, tmax)) found.push_back({i, *h});
    });
  std::sort(found.begin(), found.end(), nearer);
  std::vector<raycast_hit> hits;
  hits.reserve(found.size());
  for (const auto& h : found) hits.push_back(w.make_hit(h, r.origin, d));
  return hits;
}

std::optional<raycast_hit> physics_world::linecast(vec3 from, vec3 to) const {
  vec3 d = to - from;
  float len = d.length();
  if (len <= 0) return std::nullopt;
  return raycast({from, d / len}, len);
}

uint64_t physics_world::bvh_builds() const { return impl_->cache.builds(); }
uint64_t physics_world::flat_builds() const { return impl_->flat.builds(); }
std::size_t physics_world::cached_bvhs() const { return impl_->cache.built(); }

}  // namespace bq
