// Laying out shaped text in a label's rectangle: lines broken at spaces and
// between CJK characters (and inside a word too long for a line), explicit line
// feeds, horizontal and vertical alignment, and the quads a renderer draws.
// Screen coordinates are pixels with y up; line origins sit on whole pixels so
// glyph bitmaps land texel for pixel.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/vec.h"
#include "platform/ui/rect.h"
#include "platform/ui/text/font_face.h"
#include "platform/ui/text_alignment.h"

namespace bq {

struct text_box {
  rect area;
  text_alignment alignment = text_alignment::upper_left;
  // Lines wider than the area break; without wrapping only line feeds do, and
  // lines may stick out of the area. Lines below the area always may.
  bool wrap = true;
  float line_spacing = 1;  // baseline to baseline, in the font's line heights
};

// A shaped glyph as layout needs it.
struct layout_glyph {
  uint32_t cluster = 0;  // index in the text of the first code point it shows
  float advance = 0;
  vec2 offset;  // from the pen, y up
  rect bitmap;  // what it draws, relative to the pen on the baseline; empty draws nothing
  rect uv;      // where that is in the atlas
};

struct text_quad {
  rect screen;  // pixels, y up
  rect uv;      // as glyph_atlas::uv gives it: uv.y is the quad's top edge
  bool operator==(const text_quad&) const = default;
};

struct laid_out_text {
  std::vector<text_quad> quads;  // in text order
  rect bounds;                   // the lines' advances across, their line heights down
  int lines = 0;
  uint64_t atlas_uv_version = 0;  // the atlas's uv_version() when the uvs were taken
};

// Glyphs are in text order, grouped by cluster (left-to-right scripts).
laid_out_text layout_glyphs(std::u32string_view text, std::span<const layout_glyph> glyphs,
                            const line_metrics& metrics, const text_box& box);

}  // namespace bq
