// An eight-wide bounding volume hierarchy over boxes, built top-down with a
// binned surface-area heuristic and walked nearest child first, the eight
// child boxes of a node in two four-lane SSE slab tests. Wide nodes keep the
// chain of dependent memory reads per ray short. The triangle tree of a mesh
// (four triangles to a leaf) and the tree over a scene's colliders (one to a
// leaf) are both this structure.
#pragma once

#include <immintrin.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/vec.h"
#include "platform/render/mesh.h"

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
  static constexpr uint32_t leaf_bit = 0x80000000u;
  struct leaf {
    uint32_t first, count;  // a range of order()
  };

  // Builds over the boxes with up to leaf_size items a leaf; an item's id is its
  // index. Empty boxes are left out.
  void build(std::span<const aabb> boxes, uint32_t leaf_size);
  // Recomputes every node's bounds from moved item boxes, keeping the shape of the tree.
  void refit(std::span<const aabb> boxes);

  std::size_t node_count() const { return nodes_.size(); }
  // The boxes of the subtrees `depth` levels below the root (shallower leaves as they are):
  // a few boxes that hold every item, much tighter together than the root's single box.
  std::vector<aabb> cover(int depth) const;
  const std::vector<leaf>& leaves() const { return leaves_; }
  // Item ids in leaf order.
  const std::vector<uint32_t>& order() const { return order_; }

  // Calls visit(leaf_index, tmax) for every leaf whose box the ray meets within
  // [0, tmax], nearest box first. visit may lower tmax to cull what lies behind.
  template <class Visit>
  void traverse(const bvh_ray& r, float& tmax, Visit&& visit) const;

 private:
  // Deeper than this, splits halve by count instead of following the heuristic, which caps the
  // depth of any tree at this plus log8 of the item count (at most 11), and so the stack: a
  // node pushes at most width - 1 children.
  static constexpr int heuristic_depth_limit = 24;
  static constexpr int stack_size = (bvh_node::width - 1) * (heuristic_depth_limit + 12);

  std::vector<bvh_node> nodes_;
  std::vector<leaf> leaves_;
  std::vector<uint32_t> order_;
};

template <class Visit>
void bvh::traverse(const bvh_ray& r, float& tmax, Visit&& visit) const {
  if (nodes_.empty()) return;
  struct pending {
    uint32_t ref;
    float t;
  };
  pending stack[stack_size];
  int sp = 0;
  const int nx = r.near_row[0], ny = 2 + r.near_row[1], nz = 4 + r.near_row[2];
  // Widens each exit distance by a few ulps so a ray grazing a flat box still enters it.
  const __m128 widen = _mm_set1_ps(1.0f + 4.0f / (1 << 23));
  uint32_t ref = 0;
  for (;;) {
    if (ref & leaf_bit) {
      visit(ref & ~leaf_bit, tmax);
    } else {
      const bvh_node& n = nodes_[ref];
      const __m128 limit = _mm_set1_ps(tmax);
      alignas(16) float dist[bvh_node::width];
      unsigned mask = 0;
      for (int h = 0; h < bvh_node::width; h += 4) {
        auto slab = [&](int row, int axis) {
          return _mm_mul_ps(_mm_sub_ps(_mm_load_ps(n.bound[row] + h), r.org[axis]), r.inv[axis]);
        };
        __m128 t_in = _mm_max_ps(_mm_max_ps(slab(nx, 0), slab(ny, 1)),
                                 _mm_max_ps(slab(nz, 2), _mm_setzero_ps()));
        __m128 t_out = _mm_mul_ps(
            _mm_min_ps(_mm_min_ps(slab(nx ^ 1, 0), slab(ny ^ 1, 1)), slab(nz ^ 1, 2)), widen);
        t_out = _mm_min_ps(t_out, limit);
        _mm_store_ps(dist + h, t_in);
        mask |= static_cast<unsigned>(_mm_movemask_ps(_mm_cmple_ps(t_in, t_out))) << h;
      }
      if (mask) {
        // One hit child is visited next; of two the nearer, the other pushed; more are
        // sorted farthest first so they pop back nearest first.
        int a = __builtin_ctz(mask);
        mask &= mask - 1;
        if (!mask) {
          ref = n.child[a];
          continue;
        }
        pending hit[bvh_node::width] = {{n.child[a], dist[a]}};
        int k = 1;
        for (; mask; mask &= mask - 1) {
          int lane = __builtin_ctz(mask);
          pending p{n.child[lane], dist[lane]};
          int j = k++;
          for (; j > 0 && hit[j - 1].t < p.t; --j) hit[j] = hit[j - 1];
          hit[j] = p;
        }
        for (int j = 0; j < k - 1; ++j) stack[sp++] = hit[j];
        ref = hit[k - 1].ref;
        continue;
      }
    }
    for (;;) {
      if (sp == 0) return;
      const pending& p = stack[--sp];
      if (p.t <= tmax) {
        ref = p.ref;
        break;
      }
    }
  }
}

}  // namespace bq
