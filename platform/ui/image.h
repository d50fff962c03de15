// A graphic that draws a sprite tinted by its colour, or a plain rectangle of
// that colour without one.
#pragma once

#include <memory>

#include "platform/ui/graphic.h"
#include "platform/ui/sprite.h"

namespace bq {

enum class image_type {
  simple,  // the whole sprite stretched over the rectangle
  sliced   // the sprite's borders kept at their size, the middle stretched
};

class image : public graphic {
  BQ_COMPONENT(image)
 public:
  std::shared_ptr<const bq::sprite> sprite;
  image_type type = image_type::simple;
  // Draw the sprite at its own aspect ratio, fitted inside the rectangle.
  bool preserve_aspect = false;

  // Sizes the rectangle to the sprite's pixels (one pixel per canvas unit),
  // pulling the anchors together so the size no longer follows the parent.
  void set_native_size();
};

}  // namespace bq
