// Shaping with HarfBuzz: code points to glyphs with advances and offsets. The
// text is cut into runs of one font and one script; each character takes the
// first font of the chain that has it (marks and joiners stay with the font of
// their base), and each run is shaped with its script and that script's direction.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/vec.h"
#include "platform/ui/text/font_face.h"

namespace bq {

struct shaped_glyph {
  font_face* face = nullptr;  // null for a line feed, which has no glyph
  uint32_t glyph = 0;         // 0 is the font's .notdef box
  uint32_t cluster = 0;       // index in the text of the first code point it shows
  float advance = 0;          // pixels along x
  vec2 offset;                // pixels from the pen, y up
};

// Glyphs in text order; empty when `fonts` is.
std::vector<shaped_glyph> shape_text(std::u32string_view text, std::span<font_face* const> fonts,
                                     int pixel_size);

}  // namespace bq
