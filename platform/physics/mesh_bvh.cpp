/*
 * Builds a tree over triangles, stores their corners in packets of four, and answers rays from the
 * two. Building gathers usable triangles and their boxes, builds the tree, then packs the corners
 * in leaf order, so packet k always belongs to leaf k. Queries hand nodes and packets to the wide
 * or narrow walk, picked by one process-wide switch. A placement reuses the packets unchanged,
 * with refitted world boxes and the matrix passed along.
 */
#include "platform/physics/mesh_bvh.h"

#include "platform/physics/avx2_region.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The triangle walks for every machine, then the tree walk and the triangle walks again
// for machines with AVX2.
#include "platform/physics/mesh_walk.inl"
BQ_AVX2_BEGIN
#define BQ_BVH_WALK_AVX2
#include "platform/physics/bvh_walk.inl"
#include "platform/physics/mesh_walk.inl"
#undef BQ_BVH_WALK_AVX2
BQ_AVX2_END

namespace bq {

namespace {

bool finite(vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

bool has_avx2() {
  __builtin_cpu_init();  // in case the first ray comes from a static initializer
  return __builtin_cpu_supports("avx2");
}

// The machine is asked once: it cannot change while the program runs.
bool& wide() {
  // Returned by reference, so set_wide_walks() writes the same flag that the queries read.
  static bool on = has_avx2();
  return on;
}

}  // namespace

std::optional<mesh_bvh::hit> mesh_bvh::nearest(const bvh_ray& r, float max_distance,
                                               owner_filter accept) const {
  // A stopped build leaves no nodes, and then there are no packets to walk either.
  if (!tree_.nodes()) return std::nullopt;
  // Goes in as the limit and comes back as the distance of the best hit.
  float t = max_distance;
  packet_lane best = wide() ? walk_avx2::nearest(tree_.nodes(), packets_.data(), r, t, accept)
                            : walk_sse::nearest(tree_.nodes(), packets_.data(), r, t, accept);
  if (!best.packet) return std::nullopt;
  return hit_of(best, t);
}

bool mesh_bvh::wide_walks() { return wide(); }
// The machine is asked again here because running the AVX2 walk without support would be an
// illegal instruction.
void mesh_bvh::set_wide_walks(bool on) { wide() = on && has_avx2(); }

void mesh_bvh::all_hits(const bvh_ray& r, float max_distance, owner_filter accept,
                        lane_sink each) const {
  if (!tree_.nodes()) return;
  if (wide())
    walk_avx2::all_hits(tree_.nodes(), packets_.data(), r, max_distance, accept, each);
  else
    walk_sse::all_hits(tree_.nodes(), packets_.data(), r, max_distance, accept, each);
}

std::optional<mesh_bvh::hit> mesh_bvh::intersect(const placement& at, const bvh_ray& r,
                                                 float max_distance) const {
  if (at.nodes.empty()) return std::nullopt;
  float t = max_distance;
  const bvh_node* nodes = at.nodes.data();
  packet_lane best = wide() ? walk_avx2::placed_nearest(nodes, packets_.data(), at.to_world, r, t)
                            : walk_sse::placed_nearest(nodes, packets_.data(), at.to_world, r, t);
  if (!best.packet) return std::nullopt;
  // The normal as a packet of the placed corners gives it.
  const mat4& m = at.to_world;
  // The corners are placed before the cross product, not the stored normal turned: this stays
  // right under uneven scale, and gives the same rounding as a tree built over placed corners.
  vec3 a = m.transform_point(best.packet->at(0, best.lane));
  vec3 b = m.transform_point(best.packet->at(1, best.lane));
  vec3 c = m.transform_point(best.packet->at(2, best.lane));
  return hit{t, best.packet->triangle[best.lane], best.owner(), cross(b - a, c - a)};
}

mesh_bvh::placement mesh_bvh::place(const mat4& to_world) const {
  // Each triangle's world box, by its item id; those that do not stay finite stay empty.
  std::vector<aabb> boxes(triangles_);
  const auto& leaves = tree_.leaves();
  const auto& order = tree_.order();
  for (std::size_t k = 0; k < packets_.size(); ++k)
    for (uint32_t j = 0; j < leaves[k].count; ++j) {
      // Lane j of packet k holds item order[first + j], the mapping pack() wrote. A leaf with
      // first 8 and count 3 fills lanes 0 to 2 from order[8] to order[10]. Spare lanes are never
      // visited.
      vec3 a = to_world.transform_point(packets_[k].at(0, static_cast<int>(j)));
      vec3 b = to_world.transform_point(packets_[k].at(1, static_cast<int>(j)));
      vec3 c = to_world.transform_point(packets_[k].at(2, static_cast<int>(j)));
      if (!finite(a) || !finite(b) || !finite(c)) continue;
      boxes[order[leaves[k].first + j]] = {min(min(a, b), c), max(max(a, b), c)};
    }
  // Only the boxes are new: the tree keeps its shape, so the packets still match its leaves.
  return {to_world, tree_.refitted(boxes)};
}

mesh_bvh::mesh_bvh(const mesh& m) {
  const part own{&m, nullptr, 0};
  build({&own, 1}, {});
}

mesh_bvh::mesh_bvh(std::span<const part> parts, std::stop_token stop) { build(parts, stop); }

void mesh_bvh::build(std::span<const part> parts, std::stop_token stop) {
  std::size_t total = 0;
  for (const part& p : parts) total += p.shape->triangle_count();
  std::vector<corners> triangles;
  triangles.reserve(total);
  std::vector<aabb> boxes;
  boxes.reserve(total);
  std::vector<vec3> placed;
  for (const part& p : parts) {
    // Leaving here is harmless to queries: the tree has not been built yet and the triangle count
    // is still zero.
    if (stop.stop_requested()) return;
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
      // Dropped triangles leave a gap between mesh index and item id. If triangle 1 of three is
      // dropped, the others keep indices 0 and 2 for reporting hits but become items 0 and 1.
      if (i0 >= pos.size() || i1 >= pos.size() || i2 >= pos.size()) continue;
      vec3 a = pos[i0], b = pos[i1], c = pos[i2];
      if (!finite(a) || !finite(b) || !finite(c)) continue;
      // Pushed together with its box below, so one item id indexes both arrays; the tree's order
      // refers to these ids.
      triangles.push_back({a, b, c, static_cast<uint32_t>(t), p.owner});
      // Plain min and max: the corners are finite, so the NaN care of fmin is not needed.
      auto lo = [](float x, float y, float z) { return std::min(x, std::min(y, z)); };
      auto hi = [](float x, float y, float z) { return std::max(x, std::max(y, z)); };
      boxes.push_back({{lo(a.x, b.x, c.x), lo(a.y, b.y, c.y), lo(a.z, b.z, c.z)},
                       {hi(a.x, b.x, c.x), hi(a.y, b.y, c.y), hi(a.z, b.z, c.z)}});
    }
  }
  tree_.build(boxes, 4, 2, stop);  // a leaf is one packet; a node's child up to two
  // The tree may have been cut short, so it is discarded before anything is packed from it.
  if (stop.stop_requested()) {
    tree_ = {};
    return;
  }
  pack(triangles);
  triangles_ = triangles.size();
  cover_ = tree_.cover(2);
}

void mesh_bvh::pack(const std::vector<corners>& triangles) {
  const auto& order = tree_.order();
  packets_.resize(tree_.leaves().size());
  for (std::size_t k = 0; k < packets_.size(); ++k) {
    triangle_packet& p = packets_[k];  // zeroed: spare lanes stay degenerate and never hit
    const bvh::leaf& l = tree_.leaves()[k];
    for (uint32_t j = 0; j < l.count; ++j) {
      // Leaves name runs of the order array, not of the triangles, hence the double lookup.
      const corners& t = triangles[order[l.first + j]];
      const vec3* c[3] = {&t.a, &t.b, &t.c};
      for (int q = 0; q < 3; ++q)
        for (int ax = 0; ax < 3; ++ax) p.corner[q][ax][j] = (*c[q])[ax];
      p.triangle[j] = t.triangle;
      p.owner[j] = t.owner;
    }
  }
}

std::size_t mesh_bvh::memory_bytes() const {
  return tree_.node_count() * sizeof(bvh_node) + packets_.size() * sizeof(triangle_packet) +
         tree_.leaves().size() * sizeof(bvh::leaf) + tree_.order().size() * sizeof(uint32_t);
}

}  // namespace bq
