// What a frame draws, and in which order for each camera: the opaque kinds
// first, grouped by shader and nearest first so hidden surfaces skip shading,
// then the transparent ones farthest first so they blend over what is behind.
#pragma once

#include <vector>

#include "platform/core/mat4.h"
#include "platform/render/material.h"

namespace bq {

struct gl_mesh;

struct draw_item {
  const gl_mesh* mesh;
  const bq::material* material;
  mat4 model;
  vec3 center;      // of the world bounds
  bool mirrored;    // a negative scale turns the winding around
  float depth = 0;  // along the current camera's view
};

// Sorts the items for a camera with that view matrix (camera space looks down -z).
void order_for_camera(std::vector<draw_item>& items, const mat4& view);

}  // namespace bq
