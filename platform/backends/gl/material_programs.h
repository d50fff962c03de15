// The GPU programs of the material shader kinds, one program each, all built
// from one shader source with the kind's features switched on, and the fixed
// pipeline state each kind draws with.
#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <memory>
#include <string>

#include "platform/backends/gl/gl_program.h"
#include "platform/render/material.h"

namespace bq {

inline constexpr int shader_kind_count = 5;

struct shader_state {
  bool transparent;   // blended after the opaque kinds, farthest first, no depth write
  bool double_sided;  // no face culling
};

// Faded parts show their front faces only: body meshes are closed, and one layer
// per part keeps the blend free of the order triangles come in within a mesh.
constexpr shader_state state_of(shader_kind k) {
  switch (k) {
    case shader_kind::faded:
      return {true, false};
    case shader_kind::vertex_colored:  // drawn strokes are ribbons seen from both sides
      return {false, true};
    default:
      return {false, false};
  }
}

struct material_program {
  std::unique_ptr<gl_program> program;
  shader_state state;
  bool textured;
  GLint mvp, model_view, normal_matrix, color, perspective;
};

class material_programs {
 public:
  // nullptr with the compiler's log in `error` when a kind's program does not build.
  static std::unique_ptr<material_programs> build(std::string& error);
  const material_program& of(shader_kind k) const { return kinds_[static_cast<size_t>(k)]; }

 private:
  std::array<material_program, shader_kind_count> kinds_;
};

}  // namespace bq
