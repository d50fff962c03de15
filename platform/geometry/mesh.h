// Triangle meshes as the renderer and the colliders share them: uploaded or
// indexed once, referenced by every object that shows the same shape.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vec.h"

namespace bq {

struct aabb {
  vec3 min{1e30f, 1e30f, 1e30f};
  vec3 max{-1e30f, -1e30f, -1e30f};
  bool empty() const { return min.x > max.x; }
  void add(vec3 p) {
    min = bq::min(min, p);
    max = bq::max(max, p);
  }
  vec3 center() const { return (min + max) * 0.5f; }
  vec3 size() const { return max - min; }
};

struct submesh {
  uint32_t first_index = 0;
  uint32_t index_count = 0;
};

struct mesh {
  std::string name;
  std::vector<vec3> positions;
  std::vector<vec3> normals;       // empty or one per position
  std::vector<vec2> uvs;           // empty or one per position
  std::vector<color> colors;       // empty or one per position
  std::vector<uint32_t> indices;   // triangles
  std::vector<submesh> submeshes;  // empty: one submesh of every index

  aabb bounds() const {
    aabb b;
    for (auto& p : positions) b.add(p);
    return b;
  }
  std::size_t triangle_count() const { return indices.size() / 3; }
};

}  // namespace bq
