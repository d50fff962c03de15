// Turns the UI of a scene into a batch: every active graphic in draw order, in
// its drawn colour (canvas-group alpha included), clipped to the rect masks
// above it. Images without a sprite are panels with rounded corners; sprites are
// drawn whole or sliced, and at their own aspect ratio when the image asks for
// it (simple images only: a sliced one always fills its rectangle). Labels are
// laid out by the text system at their font size times the canvas scale, and
// the layout is kept until the label's text, font, size or rectangle changes.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backends/gl/ui_batch.h"
#include "platform/ui/text/text_system.h"

namespace bq {

class graphic;
class image;
class scene;
class text_label;

class ui_batch_builder {
 public:
  explicit ui_batch_builder(text_system& text) : text_(&text) {}

  // The corner radius of panels in canvas units, so corners look alike on any
  // screen; never more than half the panel's shorter side.
  float corner_radius = 32;

  // Fills `out` (emptied first) from the scene's UI on a screen of width x height
  // pixels. What could not be drawn as asked is added to `problems`.
  void build(const scene& s, int width, int height, ui_batch& out,
             std::vector<std::string>& problems);

  // Labels whose layout is kept from the last build.
  std::size_t kept_layouts() const { return layouts_.size(); }

 private:
  struct label_layout {
    std::string text, family;
    int pixel_size = 0;
    text_box box;
    laid_out_text laid_out;
    bool used = false;  // in the current build
  };
  struct item {
    const graphic* g;
    ui_clip clip;
    bq::color color;
    float scale;                 // canvas units to pixels
    const label_layout* layout;  // labels only
  };

  label_layout& layout_of(const text_label& l, float scale, std::vector<std::string>& problems);
  void lay_out(label_layout& l, std::vector<std::string>& problems);
  void add_image(const image& img, const item& it, ui_batch& out) const;

  text_system* text_;
  std::unordered_map<const text_label*, label_layout> layouts_;
  std::vector<item> items_;  // kept to reuse its room
};

}  // namespace bq
