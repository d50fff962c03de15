// Triangle BVHs by mesh, shared by every collider that uses the same mesh. The
// cache watches meshes without owning them: a slot whose mesh was freed is
// dropped by prune(). A slot knows its mesh's bounds at once and builds the
// BVH only when a ray first needs it.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/geometry/mesh.h"
#include "platform/physics/mesh_bvh.h"

namespace bq {

class bvh_cache {
 public:
  struct slot {
    std::weak_ptr<const mesh> source;
    aabb bounds;  // of the mesh's positions, in its own space
    std::unique_ptr<const mesh_bvh> tree;
  };

  // The slot of m, made on first sight. Slots stay where they are until pruned.
  slot& find(const std::shared_ptr<const mesh>& m);
  // The slot's BVH, built from m (the slot's own mesh) if this is its first use.
  const mesh_bvh& tree_of(slot& s, const mesh& m) {
    if (!s.tree) build(s, m);
    return *s.tree;
  }
  // Drops the slots of meshes that no longer exist.
  void prune();

  // Slots whose BVH has been built.
  std::size_t built() const;
  // BVH builds so far, over the cache's life.
  uint64_t builds() const { return builds_; }

 private:
  void build(slot& s, const mesh& m);

  std::unordered_map<const mesh*, std::unique_ptr<slot>> slots_;
  uint64_t builds_ = 0;
};

}  // namespace bq
