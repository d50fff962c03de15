/*
 * Answers ray casts from two trees over the same colliders: the flat tree for those it covers, the
 * collider tree for those outside it. Each cast syncs both, makes the direction a unit vector so
 * that distances are world lengths, and then merges the hits. Both trees report world-space hits,
 * ranked by distance and then by collider tree entry, so the ranking does not depend on which tree
 * answered.
 */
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
  mesh_collider* collider;
  mesh_bvh::hit h;  // distance and normal in world space
};

// Nearer first; at the same distance the collider first in scene order.
bool nearer(const collider_hit& a, const collider_hit& b) {
  return a.h.distance != b.h.distance ? a.h.distance < b.h.distance : a.entry < b.entry;
}

}  // namespace

struct physics_world::impl {
  explicit impl(scene& s) : tree(s, cache), flat(s, tree) {}

  // The order of these three matters: each later one points to an earlier one. Destruction runs
  // backwards, so the flat tree stops its worker before the collider tree and the cache go.
  bvh_cache cache;
  collider_tree tree;
  flat_tree flat;

  // Brings both trees up to date; the ray's unit direction, or none for a zero one.
  std::optional<vec3> begin_cast(const ray& r) {
    // The collider tree goes first, since the flat tree compares its change count and matches
    // against its entries.
    tree.sync();
    flat.sync();
    vec3 d = r.direction.normalized();
    if (d == vec3{}) return std::nullopt;
    return d;
  }

  // The nearest hit on collider i within tmax, met in world space as the flat tree meets it.
  std::optional<mesh_bvh::hit> cast(uint32_t i, const bvh_ray& r, float tmax) {
    // An entry without a slot has no mesh, and tree_of() would dereference the null slot.
    if (!tree[i].slot) return std::nullopt;
    return tree.tree_of(i).intersect(tree.placement_of(i), r, tmax);
  }

  static raycast_hit make_hit(const collider_hit& c, vec3 o, vec3 d) {
    vec3 n = c.h.normal.normalized();
    // Either face can be hit, so the normal is turned against the ray: with direction (0, 0, 1), a
    // normal of (0, 0, 1) becomes (0, 0, -1).
    if (dot(n, d) > 0) n = -n;
    float t = c.h.distance;
    return {&c.collider->object(), c.collider, t, o + d * t, n, c.h.triangle};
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
  if (const mesh_bvh* flat = w.flat.tree())
    if (auto h = flat->intersect(world_ray, limit, accept)) {
      best = collider_hit{w.flat.entry_of(h->owner), w.flat.collider_of(h->owner), *h};
      // The collider tree then skips boxes beyond this hit. The limit is inclusive, so ties still
      // get through: a flat hit at 5 on entry 7 loses to an outside hit at 5 on entry 2.
      limit = h->distance;
    }
  if (w.flat.outside())
    w.tree.traverse(world_ray, limit, [&](uint32_t i, float& tmax) {
      // The flat tree has already answered for this collider.
      if (w.flat.covers(i)) return;
      auto h = w.cast(i, world_ray, tmax);
      if (!h) return;
      collider_hit c{i, w.tree[i].collider, *h};
      if (!best || nearer(c, *best)) {
        best = c;
        tmax = h->distance;
      }
    });
  if (!best) return std::nullopt;
  return impl::make_hit(*best, r.origin, d);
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
  if (const mesh_bvh* flat = w.flat.tree())
    flat->for_each_hit(world_ray, max_distance, accept, [&](const mesh_bvh::hit& h) {
      // Sized on the first hit, so a ray that misses the flat tree allocates nothing; ~0u marks an
      // entry without a hit so far.
      if (slot_of.empty()) slot_of.assign(w.tree.size() + 1, ~0u);
      uint32_t entry = w.flat.entry_of(h.owner);
      uint32_t& slot = slot_of[entry];
      collider_hit c{entry, w.flat.collider_of(h.owner), h};
      if (slot == ~0u) {
        slot = static_cast<uint32_t>(found.size());
        // Hits arrive in no particular order, so each collider keeps its nearest, and at equal
        // distance the lowest triangle index, the same choice a nearest-hit query makes.
        found.push_back(c);
      } else if (h.distance < found[slot].h.distance ||
                 (h.distance == found[slot].h.distance && h.triangle < found[slot].h.triangle)) {
        found[slot] = c;
      }
    });
  float limit = max_distance;
  if (w.flat.outside())
    w.tree.traverse(world_ray, limit, [&](uint32_t i, float& tmax) {
      if (w.flat.covers(i)) return;
      // Unlike in raycast(), tmax stays as it is, because colliders behind this one have to be
      // reported too.
      if (auto h = w.cast(i, world_ray, tmax)) found.push_back({i, w.tree[i].collider, *h});
    });
  std::sort(found.begin(), found.end(), nearer);
  std::vector<raycast_hit> hits;
  hits.reserve(found.size());
  for (const auto& h : found) hits.push_back(impl::make_hit(h, r.origin, d));
  return hits;
}

std::optional<raycast_hit> physics_world::linecast(vec3 from, vec3 to) const {
  vec3 d = to - from;
  float len = d.length();
  if (len <= 0) return std::nullopt;
  // With a unit direction the length serves as the limit: from (0, 0, 0) to (0, 0, 4) casts along
  // (0, 0, 1) up to 4, end point included.
  return raycast({from, d / len}, len);
}

void physics_world::set_flat_tree_build(flat_tree_build how) { impl_->flat.set_build(how); }
void physics_world::wait_for_flat_tree() const { impl_->flat.wait(); }

uint64_t physics_world::bvh_builds() const { return impl_->cache.builds(); }
// Counts builds when a cast takes them over, so one that has finished but is not yet adopted is
// not included.
uint64_t physics_world::flat_builds() const { return impl_->flat.builds(); }
std::size_t physics_world::cached_bvhs() const { return impl_->cache.built(); }

}  // namespace bq
