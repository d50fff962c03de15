#include "platform/physics/bvh_cache.h"

#include <algorithm>
#include <cmath>

namespace bq {

namespace {

// The box of every finite position: one pass over the vertices, where a BVH makes many
// over the triangles.
aabb bounds_of(const mesh& m) {
  aabb b;
  for (vec3 p : m.positions) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
    for (int k = 0; k < 3; ++k) {
      b.min[k] = std::min(b.min[k], p[k]);
      b.max[k] = std::max(b.max[k], p[k]);
    }
  }
  return b;
}

}  // namespace

bvh_cache::slot& bvh_cache::find(const std::shared_ptr<const mesh>& m) {
  auto& s = slots_[m.get()];
  // A freed mesh's address can come back for a new mesh: its old slot does not describe it.
  if (!s || s->source.expired()) {
    s = std::make_unique<slot>();
    s->source = m;
    s->bounds = bounds_of(*m);
  }
  return *s;
}

void bvh_cache::build(slot& s, const mesh& m) {
  s.tree = std::make_unique<const mesh_bvh>(m);
  ++builds_;
}

void bvh_cache::prune() {
  std::erase_if(slots_, [](const auto& kv) { return kv.second->source.expired(); });
}

std::size_t bvh_cache::built() const {
  return static_cast<std::size_t>(std::count_if(
      slots_.begin(), slots_.end(), [](const auto& kv) { return kv.second->tree != nullptr; }));
}

}  // namespace bq
