// A graphic that draws a string in a font, size and colour, aligned in its
// rectangle and wrapped at its width when wrapping is on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/font.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text_alignment.h"

namespace bq {

class text_label : public graphic {
  BQ_COMPONENT(text_label)
 public:
  std::string text;  // UTF-8
  std::shared_ptr<const bq::font> font;
  int32_t font_size = 14;  // canvas units
  text_alignment alignment = text_alignment::upper_left;
  // Lines break at the rectangle's width; otherwise they run past it.
  bool wrap = true;
  float line_spacing = 1;
};

}  // namespace bq
