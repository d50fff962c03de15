// The UI of one frame as the GPU draws it: quads in screen pixels in draw order,
// cut to their clip boxes, grouped into runs that each take one draw call. The
// quads are axis-aligned, so cutting them here is exact and, unlike a scissor
// box, lets masked content share a run with the rest. Plain and glyph quads fit
// any run; an image quad starts a new run only when its texture differs from
// the run's. So a screen of panels and labels is one draw however busy it is.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vec.h"
#include "platform/render/texture.h"
#include "platform/ui/rect.h"

namespace bq {

// How the fragment shader fills a quad; stored in the vertex as a float.
enum class ui_fill { panel = 0, image = 1, glyphs = 2 };

struct ui_vertex {
  vec2 position;  // pixels, origin bottom left
  vec2 uv;        // v grows downwards, with the texture's rows
  bq::color color;
  // Panels only: where the vertex sits from the panel's centre, the panel's half
  // extent and its corner radius, all in pixels, for the rounded-rectangle edge.
  vec2 local;
  vec2 half_size;
  float radius = 0;
  float fill = 0;
};

// The pixels a quad may cover: x0, y0 inclusive, x1, y1 exclusive.
struct ui_clip {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  ui_clip intersect(const ui_clip& o) const;
  // The pixels whose centres lie in the rectangle.
  static ui_clip covering(const rect& r);
  bool operator==(const ui_clip&) const = default;
};

struct ui_run {
  std::shared_ptr<const texture> image;  // what image quads sample; null when none is in the run
  uint32_t first_index = 0, index_count = 0;
};

class ui_batch {
 public:
  void clear();
  // Each adds a quad cut to `clip`; what lies outside it adds nothing.
  // A rectangle of one colour with corners rounded by `radius` pixels.
  void panel(const rect& screen, const bq::color& c, float radius, const ui_clip& clip);
  // Part of a texture, `uv` with its y at the top edge as the texture's rows go.
  void image(const rect& screen, const rect& uv, const bq::color& c,
             std::shared_ptr<const texture> t, const ui_clip& clip);
  // Coverage from the glyph atlas tinting the colour; `uv` as for image().
  void glyphs(const rect& screen, const rect& uv, const bq::color& c, const ui_clip& clip);

  const std::vector<ui_vertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<ui_run>& runs() const { return runs_; }
  bool empty() const { return runs_.empty(); }

 private:
  void quad(const rect& screen, const rect& uv, const bq::color& c, ui_fill fill, float radius,
            const std::shared_ptr<const texture>& t, const ui_clip& clip);
  // The run the next quad joins: the last one, unless the texture differs.
  void join_run(const std::shared_ptr<const texture>& t);

  std::vector<ui_vertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<ui_run> runs_;
};

}  // namespace bq
