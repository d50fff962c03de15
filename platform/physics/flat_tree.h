// One world-space triangle tree over every mesh collider of a scene, for the
// common case of colliders that stay put while only the camera moves. It is
// built on the first ray that finds it missing, from the colliders as they are
// then, active or not. Colliders that move, change mesh or arrive later leave
// it: the collider tree answers for them, and their triangles here are
// skipped, as are those of inactive objects and disabled colliders. Once
// colliders outside hold a good share of the triangles and a ray finds nothing
// changed since the one before (the moves have stopped), the next ray rebuilds.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/collider_tree.h"
#include "platform/physics/mesh_bvh.h"
#include "platform/scene/ref.h"

namespace bq {

class scene;

class flat_tree {
 public:
  flat_tree(scene& s, collider_tree& colliders) : scene_(&s), colliders_(&colliders) {}

  // Follows the collider tree, which has to be in sync; rebuilds when due.
  void sync();

  const mesh_bvh& tree() const { return *tree_; }
  // Whether the triangles of this owner count: in the tree, active and enabled.
  bool accepts(uint32_t owner) const { return live_[owner] && owners_[owner].collider->enabled; }
  // The collider tree's entry for a live owner.
  uint32_t entry_of(uint32_t owner) const { return entry_of_[owner]; }
  // Whether the collider tree's entry i is answered here.
  bool covers(uint32_t entry) const { return covered_[entry]; }
  // Entries of the collider tree not answered here.
  std::size_t outside() const { return outside_; }
  uint64_t builds() const { return builds_; }

 private:
  struct owner {
    ref<mesh_collider> alive;  // reads empty once the collider is destroyed
    const mesh_collider* collider;
    std::weak_ptr<const mesh> shape_alive;
    const mesh* shape;
    uint64_t version;  // of the transform when the triangles were placed
  };

  void build();
  // Which entries the tree answers for, after the collider tree changed.
  void match();

  scene* scene_;
  collider_tree* colliders_;
  std::unique_ptr<const mesh_bvh> tree_;
  std::vector<owner> owners_;  // in scene order when built
  std::unordered_map<const mesh_collider*, uint32_t> owner_of_;
  std::vector<uint8_t> live_;       // by owner
  std::vector<uint32_t> entry_of_;  // by owner
  std::vector<uint8_t> covered_;    // by collider tree entry
  std::size_t outside_ = 0;
  std::size_t outside_triangles_ = 0;
  uint64_t seen_changes_ = 0;  // the collider tree's change count when last matched
  bool quiet_ = false;         // the previous ray found nothing changed
  uint64_t builds_ = 0;
};

}  // namespace bq
