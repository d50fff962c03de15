// A triangle mesh as the body generator builds it: positions and unit normals
// per vertex, three indices per triangle, front faces wound so that
// (b - a) x (c - a) points out of the surface. Coordinates are the engine's
// (left-handed, y up, metres); the glTF writer mirrors them on the way out.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/vec.h"

namespace bq::body {

struct tri_mesh {
  std::vector<vec3> positions;
  std::vector<vec3> normals;
  std::vector<uint32_t> indices;

  size_t triangle_count() const { return indices.size() / 3; }
  // Appends another mesh's vertices and triangles after this one's.
  void append(const tri_mesh& other);
};

}  // namespace bq::body
