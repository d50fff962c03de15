// Materials: how a surface is drawn. Assets are shared; a renderer takes a
// private copy when a component asks for its own material.
#pragma once

#include <memory>
#include <string>

#include "platform/core/color.h"
#include "platform/render/texture.h"

namespace bq {

enum class shader_kind {
  lit,            // opaque, studio lighting
  faded,          // transparent X-ray look with a rim
  selection,      // stands out from every part colour
  unlit,          // flat colour or texture
  vertex_colored  // colours from the mesh (drawn strokes)
};

struct material {
  std::string name;
  shader_kind shader = shader_kind::lit;
  bq::color color = color::white();
  std::shared_ptr<const bq::texture> texture;
};

}  // namespace bq
