#include "platform/physics/mesh_bvh.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The same walk again, for machines with AVX2.
#pragma GCC push_options
#pragma GCC target("avx2")
#define BQ_BVH_WALK_AVX2
#include "platform/physics/bvh_walk.inl"
#undef BQ_BVH_WALK_AVX2
#pragma GCC pop_options

namespace bq {

namespace {

bool finite(vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

struct sse_walk {
  template <class Visit>
  static void run(const bvh_node* nodes, const bvh_ray& r, float& tmax, Visit&& visit) {
    walk_sse::walk(nodes, r, tmax, visit);
  }
};
struct avx2_walk {
  template <class Visit>
  static void run(const bvh_node* nodes, const bvh_ray& r, float& tmax, Visit&& visit) {
    walk_avx2::walk(nodes, r, tmax, visit);
  }
};

// Asked once: the answer cannot change while the program runs.
bool has_avx2() {
  static const bool yes = __builtin_cpu_supports("avx2");
  return yes;
}

}  // namespace

std::optional<mesh_bvh::hit> mesh_bvh::nearest(const bvh_ray& r, float max_distance,
                                               owner_filter accept) const {
  if (!tree_.nodes()) return std::nullopt;
  return has_avx2() ? nearest_with<avx2_walk>(r, max_distance, accept)
                    : nearest_with<sse_walk>(r, max_distance, accept);
}

void mesh_bvh::all_hits(const bvh_ray& r, float max_distance, owner_filter accept,
                        hit_sink each) const {
  if (!tree_.nodes()) return;
  if (has_avx2())
    all_hits_with<avx2_walk>(r, max_distance, accept, each);
  else
    all_hits_with<sse_walk>(r, max_distance, accept, each);
}

template <class Walk>
std::optional<mesh_bvh::hit> mesh_bvh::nearest_with(const bvh_ray& r, float max_distance,
                                                    owner_filter accept) const {
  float best_t = max_distance;
  const packet* best_packet = nullptr;
  int best_lane = 0;
  auto key = [](const packet& p, int lane) {
    return (static_cast<uint64_t>(p.owner[lane]) << 32) | p.triangle[lane];
  };
  Walk::run(tree_.nodes(), r, best_t, [&](uint32_t first, uint32_t count, float& tmax) {
    for (const packet& p : std::span(packets_).subspan(first, count)) {
      alignas(16) float ts[4];
      for (unsigned mask = hits(p, r, tmax, ts); mask; mask &= mask - 1) {
        int lane = __builtin_ctz(mask);
        float d = ts[lane];
        if (d > tmax || (d == tmax && best_packet && key(p, lane) > key(*best_packet, best_lane)))
          continue;
        if (!accept.accepts(accept.context, p.owner[lane])) continue;
        tmax = d;
        best_packet = &p;
        best_lane = lane;
      }
    }
  });
  if (!best_packet) return std::nullopt;
  const packet& p = *best_packet;
  return hit{best_t, p.triangle[best_lane], p.owner[best_lane], p.normal(best_lane)};
}

template <class Walk>
void mesh_bvh::all_hits_with(const bvh_ray& r, float max_distance, owner_filter accept,
                             hit_sink each) const {
  float limit = max_distance;
  Walk::run(tree_.nodes(), r, limit, [&](uint32_t first, uint32_t count, float& tmax) {
    for (const packet& p : std::span(packets_).subspan(first, count)) {
      alignas(16) float ts[4];
      for (unsigned mask = hits(p, r, tmax, ts); mask; mask &= mask - 1) {
        int lane = __builtin_ctz(mask);
        if (accept.accepts(accept.context, p.owner[lane]))
          each.take(each.context, hit{ts[lane], p.triangle[lane], p.owner[lane], p.normal(lane)});
      }
    }
  });
}

mesh_bvh::mesh_bvh(const mesh& m) {
  const part own{&m, nullptr, 0};
  build({&own, 1});
}

mesh_bvh::mesh_bvh(std::span<const part> parts) { build(parts); }

void mesh_bvh::build(std::span<const part> parts) {
  std::size_t total = 0;
  for (const part& p : parts) total += p.shape->triangle_count();
  std::vector<corners> triangles;
  triangles.reserve(total);
  std::vector<aabb> boxes;
  boxes.reserve(total);
  std::vector<vec3> placed;
  for (const part& p : parts) {
    const mesh& m = *p.shape;
    if (p.to_world) {
      placed.resize(m.positions.size());
      for (std::size_t i = 0; i < placed.size(); ++i)
        placed[i] = p.to_world->transform_point(m.positions[i]);
    }
    const std::vector<vec3>& pos = p.to_world ? placed : m.positions;
    const std::size_t n = m.triangle_count();
    for (std::size_t t = 0; t < n; ++t) {
      uint32_t i0 = m.indices[3 * t], i1 = m.indices[3 * t + 1], i2 = m.indices[3 * t + 2];
      if (i0 >= pos.size() || i1 >= pos.size() || i2 >= pos.size()) continue;
      vec3 a = pos[i0], b = pos[i1], c = pos[i2];
      if (!finite(a) || !finite(b) || !finite(c)) continue;
      triangles.push_back({a, b, c, static_cast<uint32_t>(t), p.owner});
      // Plain min and max: the corners are finite, so the NaN care of fmin is not needed.
      auto lo = [](float x, float y, float z) { return std::min(x, std::min(y, z)); };
      auto hi = [](float x, float y, float z) { return std::max(x, std::max(y, z)); };
      boxes.push_back({{lo(a.x, b.x, c.x), lo(a.y, b.y, c.y), lo(a.z, b.z, c.z)},
                       {hi(a.x, b.x, c.x), hi(a.y, b.y, c.y), hi(a.z, b.z, c.z)}});
    }
  }
  tree_.build(boxes, 4, 2);  // a leaf is one packet; a node's child up to two
  pack(triangles);
  triangles_ = triangles.size();
  cover_ = tree_.cover(2);
}

void mesh_bvh::pack(const std::vector<corners>& triangles) {
  const auto& order = tree_.order();
  packets_.resize(tree_.leaves().size());
  for (std::size_t k = 0; k < packets_.size(); ++k) {
    packet& p = packets_[k];  // zeroed: spare lanes stay degenerate and never hit
    const bvh::leaf& l = tree_.leaves()[k];
    for (uint32_t j = 0; j < l.count; ++j) {
      const corners& t = triangles[order[l.first + j]];
      const vec3* c[3] = {&t.a, &t.b, &t.c};
      for (int q = 0; q < 3; ++q)
        for (int ax = 0; ax < 3; ++ax) p.corner[q][ax][j] = (*c[q])[ax];
      p.triangle[j] = t.triangle;
      p.owner[j] = t.owner;
    }
  }
}

unsigned mesh_bvh::hits(const packet& p, const bvh_ray& r, float tmax, float* ts) {
  // Corners relative to the ray origin; each edge's side is the triple product of the ray
  // direction with its two ends. A shared edge gives the same product with the ends swapped,
  // which floats negate exactly, so the two triangles beside it never both turn the ray
  // away (as Moller-Trumbore's rounding can, leaving a crack). This relies on the
  // products and sums not being fused into multiply-adds.
  __m128 x[3], y[3], z[3];
  for (int k = 0; k < 3; ++k) {
    x[k] = _mm_sub_ps(_mm_load_ps(p.corner[k][0]), r.org[0]);
    y[k] = _mm_sub_ps(_mm_load_ps(p.corner[k][1]), r.org[1]);
    z[k] = _mm_sub_ps(_mm_load_ps(p.corner[k][2]), r.org[2]);
  }
  const __m128 dx = r.dir[0], dy = r.dir[1], dz = r.dir[2];
  // Twice d . (P x Q) for corners P = k and Q = l, taken as d . ((Q - P) x (P + Q)): the short
  // edge keeps the rounding small beside a distant origin, where P x Q cancels away.
  auto side = [&](int k, int l) {
    __m128 ex = _mm_sub_ps(x[l], x[k]), ey = _mm_sub_ps(y[l], y[k]), ez = _mm_sub_ps(z[l], z[k]);
    __m128 sx = _mm_add_ps(x[k], x[l]), sy = _mm_add_ps(y[k], y[l]), sz = _mm_add_ps(z[k], z[l]);
    __m128 cx = _mm_sub_ps(_mm_mul_ps(ey, sz), _mm_mul_ps(ez, sy));
    __m128 cy = _mm_sub_ps(_mm_mul_ps(ez, sx), _mm_mul_ps(ex, sz));
    __m128 cz = _mm_sub_ps(_mm_mul_ps(ex, sy), _mm_mul_ps(ey, sx));
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, cx), _mm_mul_ps(dy, cy)), _mm_mul_ps(dz, cz));
  };
  const __m128 w0 = side(0, 1), w1 = side(1, 2), w2 = side(2, 0);
  const __m128 zero = _mm_setzero_ps();
  __m128 lo = _mm_min_ps(_mm_min_ps(w0, w1), w2), hi = _mm_max_ps(_mm_max_ps(w0, w1), w2);
  // The three on one side, zeros (the ray through an edge or corner) counting for either.
  __m128 inside = _mm_or_ps(_mm_cmpge_ps(lo, zero), _mm_cmple_ps(hi, zero));
  __m128 e1x = _mm_sub_ps(x[1], x[0]), e1y = _mm_sub_ps(y[1], y[0]), e1z = _mm_sub_ps(z[1], z[0]);
  __m128 e2x = _mm_sub_ps(x[2], x[0]), e2y = _mm_sub_ps(y[2], y[0]), e2z = _mm_sub_ps(z[2], z[0]);
  __m128 nx = _mm_sub_ps(_mm_mul_ps(e1y, e2z), _mm_mul_ps(e1z, e2y));
  __m128 ny = _mm_sub_ps(_mm_mul_ps(e1z, e2x), _mm_mul_ps(e1x, e2z));
  __m128 nz = _mm_sub_ps(_mm_mul_ps(e1x, e2y), _mm_mul_ps(e1y, e2x));
  // The distance is ((a - o) . n) / (d . n) for the face normal n = (b - a) x (c - a). The
  // sides add up to d . n too, but cancel badly when the origin is far from a small triangle.
  __m128 det = _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, nx), _mm_mul_ps(dy, ny)), _mm_mul_ps(dz, nz));
  __m128 along =
      _mm_add_ps(_mm_add_ps(_mm_mul_ps(x[0], nx), _mm_mul_ps(y[0], ny)), _mm_mul_ps(z[0], nz));
  __m128 t = _mm_div_ps(along, det);
  // A zero determinant (edge-on or padding) never hits; NaN distances fail the compares.
  __m128 ok = _mm_and_ps(inside, _mm_cmpneq_ps(det, zero));
  ok = _mm_and_ps(ok, _mm_cmpge_ps(t, zero));
  ok = _mm_and_ps(ok, _mm_cmple_ps(t, _mm_set1_ps(tmax)));
  _mm_store_ps(ts, t);
  return static_cast<unsigned>(_mm_movemask_ps(ok));
}

std::size_t mesh_bvh::memory_bytes() const {
  return tree_.node_count() * sizeof(bvh_node) + packets_.size() * sizeof(packet) +
         tree_.leaves().size() * sizeof(bvh::leaf) + tree_.order().size() * sizeof(uint32_t);
}

}  // namespace bq
