// A screen-space overlay the UI elements below it are laid out in. A top-level
// canvas sizes its rectangle to the screen divided by its scale, so a layout
// made for the reference resolution keeps its proportions on any window, and
// places itself so that world space under it is screen pixels, origin bottom
// left. A canvas below another element only sets the draw order of its subtree.
// Canvases draw in increasing sort order, ties in scene order.
#pragma once

#include "platform/core/vec.h"
#include "platform/scene/component.h"

namespace bq {

struct screen_info;

enum class canvas_scale_mode {
  constant_pixel_size,    // scale_factor as given
  scale_with_screen_size  // from the reference resolution
};

class canvas : public component {
  BQ_COMPONENT(canvas)
 public:
  canvas_scale_mode scale_mode = canvas_scale_mode::scale_with_screen_size;
  vec2 reference_resolution{1080, 2340};
  // 0 follows the width, 1 the height; between, a blend in log space, so that
  // at 0.5 a window twice as wide and half as high keeps the scale at 1.
  float match_width_or_height = 0;
  float scale_factor = 1;
  int sort_order = 0;

  // The scale for a screen of that size.
  float scale_for(vec2 screen) const;
  // Canvas units to screen pixels, as last laid out (1 before the first).
  float scale() const;
  // Sizes and places a top-level canvas for the screen; a nested one is left as it is.
  void fit(const screen_info& screen);
  bool is_root() const;

  void start();
};

}  // namespace bq
