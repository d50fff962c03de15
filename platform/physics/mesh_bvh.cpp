#include "platform/physics/mesh_bvh.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bq {

namespace {

bool finite(vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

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
  tree_.build(boxes, 4);  // a leaf is one packet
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
      vec3 e1 = t.b - t.a, e2 = t.c - t.a;
      for (int ax = 0; ax < 3; ++ax) {
        p.v0[ax][j] = t.a[ax];
        p.e1[ax][j] = e1[ax];
        p.e2[ax][j] = e2[ax];
      }
      p.triangle[j] = t.triangle;
      p.owner[j] = t.owner;
    }
  }
}

unsigned mesh_bvh::hits(const packet& p, const bvh_ray& r, float tmax, float* ts) {
  // Moller-Trumbore on four triangles; a zero determinant (edge-on or padding) never hits.
  const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
  __m128 e1x = _mm_load_ps(p.e1[0]), e1y = _mm_load_ps(p.e1[1]), e1z = _mm_load_ps(p.e1[2]);
  __m128 e2x = _mm_load_ps(p.e2[0]), e2y = _mm_load_ps(p.e2[1]), e2z = _mm_load_ps(p.e2[2]);
  __m128 dx = r.dir[0], dy = r.dir[1], dz = r.dir[2];
  __m128 px = _mm_sub_ps(_mm_mul_ps(dy, e2z), _mm_mul_ps(dz, e2y));
  __m128 py = _mm_sub_ps(_mm_mul_ps(dz, e2x), _mm_mul_ps(dx, e2z));
  __m128 pz = _mm_sub_ps(_mm_mul_ps(dx, e2y), _mm_mul_ps(dy, e2x));
  __m128 det =
      _mm_add_ps(_mm_add_ps(_mm_mul_ps(e1x, px), _mm_mul_ps(e1y, py)), _mm_mul_ps(e1z, pz));
  __m128 sx = _mm_sub_ps(r.org[0], _mm_load_ps(p.v0[0]));
  __m128 sy = _mm_sub_ps(r.org[1], _mm_load_ps(p.v0[1]));
  __m128 sz = _mm_sub_ps(r.org[2], _mm_load_ps(p.v0[2]));
  __m128 inv = _mm_div_ps(one, det);
  __m128 u = _mm_mul_ps(
      _mm_add_ps(_mm_add_ps(_mm_mul_ps(sx, px), _mm_mul_ps(sy, py)), _mm_mul_ps(sz, pz)), inv);
  __m128 qx = _mm_sub_ps(_mm_mul_ps(sy, e1z), _mm_mul_ps(sz, e1y));
  __m128 qy = _mm_sub_ps(_mm_mul_ps(sz, e1x), _mm_mul_ps(sx, e1z));
  __m128 qz = _mm_sub_ps(_mm_mul_ps(sx, e1y), _mm_mul_ps(sy, e1x));
  __m128 v = _mm_mul_ps(
      _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, qx), _mm_mul_ps(dy, qy)), _mm_mul_ps(dz, qz)), inv);
  __m128 t = _mm_mul_ps(
      _mm_add_ps(_mm_add_ps(_mm_mul_ps(e2x, qx), _mm_mul_ps(e2y, qy)), _mm_mul_ps(e2z, qz)), inv);
  __m128 ok = _mm_and_ps(_mm_cmpneq_ps(det, zero), _mm_cmpge_ps(u, zero));
  ok = _mm_and_ps(ok, _mm_cmpge_ps(v, zero));
  ok = _mm_and_ps(ok, _mm_cmple_ps(_mm_add_ps(u, v), one));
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
