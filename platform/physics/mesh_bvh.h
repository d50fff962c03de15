// Triangles in a bvh: those of one mesh in its own space, or those of many meshes
// placed in the world, each triangle tagged with the part (owner) it came from.
// Each leaf keeps its triangles as one packet of four (their corners), so the
// ray test runs on four triangles at once and never reads the meshes again; a
// node's child holds up to two packets side by side, one fewer level to fetch.
// The test is watertight: a ray through an edge two triangles share meets at
// least one of them, however far away its origin. A hit counts where the ray
// also meets the triangle's own box, and no nearer than where it enters that
// box (the two differ only by rounding, for rays nearly in the triangle's
// plane): every box above holds it, so no walk culls a hit within its limit,
// and every tree over the same triangles finds the same hits to the bit.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stop_token>
#include <type_traits>
#include <vector>

#include "platform/core/mat4.h"
#include "platform/core/vec.h"
#include "platform/geometry/mesh.h"
#include "platform/physics/bvh.h"

namespace bq {

// Four triangles side by side, a lane each, for the ray test to take at once: the corners as
// [corner][axis][lane], then the triangles' indices in their meshes and their owners.
// Spare lanes are all zeros, a degenerate triangle that never hits.
struct alignas(16) triangle_packet {
  float corner[3][3][4];
  uint32_t triangle[4], owner[4];
  vec3 at(int k, int lane) const {
    return {corner[k][0][lane], corner[k][1][lane], corner[k][2][lane]};
  }
  vec3 normal(int lane) const {
    vec3 a = at(0, lane);
    return cross(at(1, lane) - a, at(2, lane) - a);
  }
};

// One triangle of a packet, as the walks (mesh_walk.inl) report it.
struct packet_lane {
  const triangle_packet* packet = nullptr;
  int lane = 0;
  uint32_t owner() const { return packet->owner[lane]; }
  // Orders triangles at the same distance: owner first, then index.
  uint64_t key() const {
    return (static_cast<uint64_t>(packet->owner[lane]) << 32) | packet->triangle[lane];
  }
};

// A caller's choice of owners and its taker of hits, behind plain function pointers so the
// walks can live in mesh_bvh.cpp, compiled once per instruction set. Both are called only for
// triangles the ray meets.
struct owner_filter {
  void* context;
  bool (*accepts)(void*, uint32_t owner);
};
struct lane_sink {
  void* context;
  void (*take)(void*, const packet_lane&, float distance);
};

class mesh_bvh {
 public:
  // Triangles with an index outside the positions or a non-finite corner are left out.
  explicit mesh_bvh(const mesh& m);
  // A mesh placed in the world; its triangles carry `owner`.
  struct part {
    const mesh* shape;
    const mat4* to_world;  // nullptr: the mesh's own space
    uint32_t owner;
  };
  // Every part's triangles in world space, in one tree. A build told to stop leaves it empty.
  explicit mesh_bvh(std::span<const part> parts, std::stop_token stop = {});

  struct hit {
    float distance;     // in multiples of the ray's direction
    uint32_t triangle;  // in its part's mesh
    uint32_t owner;
    vec3 normal;  // unnormalized, in the tree's space, on the triangle's winding side
  };
  // The nearest triangle, either face, at a distance in [0, max_distance]. Of
  // triangles at the same distance the lowest (owner, index) wins.
  std::optional<hit> intersect(const bvh_ray& r, float max_distance) const {
    return intersect(r, max_distance, [](uint32_t) { return true; });
  }
  // The same among the triangles of owners that accept(owner) lets through; it is
  // asked only about triangles the ray meets.
  template <class Accept>
  std::optional<hit> intersect(const bvh_ray& r, float max_distance, Accept&& accept) const;
  // The tree's triangles placed in the world by a matrix, for rays in world space without a
  // tree of their own: the world boxes of this tree's subtrees, around the placed corners.
  struct placement {
    mat4 to_world;
    bvh::node_array nodes;
  };
  placement place(const mat4& to_world) const;
  // The nearest placed triangle, found as a tree built over the placed mesh (part::to_world)
  // would find it: the same corners, tests and ties, so the same hit to the bit. Its normal
  // is in world space.
  std::optional<hit> intersect(const placement& at, const bvh_ray& r, float max_distance) const;

  // Calls each(hit) for every triangle of an accepted owner the ray meets within
  // [0, max_distance], in no particular order.
  template <class Accept, class Each>
  void for_each_hit(const bvh_ray& r, float max_distance, Accept&& accept, Each&& each) const;

  std::size_t triangle_count() const { return triangles_; }
  // Up to 64 boxes that together hold every triangle, for a tight world box of a turned mesh.
  const std::vector<aabb>& cover() const { return cover_; }
  // What the tree and its packets take, for sizing.
  std::size_t memory_bytes() const;

  // Whether the walks run eight lanes at a time, as they do on machines with AVX2. Both widths
  // find the same hits; tests switch to four lanes to hold them to that. Not thread-safe.
  static bool wide_walks();
  static void set_wide_walks(bool on);  // stays off on machines without AVX2

 private:
  template <class Accept>
  static owner_filter filter_of(Accept& accept) {
    using A = std::remove_reference_t<Accept>;
    return {const_cast<void*>(static_cast<const void*>(&accept)), [](void* a, uint32_t owner) {
              return static_cast<bool>((*static_cast<A*>(a))(owner));
            }};
  }
  static hit hit_of(const packet_lane& l, float distance) {
    return {distance, l.packet->triangle[l.lane], l.owner(), l.packet->normal(l.lane)};
  }
  std::optional<hit> nearest(const bvh_ray& r, float max_distance, owner_filter accept) const;
  void all_hits(const bvh_ray& r, float max_distance, owner_filter accept, lane_sink each) const;
  void build(std::span<const part> parts, std::stop_token stop);
  // Fills packets_ from the leaves of tree_ over these triangles.
  struct corners {
    vec3 a, b, c;
    uint32_t triangle, owner;
  };
  void pack(const std::vector<corners>& triangles);

  bvh tree_;
  std::vector<triangle_packet, huge_page_allocator<triangle_packet>>
      packets_;  // one per leaf of tree_
  std::vector<aabb> cover_;
  std::size_t triangles_ = 0;
};

template <class Accept>
std::optional<mesh_bvh::hit> mesh_bvh::intersect(const bvh_ray& r, float max_distance,
                                                 Accept&& accept) const {
  return nearest(r, max_distance, filter_of(accept));
}

template <class Accept, class Each>
void mesh_bvh::for_each_hit(const bvh_ray& r, float max_distance, Accept&& accept,
                            Each&& each) const {
  using E = std::remove_reference_t<Each>;
  all_hits(r, max_distance, filter_of(accept),
           {&each, [](void* e, const packet_lane& l, float distance) {
              (*static_cast<E*>(e))(hit_of(l, distance));
            }});
}

}  // namespace bq
