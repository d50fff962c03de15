// The scene's mesh colliders as the ray casts see them: each one's mesh, world
// matrix and world box, and a bvh over the boxes, one collider to a leaf.
// sync() keeps it in step with the scene: a rebuild when the scene's structure
// changed, a refit when colliders moved (the scene's motion version tells) or
// changed mesh (the mesh slots' assignment count tells). Enabled flags and
// activity change without notice, so traverse() reads them as it meets each
// collider. A collider's box starts as its turned mesh box and tightens to the
// union of its triangle BVH's upper boxes once a ray has made that BVH. Rays
// meet a collider's triangles in world space, placed by its world matrix over
// the shape of its mesh's BVH (mesh_bvh::placement), made on the first ray
// that needs it since the collider last moved.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/mat4.h"
#include "platform/geometry/mesh.h"
#include "platform/physics/bvh.h"
#include "platform/physics/bvh_cache.h"
#include "platform/physics/mesh_collider.h"
#include "platform/scene/scene_object.h"

namespace bq {

class scene;

class collider_tree {
 public:
  collider_tree(scene& s, bvh_cache& cache) : scene_(&s), cache_(&cache) {}

  struct entry {
    mesh_collider* collider = nullptr;
    // Held while the collider uses it, so its address cannot pass to another mesh meanwhile.
    std::shared_ptr<const mesh> shape;
    bvh_cache::slot* slot = nullptr;  // of shape
    const mesh_bvh* tree = nullptr;   // the slot's, once a ray has needed it
    bool tight = false;               // the box follows the tree's cover, not the mesh box
    mat4 to_world;
    std::optional<mesh_bvh::placement> placed;  // of tree by to_world, once a ray has needed it
  };

  // Cheap when nothing changed: two scene versions and the mesh slots' assignment count.
  void sync();
  // Counts the changes sync() found: rebuilds, moves, new meshes, tighter boxes.
  uint64_t changes() const { return changes_; }

  std::size_t size() const { return entries_.size(); }
  const entry& operator[](uint32_t i) const { return entries_[i]; }
  // The version of entry i's transform its matrix was taken at.
  uint64_t placed_version(uint32_t i) const { return watch_[i].version; }
  // The triangle BVH of entry i's mesh, built now if no ray has needed it before.
  const mesh_bvh& tree_of(uint32_t i) {
    entry& e = entries_[i];
    if (!e.tree) e.tree = &cache_->tree_of(*e.slot, *e.shape);
    return *e.tree;
  }

  // Entry i's triangles placed in the world, made now if no ray has needed them since it moved.
  const mesh_bvh::placement& placement_of(uint32_t i) {
    entry& e = entries_[i];
    if (!e.placed) e.placed = tree_of(i).place(e.to_world);
    return *e.placed;
  }
  // Frees entry i's placement, for an entry that rays meet elsewhere while it stays put.
  void forget_placement(uint32_t i) { entries_[i].placed.reset(); }

  // Calls visit(entry_index, tmax) for each enabled collider of an active object
  // whose world box the ray meets within [0, tmax], nearest boxes first. visit
  // may lower tmax.
  template <class Visit>
  void traverse(const bvh_ray& r, float& tmax, Visit&& visit) const;

 private:
  // What sync() reads of each collider, packed apart from the rest so the scan stays in cache.
  struct watch {
    const bq::transform* xf;
    const mesh_collider* collider;
    const mesh_renderer* renderer;  // on the collider's object, or nullptr
    const mesh* shape;
    uint64_t version;  // of xf when the matrix and box were taken
  };

  void rebuild();
  // Takes the world matrix and box of entry i from its transform and mesh as they are now.
  void place(uint32_t i);

  scene* scene_;
  bvh_cache* cache_;
  uint64_t structure_version_ = 0;
  uint64_t motion_version_ = 0;
  uint64_t mesh_assignments_ = 0;  // mesh_slot::assignments() when last looked at
  uint64_t changes_ = 0;
  uint64_t builds_seen_ = 0;    // the cache's build count when boxes last tightened
  std::vector<watch> watch_;    // in scene order
  std::vector<entry> entries_;  // one per watch
  std::vector<aabb> boxes_;     // world boxes, one per entry; empty without a mesh
  bvh tree_;
};

template <class Visit>
void collider_tree::traverse(const bvh_ray& r, float& tmax, Visit&& visit) const {
  // One collider to a leaf and one leaf to a run.
  tree_.traverse(r, tmax, [&](uint32_t leaf, uint32_t, float& t) {
    uint32_t i = tree_.order()[tree_.leaves()[leaf].first];
    // is_active_and_enabled() without its check for destruction, which reads one more cache
    // line: a destroyed collider changed the structure, so sync() has already dropped it.
    const mesh_collider& c = *entries_[i].collider;
    if (c.enabled && c.object().active_in_hierarchy()) visit(i, t);
  });
}

}  // namespace bq
