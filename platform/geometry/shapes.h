// Meshes built from a few numbers: a cube, a triangle and closed sphere-like
// surfaces, for scenes made in code (the physics tests and benchmarks).
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/mathf.h"
#include "platform/geometry/mesh.h"

namespace bq {

// A cube of edge `size` centred on the origin, 12 triangles.
inline std::shared_ptr<const mesh> cube_mesh(float size = 1) {
  auto m = std::make_shared<mesh>();
  float h = size / 2;
  for (int i = 0; i < 8; ++i)
    m->positions.push_back({i & 1 ? h : -h, i & 2 ? h : -h, i & 4 ? h : -h});
  // Two triangles per face, each face listed by its four corners.
  const uint32_t faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (auto& f : faces) m->indices.insert(m->indices.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
  return m;
}

inline std::shared_ptr<const mesh> triangle_mesh(vec3 a, vec3 b, vec3 c) {
  auto m = std::make_shared<mesh>();
  m->positions = {a, b, c};
  m->indices = {0, 1, 2};
  return m;
}

// A closed sphere-like surface: rings of latitude between two shared pole
// vertices, each point at radius(direction) from the centre.
inline std::shared_ptr<const mesh> sphere_mesh(int rings, int segments,
                                               const std::function<float(vec3)>& radius) {
  auto m = std::make_shared<mesh>();
  auto at = [&](vec3 n) { m->positions.push_back(n * radius(n)); };
  at({0, 1, 0});
  for (int r = 1; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      float lat = pi * r / rings, lon = 2 * pi * s / segments;
      at({std::sin(lat) * std::cos(lon), std::cos(lat), std::sin(lat) * std::sin(lon)});
    }
  at({0, -1, 0});
  auto ring = [&](int r, int s) {
    return static_cast<uint32_t>(1 + (r - 1) * segments + s % segments);
  };
  auto bottom = static_cast<uint32_t>(m->positions.size() - 1);
  for (int s = 0; s < segments; ++s) {
    m->indices.insert(m->indices.end(), {0, ring(1, s + 1), ring(1, s)});
    for (int r = 1; r + 1 < rings; ++r)
      m->indices.insert(m->indices.end(), {ring(r, s), ring(r, s + 1), ring(r + 1, s + 1),
                                           ring(r, s), ring(r + 1, s + 1), ring(r + 1, s)});
    m->indices.insert(m->indices.end(), {bottom, ring(rings - 1, s), ring(rings - 1, s + 1)});
  }
  return m;
}

inline std::shared_ptr<const mesh> sphere_mesh(float radius, int rings, int segments) {
  return sphere_mesh(rings, segments, [radius](vec3) { return radius; });
}

}  // namespace bq
