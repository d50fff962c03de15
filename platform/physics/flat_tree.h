// One world-space triangle tree over every mesh collider of a scene, for the
// common case of colliders that stay put while only the camera moves. The first
// ray that finds it missing takes a snapshot of the colliders as they are then,
// active or not (their meshes, world matrices and transform versions), and a
// worker thread builds the tree from it; a later ray takes the finished tree.
// Until then the collider tree answers every ray, with the same hits to the bit.
// Colliders that moved or changed mesh since the snapshot, or arrived later,
// stay outside: the collider tree answers for them, and their triangles here
// are skipped, as are those of inactive objects and disabled colliders. Once
// colliders outside hold a good share of the triangles and a ray finds nothing
// changed since the one before (the moves have stopped), a new build starts,
// the old tree answering till it is done.
//
// The worker reads only the snapshot: meshes are shared as const and never
// change once shared, and it holds them, so nothing it reads can change or go
// away under it. Destroying the tree stops the worker and waits for it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/physics/collider_tree.h"
#include "platform/physics/mesh_bvh.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/ref.h"

namespace bq {

class scene;

class flat_tree {
 public:
  flat_tree(scene& s, collider_tree& colliders) : scene_(&s), colliders_(&colliders) {}
  ~flat_tree() { stop(); }
  flat_tree(const flat_tree&) = delete;
  flat_tree& operator=(const flat_tree&) = delete;

  // Follows the collider tree, which has to be in sync: takes a finished build, starts one
  // when due.
  void sync();
  // Takes effect from the next ray; `never` also drops the tree and stops a build.
  void set_build(flat_tree_build how);
  // Waits for a build under way to finish; the next ray takes its tree.
  void wait();

  // The tree, or nullptr before the first build is taken.
  const mesh_bvh* tree() const { return tree_.get(); }
  // Whether the triangles of this owner count: in the tree, active and enabled.
  bool accepts(uint32_t owner) const {
    const live& l = live_[owner];
    return l.collider && l.collider->enabled;
  }
  // The collider of a live owner, and its entry in the collider tree.
  mesh_collider* collider_of(uint32_t owner) const { return live_[owner].collider; }
  uint32_t entry_of(uint32_t owner) const { return live_[owner].entry; }
  // Whether the collider tree's entry i is answered here.
  bool covers(uint32_t entry) const { return covered_[entry]; }
  // Entries of the collider tree not answered here.
  std::size_t outside() const { return outside_; }
  // Builds taken so far.
  uint64_t builds() const { return builds_; }

 private:
  struct owner {
    ref<mesh_collider> alive;  // reads empty once the collider is destroyed
    const mesh_collider* collider;
    std::weak_ptr<const mesh> shape_alive;
    const mesh* shape;
    uint64_t version;  // of the transform when the triangles were placed
  };
  // What the worker reads and writes; the owners stay with the caller's thread.
  struct job {
    std::vector<std::shared_ptr<const mesh>> shapes;  // by owner, nullptr for none
    std::vector<mat4> to_world;                       // by owner
    unsigned float_mode;  // the caller's MXCSR, so denormals round alike on the worker
    std::unique_ptr<const mesh_bvh> tree;  // once done, unless stopped or out of memory
    std::atomic<bool> done{false};
  };

  void start();
  // Takes the finished build of the job.
  void adopt();
  void stop();
  // Which entries the tree answers for, after the collider tree changed.
  void match();

  scene* scene_;
  collider_tree* colliders_;
  flat_tree_build how_ = flat_tree_build::background;
  std::unique_ptr<const mesh_bvh> tree_;
  std::vector<owner> owners_;  // in scene order when the snapshot was taken
  std::unordered_map<const mesh_collider*, uint32_t> owner_of_;
  // What a ray asks about an owner, in one place: its collider (nullptr unless it is in the
  // collider tree, unmoved) and entry there.
  struct live {
    mesh_collider* collider;
    uint32_t entry;
  };
  std::vector<live> live_;        // by owner
  std::vector<uint8_t> covered_;  // by collider tree entry
  std::size_t outside_ = 0;
  std::size_t outside_triangles_ = 0;
  uint64_t seen_changes_ = ~uint64_t{0};  // the collider tree's change count when last matched
  bool quiet_ = false;                    // the previous ray found nothing changed
  uint64_t builds_ = 0;
  std::vector<owner> pending_;  // the owners of the build under way
  std::unique_ptr<job> job_;
  std::jthread worker_;  // last: stopped and joined before the job it works on goes
};

}  // namespace bq
