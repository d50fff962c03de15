// A mesh as the GPU draws it: interleaved vertices (position, normal, and uv and
// colour where the mesh has them), 16-bit indices where they fit, and a vertex
// array that reads both. A mesh without normals gets flat ones: each triangle
// its own corners with the face normal, so faces stay crisp.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/geometry/mesh.h"

namespace bq {

// Vertex attribute locations every mesh program reads.
enum gl_attribute : GLuint { attr_position = 0, attr_normal = 1, attr_uv = 2, attr_color = 3 };

struct gl_mesh {
  GLuint vertex_array = 0, vertex_buffer = 0, index_buffer = 0;
  GLenum index_type = GL_UNSIGNED_SHORT;
  std::vector<submesh> draws;  // index ranges, one draw call each
  aabb bounds;                 // in the mesh's own space

  gl_mesh() = default;
  gl_mesh(const gl_mesh&) = delete;
  gl_mesh& operator=(const gl_mesh&) = delete;
  ~gl_mesh();
  // Byte offset of index i in the index buffer.
  uintptr_t index_offset(uint32_t i) const {
    return uintptr_t{i} * (index_type == GL_UNSIGNED_SHORT ? 2u : 4u);
  }
};

// nullptr with the reason in `error` when the mesh's arrays do not fit together.
std::unique_ptr<gl_mesh> upload_mesh(const mesh& m, std::string& error);

}  // namespace bq
