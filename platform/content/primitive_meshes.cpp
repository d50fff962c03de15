/*
 * Generates vertices for a cube and a sphere and joins them into triangles, with add_triangle
 * settling the winding from an outward direction so that the loops need not track corner order.
 * get builds a shape on first request and keeps it, so later callers share the same const mesh.
 */
#include "platform/content/primitive_meshes.h"

#include <cmath>

#include "platform/core/mathf.h"

namespace bq {

namespace {

// Adds a triangle wound so that its edge cross product points along `outward`.
void add_triangle(mesh& m, uint32_t a, uint32_t b, uint32_t c, vec3 outward) {
  vec3 n = cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
  // This is a squared length, so the cutoff is 1e-6. A tolerance is needed because sin(pi) in
  // float is not exactly zero and the bottom ring's points differ slightly.
  if (n.sqr_length() < 1e-12f) return;  // collapsed at a pole
  if (dot(n, outward) < 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

std::shared_ptr<mesh> make_cube() {
  auto m = std::make_shared<mesh>();
  m->name = "cube";
  const vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {1.0f, -1.0f}) {
      // Each face has its own four vertices, since its normal differs from its neighbours'. For
      // axis 1 (y), u is z and v is x.
      vec3 n = axes[axis] * sign, u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
      auto first = static_cast<uint32_t>(m->positions.size());
      const vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      for (vec2 c : corners) {
        // On the +x face, corner (1, 0) becomes (0.5, 0.5, -0.5).
        m->positions.push_back((n + u * (c.x * 2 - 1) + v * (c.y * 2 - 1)) * 0.5f);
        m->normals.push_back(n);
        m->uvs.push_back(c);
      }
      add_triangle(*m, first, first + 1, first + 2, n);
      add_triangle(*m, first, first + 2, first + 3, n);
    }
  return m;
}

std::shared_ptr<mesh> make_sphere() {
  constexpr uint32_t rings = 16, segments = 24;
  auto m = std::make_shared<mesh>();
  m->name = "sphere";
  for (uint32_t r = 0; r <= rings; ++r)
    for (uint32_t s = 0; s <= segments; ++s) {
      // Both loops include their end value: column 24 repeats column 0's positions with u = 1, so
      // the texture does not run backwards across the seam.
      float theta = pi * static_cast<float>(r) / rings;
      float phi = 2 * pi * static_cast<float>(s) / segments;
      vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
      m->positions.push_back(n * 0.5f);
      m->normals.push_back(n);
      m->uvs.push_back({static_cast<float>(s) / segments, static_cast<float>(r) / rings});
    }
  auto at = [](uint32_t r, uint32_t s) { return r * (segments + 1) + s; };
  for (uint32_t r = 0; r < rings; ++r)
    for (uint32_t s = 0; s < segments; ++s) {
      uint32_t a = at(r, s), b = at(r, s + 1), c = at(r + 1, s), d = at(r + 1, s + 1);
      // The sum is enough as an outward direction around the origin, as only the sign of the dot
      // product matters.
      vec3 centre = m->positions[a] + m->positions[b] + m->positions[c] + m->positions[d];
      add_triangle(*m, a, b, c, centre);
      add_triangle(*m, b, d, c, centre);
    }
  return m;
}

}  // namespace

std::shared_ptr<const mesh> primitive_meshes::get(std::string_view name) {
  if (auto it = made_.find(name); it != made_.end()) return it->second;
  std::shared_ptr<const mesh> m;
  if (name == "cube")
    m = make_cube();
  else if (name == "sphere")
    m = make_sphere();
  else
    return nullptr;
  made_.emplace(std::string(name), m);
  return m;
}

}  // namespace bq
