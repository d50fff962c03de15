// Checks the body tests share on generated meshes: closed surfaces, front
// faces that agree with the vertex normals, unit normals, and how far a point
// lies from a surface.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "tools/body/tri_mesh.h"

namespace bq::test {

// Every edge is used once in each direction: no holes and consistent winding.
inline ::testing::AssertionResult is_closed(const body::tri_mesh& m) {
  std::map<std::pair<uint32_t, uint32_t>, int> edges;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
    for (int e = 0; e < 3; ++e) ++edges[{m.indices[t + e], m.indices[t + (e + 1) % 3]}];
  for (auto& [edge, count] : edges) {
    auto back = edges.find({edge.second, edge.first});
    if (count != 1 || back == edges.end() || back->second != 1)
      return ::testing::AssertionFailure()
             << "edge " << edge.first << "-" << edge.second << " used " << count
             << " times, its reverse " << (back == edges.end() ? 0 : back->second);
  }
  return ::testing::AssertionSuccess();
}

// The share of triangles whose face normal (b - a) x (c - a) points the way of
// their vertex normals.
inline float facing_share(const body::tri_mesh& m) {
  size_t agree = 0, total = 0;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
    vec3 face = cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    if (face.sqr_length() == 0) continue;
    ++total;
    agree += dot(face, m.normals[a] + m.normals[b] + m.normals[c]) > 0;
  }
  return total ? float(agree) / float(total) : 0.0f;
}

inline ::testing::AssertionResult has_unit_normals(const body::tri_mesh& m) {
  if (m.normals.size() != m.positions.size())
    return ::testing::AssertionFailure() << "normal count";
  for (size_t i = 0; i < m.normals.size(); ++i)
    if (std::fabs(m.normals[i].length() - 1) > 1e-3f)
      return ::testing::AssertionFailure()
             << "normal " << i << " has length " << m.normals[i].length();
  return ::testing::AssertionSuccess();
}

// The distance from a point to the nearest triangle of the mesh.
inline float surface_distance(const body::tri_mesh& m, vec3 p) {
  float best = INFINITY;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
         c = m.positions[m.indices[t + 2]];
    vec3 n = cross(b - a, c - a);
    if (n.sqr_length() == 0) continue;
    // Inside the triangle's prism the nearest point is on its plane, else on an edge.
    bool inside = dot(cross(b - a, p - a), n) >= 0 && dot(cross(c - b, p - b), n) >= 0 &&
                  dot(cross(a - c, p - c), n) >= 0;
    float d;
    if (inside) {
      d = std::fabs(dot(p - a, n)) / n.length();
    } else {
      d = INFINITY;
      for (auto [u, v] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
        float s = std::clamp(dot(p - u, v - u) / (v - u).sqr_length(), 0.0f, 1.0f);
        d = std::min(d, (p - (u + (v - u) * s)).length());
      }
    }
    best = std::min(best, d);
  }
  return best;
}

}  // namespace bq::test
