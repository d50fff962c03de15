// An eight-wide bounding volume hierarchy over boxes, built top-down with a
// binned surface-area heuristic and walked nearest child first, the eight
// child boxes of a node tested at once (bvh_walk.inl). Wide nodes keep the
// chain of dependent memory reads per ray short. The triangle tree of a mesh
// (four triangles to a leaf) and the tree over a scene's colliders (one to a
// leaf) are both this structure.
#pragma once

#include <immintrin.h>

#include <cstdint>
#include <span>
#include <stop_token>
#include <vector>

#include "platform/core/vec.h"
#include "platform/geometry/mesh.h"
#include "platform/physics/huge_page_allocator.h"

namespace bq {
// A ray prepared for four-lane box and triangle tests. The direction need not
// be unit length: distances are in multiples of it.
struct bvh_ray {
  bvh_ray(vec3 origin, vec3 direction);

  __m128 org[3], dir[3], inv[3];  // each component in all four lanes
  // Row of a node's bounds holding the entry plane on each axis; the exit plane is row ^ 1.
  int near_row[3];
};

struct alignas(64) bvh_node {
  static constexpr int width = 8;
  // bound[2 * axis] is the lower and bound[2 * axis + 1] the upper bound of each child lane.
  float bound[6][width];
  uint32_t child[width];
};

class bvh {
 public:
  // A child that is not a node is a run of one to four consecutive leaves: leaf_bit, the
  // run's length less one at run_shift, and its first leaf's index below.
  static constexpr uint32_t leaf_bit = 0x80000000u;
  static constexpr int run_shift = 29;
  static constexpr uint32_t max_run = 4, first_mask = (1u << run_shift) - 1;
  // A walk widens each box's exit distance by this factor, a few ulps, so a ray grazing a flat
  // box still enters it.
  static constexpr float widen = 1.0f + 4.0f / (1 << 23);
  struct leaf {
    uint32_t first, count;  // a range of order()
  };
  using node_array = std::vector<bvh_node, huge_page_allocator<bvh_node>>;

  // Builds over the boxes with up to leaf_size items a leaf and up to `run` leaves (at most
  // max_run) in one child of a node; an item's id is its index. Empty boxes are left out. A
  // build told to stop leaves the tree empty.
  void build(std::span<const aabb> boxes, uint32_t leaf_size, uint32_t run = 1,
             std::stop_token stop = {});
  // Recomputes every node's bounds from moved item boxes, keeping the shape of the tree.
  void refit(std::span<const aabb> boxes);
  // The same into a copy of the nodes, for the items placed elsewhere: empty boxes are left out.
  node_array refitted(std::span<const aabb> boxes) const;

  std::size_t node_count() const { return nodes_.size(); }
  // The boxes of the subtrees `depth` levels below the root (shallower leaves as they are):
  // a few boxes that hold every item, much tighter together than the root's single box.
  std::vector<aabb> cover(int depth) const;
  const std::vector<leaf>& leaves() const { return leaves_; }
  // Item ids in leaf order.
  const std::vector<uint32_t>& order() const { return order_; }

  // Calls visit(first_leaf, leaf_count, tmax) for every run of leaves whose box the ray
  // meets within [0, tmax], nearest box first. visit may lower tmax to cull what lies behind.
  template <class Visit>
  void traverse(const bvh_ray& r, float& tmax, Visit&& visit) const;
  // The nodes, root first, for walks compiled for other instruction sets; empty trees have none.
  const bvh_node* nodes() const { return nodes_.empty() ? nullptr : nodes_.data(); }

  // Deeper than this, splits halve by count instead of following the heuristic, which caps the
  // depth of any tree at this plus log8 of the item count (at most 11), and so the stack of a
  // walk: a node leaves at most width - 1 children on it.
  static constexpr int heuristic_depth_limit = 24;
  static constexpr int stack_size = (bvh_node::width - 1) * (heuristic_depth_limit + 12);

 private:
  static void refit(std::span<bvh_node> nodes, const std::vector<leaf>& leaves,
                    const std::vector<uint32_t>& order, std::span<const aabb> boxes);

  node_array nodes_;
  std::vector<leaf> leaves_;
  std::vector<uint32_t> order_;
};

}  // namespace bq

#include "platform/physics/bvh_walk.inl"

namespace bq {

template <class Visit>
void bvh::traverse(const bvh_ray& r, float& tmax, Visit&& visit) const {
  if (!nodes_.empty()) walk_sse::walk(nodes_.data(), r, tmax, visit);
}

}  // namespace bq
