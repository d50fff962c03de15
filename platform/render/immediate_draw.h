// Drawing in screen pixels from a camera's post-render hook: triangle strips and
// quads with a colour per vertex, unlit, opaque and double-sided, laid over the
// scene before the UI. Origin bottom left, one unit per pixel.
#pragma once

#include <span>

#include "platform/core/color.h"
#include "platform/core/vec.h"

namespace bq {

struct immediate_vertex {
  vec2 position;  // pixels
  bq::color color;
  constexpr bool operator==(const immediate_vertex&) const = default;
};

class immediate_draw {
 public:
  virtual ~immediate_draw() = default;
  // Every vertex after the second closes a triangle with the two before it; fewer
  // than three draw nothing. Only what is drawn after the scene of this frame shows.
  virtual void triangle_strip(std::span<const immediate_vertex> vertices) = 0;
  // Four corners in order around the quad, either way round.
  void quad(immediate_vertex a, immediate_vertex b, immediate_vertex c, immediate_vertex d) {
    const immediate_vertex strip[] = {a, b, d, c};
    triangle_strip(strip);
  }
};

}  // namespace bq
