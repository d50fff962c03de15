/*
 * Turns a mesh into GPU buffers: it checks the arrays, lays the vertices out in a byte buffer,
 * works out the draw ranges, then uploads and records the layout in a vertex array. Whether there
 * is one normal per position decides the rest: with them, vertices are shared through the mesh's
 * own indices; without them, each index becomes a vertex of its own. A GL context must be current
 * for the upload and again when the result is destroyed.
 */
#include "platform/backends/gl/gl_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace bq {

gl_mesh::~gl_mesh() {
  glDeleteVertexArrays(1, &vertex_array);
  glDeleteBuffers(1, &vertex_buffer);
  glDeleteBuffers(1, &index_buffer);
}

// A unit normal as signed normalized 10:10:10:2, a quarter the size of three floats.
static uint32_t pack_normal(vec3 n) {
  // 511 is the largest value in ten signed bits. 1.0 gives 0x1ff and -1.0 gives -511, which the
  // mask cuts to 0x201 so its sign bits do not spill into the next component.
  auto q = [](float v) {
    int i = static_cast<int>(std::lround(std::clamp(v, -1.0f, 1.0f) * 511.0f));
    return static_cast<uint32_t>(i) & 0x3ffu;
  };
  return q(n.x) | q(n.y) << 10 | q(n.z) << 20;
}

// Returns an empty string for a mesh that fits together. Normals are not checked, since a count
// that differs from the positions just selects flat shading.
static std::string check(const mesh& m) {
  const size_t n = m.positions.size();
  if (!m.uvs.empty() && m.uvs.size() != n) return "its uvs do not match its positions";
  if (!m.colors.empty() && m.colors.size() != n) return "its colours do not match its positions";
  for (uint32_t i : m.indices)
    if (i >= n) return "an index points past its vertices";
  // The sum is widened to 64 bits so that a large start plus count cannot wrap round and pass.
  for (auto& s : m.submeshes)
    if (uint64_t{s.first_index} + s.index_count > m.indices.size())
      return "a submesh runs past its indices";
  return {};
}

// Index ranges to draw: the submeshes, with neighbours that touch joined into one draw.
static std::vector<submesh> draw_ranges(const mesh& m) {
  std::vector<submesh> in = m.submeshes;
  if (in.empty()) in.push_back({0, static_cast<uint32_t>(m.indices.size())});
  std::vector<submesh> out;
  for (auto s : in) {
    // Whole triangles only, trimmed before the join: {0, 6} and {6, 3} become {0, 9}, but {0, 7}
    // and {7, 3} stay apart as {0, 6} and {7, 3}, so a leftover index does not shift the corners
    // of the next range.
    s.index_count -= s.index_count % 3;
    if (s.index_count == 0) continue;
    if (!out.empty() && out.back().first_index + out.back().index_count == s.first_index)
      out.back().index_count += s.index_count;
    else
      out.push_back(s);
  }
  return out;
}

std::unique_ptr<gl_mesh> upload_mesh(const mesh& m, std::string& error) {
  if (auto why = check(m); !why.empty()) {
    error = "mesh '" + m.name + "' cannot be drawn: " + why;
    return nullptr;
  }
  const bool smooth = m.normals.size() == m.positions.size();
  const bool has_uv = !m.uvs.empty(), has_color = !m.colors.empty();

  // Flat shading gives every index its own vertex; the index list is then 0, 1, 2, ...
  const size_t vertex_count = smooth ? m.positions.size() : m.indices.size();
  auto source = [&](size_t v) { return smooth ? v : size_t{m.indices[v]}; };
  auto normal = [&](size_t v) {
    if (smooth) return m.normals[v].normalized();
    size_t corner = v - v % 3;
    // An incomplete last triangle has no face, so its corners get a zero normal instead of a read
    // past the indices.
    if (corner + 2 >= m.indices.size()) return vec3{};
    vec3 a = m.positions[m.indices[corner]], b = m.positions[m.indices[corner + 1]],
         c = m.positions[m.indices[corner + 2]];
    return cross(b - a, c - a).normalized();
  };

  // Byte offsets within one vertex. With uvs and colours the colour sits at 24 and the stride is
  // 28; with colours alone they are 16 and 20.
  const size_t normal_at = 12, uv_at = 16, color_at = uv_at + (has_uv ? 8 : 0);
  const size_t stride = color_at + (has_color ? 4 : 0);
  std::vector<uint8_t> vertices(vertex_count * stride);
  for (size_t v = 0; v < vertex_count; ++v) {
    uint8_t* out = vertices.data() + v * stride;
    size_t s = source(v);
    std::memcpy(out, &m.positions[s], 12);
    uint32_t packed = pack_normal(normal(v));
    std::memcpy(out + normal_at, &packed, 4);
    if (has_uv) std::memcpy(out + uv_at, &m.uvs[s], 8);
    if (has_color) {
      color32 c = m.colors[s].to32();
      std::memcpy(out + color_at, &c, 4);
    }
  }

  auto g = std::make_unique<gl_mesh>();
  g->draws = draw_ranges(m);
  g->bounds = m.bounds();

  glGenVertexArrays(1, &g->vertex_array);
  glGenBuffers(1, &g->vertex_buffer);
  glGenBuffers(1, &g->index_buffer);
  // Bound before the attribute and index buffer calls below, because the vertex array records
  // both.
  glBindVertexArray(g->vertex_array);
  glBindBuffer(GL_ARRAY_BUFFER, g->vertex_buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size()), vertices.data(),
               GL_STATIC_DRAW);

  auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
  const auto gl_stride = static_cast<GLsizei>(stride);
  glEnableVertexAttribArray(attr_position);
  glVertexAttribPointer(attr_position, 3, GL_FLOAT, GL_FALSE, gl_stride, at(0));
  glEnableVertexAttribArray(attr_normal);
  glVertexAttribPointer(attr_normal, 4, GL_INT_2_10_10_10_REV, GL_TRUE, gl_stride, at(normal_at));
  if (has_uv) {
    glEnableVertexAttribArray(attr_uv);
    glVertexAttribPointer(attr_uv, 2, GL_FLOAT, GL_FALSE, gl_stride, at(uv_at));
  }
  if (has_color) {
    glEnableVertexAttribArray(attr_color);
    glVertexAttribPointer(attr_color, 4, GL_UNSIGNED_BYTE, GL_TRUE, gl_stride, at(color_at));
  }

  const size_t index_count = m.indices.size();
  auto index = [&](size_t i) { return smooth ? m.indices[i] : static_cast<uint32_t>(i); };
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->index_buffer);
  // 65536 vertices still fit 16 bits, their highest index being 65535.
  if (vertex_count <= 0x10000) {
    std::vector<uint16_t> small(index_count);
    for (size_t i = 0; i < index_count; ++i) small[i] = static_cast<uint16_t>(index(i));
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(small.size() * 2), small.data(),
                 GL_STATIC_DRAW);
  } else {
    std::vector<uint32_t> wide(index_count);
    for (size_t i = 0; i < index_count; ++i) wide[i] = index(i);
    g->index_type = GL_UNSIGNED_INT;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(wide.size() * 4), wide.data(),
                 GL_STATIC_DRAW);
  }
  // Unbound so that a later index buffer binding cannot change this vertex array.
  glBindVertexArray(0);
  return g;
}

}  // namespace bq
