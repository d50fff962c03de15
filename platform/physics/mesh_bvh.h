// The triangles of one mesh in a bvh, in the mesh's own space. Each leaf keeps
// its triangles as one packet of four (first vertex and two edges), so the ray
// test runs on four triangles at once and never reads the mesh again.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/vec.h"
#include "platform/physics/bvh.h"
#include "platform/render/mesh.h"

namespace bq {

class mesh_bvh {
 public:
  // Triangles with an index outside the positions or a non-finite corner are left out.
  explicit mesh_bvh(const mesh& m);

  // The box of triangle t, or an empty box for a triangle left out as above.
  static aabb triangle_box(const mesh& m, std::size_t t);

  struct hit {
    float distance;  // in multiples of the ray's direction
    uint32_t triangle;
    vec3 normal;  // unnormalized, in mesh space, on the triangle's winding side
  };
  // The nearest triangle, either face, at a distance in [0, max_distance]. Of
  // triangles at the same distance the lowest index wins.
  std::optional<hit> intersect(const bvh_ray& r, float max_distance) const;

  std::size_t triangle_count() const { return triangles_; }
  // Up to 64 boxes that together hold every triangle, for a tight world box of a turned mesh.
  const std::vector<aabb>& cover() const { return cover_; }
  // What the tree and its packets take, for sizing.
  std::size_t memory_bytes() const;

 private:
  struct alignas(16) packet {
    float v0[3][4], e1[3][4], e2[3][4];  // [axis][lane]
    uint32_t triangle[4];
  };

  bvh tree_;
  std::vector<packet> packets_;  // one per leaf of tree_
  std::vector<aabb> cover_;
  std::size_t triangles_ = 0;
};

}  // namespace bq
