/*
 * Joins meshes by concatenating their vertices and shifting the appended triangles' indices.
 */
#include "tools/body/tri_mesh.h"

namespace bq::body {

void tri_mesh::append(const tri_mesh& other) {
  // Read before the insert grows positions; with 4 vertices present, index 0 becomes 4.
  auto base = static_cast<uint32_t>(positions.size());
  positions.insert(positions.end(), other.positions.begin(), other.positions.end());
  normals.insert(normals.end(), other.normals.begin(), other.normals.end());
  indices.reserve(indices.size() + other.indices.size());
  for (uint32_t i : other.indices) indices.push_back(base + i);
}

}  // namespace bq::body
