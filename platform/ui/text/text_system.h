// Labels' text from what content stores to what a renderer draws: the font
// name resolved to an installed face (legacy Hindi text decoded first), shaped
// with that face and the fallback chain, glyphs rendered once into the shared
// atlas, and the result laid out in the label's rectangle.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/text/font_library.h"
#include "platform/ui/text/glyph_atlas.h"
#include "platform/ui/text/text_layout.h"

namespace bq {

class text_system {
 public:
  text_system() = default;
  explicit text_system(std::vector<std::string> fallback_families, int atlas_size = 256,
                       int atlas_max_size = 4096);

  font_library& fonts() { return fonts_; }
  const glyph_atlas& atlas() const { return atlas_; }

  // `text` is UTF-8 as the label stores it, `font` the label's font name.
  // `error` says what could not be honoured: a font that is not installed (the
  // text is then set in the fallback fonts) or glyphs the atlas had no room for
  // (they are left out). It is left alone when all went well.
  laid_out_text layout(std::string_view text, std::string_view font, int pixel_size,
                       const text_box& box, std::string& error);

 private:
  font_library fonts_;
  glyph_atlas atlas_;
};

}  // namespace bq
