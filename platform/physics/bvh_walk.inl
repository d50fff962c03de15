// The walk of a bvh, nearest child first, written once and compiled twice:
// bvh.h includes it plainly (two four-lane SSE box tests per node, which every
// x86-64 machine runs), and mesh_bvh.cpp again under an AVX2 target with
// BQ_BVH_WALK_AVX2 defined (one eight-lane test), picked at run time on
// machines that have it. Both paths do the same float operations in the same
// order, so they visit the same leaves and find the same hits to the bit.
// Deliberately without an include guard: each inclusion makes one path.

#ifdef BQ_BVH_WALK_AVX2
#define BQ_BVH_WALK_NS walk_avx2
#else
#define BQ_BVH_WALK_NS walk_sse
#endif

namespace bq::BQ_BVH_WALK_NS {

// Calls visit(first_leaf, leaf_count, tmax) for every run of leaves of the tree at nodes
// whose box the ray meets within [0, tmax], nearest box first; visit may lower tmax.
template <class Visit>
void walk(const bvh_node* nodes, const bvh_ray& r, float& tmax, Visit&& visit) {
  struct pending {
    uint32_t ref;
    float t;
  };
  pending stack[bvh::stack_size];
  int sp = 0;
  const int nx = r.near_row[0], ny = 2 + r.near_row[1], nz = 4 + r.near_row[2];
  constexpr float widen = bvh::widen;
#ifdef BQ_BVH_WALK_AVX2
  const __m256 ox = _mm256_broadcastss_ps(r.org[0]), oy = _mm256_broadcastss_ps(r.org[1]),
               oz = _mm256_broadcastss_ps(r.org[2]);
  const __m256 ix = _mm256_broadcastss_ps(r.inv[0]), iy = _mm256_broadcastss_ps(r.inv[1]),
               iz = _mm256_broadcastss_ps(r.inv[2]);
#endif
  uint32_t ref = 0;
  for (;;) {
    if (ref & bvh::leaf_bit) {
      visit(ref & bvh::first_mask, ((ref >> bvh::run_shift) & (bvh::max_run - 1)) + 1, tmax);
    } else {
      const bvh_node& n = nodes[ref];
      alignas(32) float dist[bvh_node::width];
      unsigned mask;
#ifdef BQ_BVH_WALK_AVX2
      {
        auto x = [&](int row) {
          return _mm256_mul_ps(_mm256_sub_ps(_mm256_load_ps(n.bound[row]), ox), ix);
        };
        auto y = [&](int row) {
          return _mm256_mul_ps(_mm256_sub_ps(_mm256_load_ps(n.bound[row]), oy), iy);
        };
        auto z = [&](int row) {
          return _mm256_mul_ps(_mm256_sub_ps(_mm256_load_ps(n.bound[row]), oz), iz);
        };
        __m256 t_in =
            _mm256_max_ps(_mm256_max_ps(x(nx), y(ny)), _mm256_max_ps(z(nz), _mm256_setzero_ps()));
        __m256 t_out = _mm256_mul_ps(_mm256_min_ps(_mm256_min_ps(x(nx ^ 1), y(ny ^ 1)), z(nz ^ 1)),
                                     _mm256_set1_ps(widen));
        t_out = _mm256_min_ps(t_out, _mm256_set1_ps(tmax));
        _mm256_store_ps(dist, t_in);
        mask = static_cast<unsigned>(_mm256_movemask_ps(_mm256_cmp_ps(t_in, t_out, _CMP_LE_OS)));
      }
#else
      mask = 0;
      for (int h = 0; h < bvh_node::width; h += 4) {
        auto slab = [&](int row, int axis) {
          return _mm_mul_ps(_mm_sub_ps(_mm_load_ps(n.bound[row] + h), r.org[axis]), r.inv[axis]);
        };
        __m128 t_in = _mm_max_ps(_mm_max_ps(slab(nx, 0), slab(ny, 1)),
                                 _mm_max_ps(slab(nz, 2), _mm_setzero_ps()));
        __m128 t_out =
            _mm_mul_ps(_mm_min_ps(_mm_min_ps(slab(nx ^ 1, 0), slab(ny ^ 1, 1)), slab(nz ^ 1, 2)),
                       _mm_set1_ps(widen));
        t_out = _mm_min_ps(t_out, _mm_set1_ps(tmax));
        _mm_store_ps(dist + h, t_in);
        mask |= static_cast<unsigned>(_mm_movemask_ps(_mm_cmple_ps(t_in, t_out))) << h;
      }
#endif
      if (mask) {
        // One hit child is visited next. More go on the stack sorted farthest first, in
        // place, so they pop back nearest first; the nearest of them is taken off at once.
        int a = __builtin_ctz(mask);
        mask &= mask - 1;
        if (!mask) {
          ref = n.child[a];
          continue;
        }
        if (!(mask & (mask - 1))) {
          // Two, the commonest case after one, without the loop: the farther pushed, the
          // nearer visited, the later lane first on a tie as below.
          int b = __builtin_ctz(mask);
          bool a_nearer = dist[a] < dist[b];
          int near = a_nearer ? a : b, far = a_nearer ? b : a;
          stack[sp++] = {n.child[far], dist[far]};
          ref = n.child[near];
          continue;
        }
        const int base = sp;
        stack[sp++] = {n.child[a], dist[a]};
        for (; mask; mask &= mask - 1) {
          int lane = __builtin_ctz(mask);
          pending p{n.child[lane], dist[lane]};
          int j = sp++;
          for (; j > base && stack[j - 1].t < p.t; --j) stack[j] = stack[j - 1];
          stack[j] = p;
        }
        ref = stack[--sp].ref;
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

}  // namespace bq::BQ_BVH_WALK_NS

#undef BQ_BVH_WALK_NS
