// The base of what the UI draws, images and labels: a colour, whether it takes
// part in the UI ray cast, and its place in a canvas.
#pragma once

#include <string_view>

#include "platform/core/color.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"

namespace bq {

class canvas;
class rect_transform;

class graphic : public component {
 public:
  // How content messages name a reference to any graphic.
  static constexpr std::string_view type_name = "graphic";

  bq::color color = bq::color::white();
  // Whether presses and the over-UI queries see this graphic.
  bool raycast_target = true;

  // The rect_transform of this object; without one the graphic has no place on screen.
  bq::rect_transform* rect_transform() const;
  // The nearest canvas at or above this object.
  bq::canvas* canvas() const;
  // The colour with its alpha multiplied by the canvas groups above.
  bq::color drawn_color() const;
  // Whether the screen point lies in the rectangle and inside every mask above.
  bool contains_screen_point(vec2 screen) const;
};

}  // namespace bq
