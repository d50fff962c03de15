/*
 * Takes a label's text from UTF-8 to positioned quads: decoding, font choice, shaping, atlas
 * insertion, then layout. The shaped glyphs, their atlas places and the layout glyphs are parallel
 * arrays that share one index. Clusters index the decoded code points, so shaping and layout must
 * be given the same string.
 */
#include "platform/ui/text/text_system.h"

#include "platform/ui/text/legacy_hindi.h"
#include "platform/ui/text/text_shaper.h"
#include "platform/ui/text/utf8.h"

namespace bq {

text_system::text_system(std::vector<std::string> fallback_families, int atlas_size,
                         int atlas_max_size)
    : fonts_(std::move(fallback_families)), atlas_(atlas_size, atlas_max_size) {}

laid_out_text text_system::layout(std::string_view text, std::string_view font, int pixel_size,
                                  const text_box& box, std::string& error) {
  std::u32string code_points = utf8_to_code_points(text);
  std::string_view family = font;
  if (is_legacy_hindi_font(font)) {
    code_points = decode_legacy_hindi(code_points);
    family = legacy_hindi_drawn_family;
  }
  std::vector<font_face*> chain = fonts_.chain(fonts_.family(family, error));
  // This also guards chain.front() below.
  if (chain.empty()) return {};
  std::vector<shaped_glyph> shaped = shape_text(code_points, chain, pixel_size);

  // Every glyph goes into the atlas before any uv is read: a glyph that makes
  // the atlas grow changes the uvs of those before it.
  std::vector<const atlas_glyph*> places(shaped.size(), nullptr);
  for (size_t i = 0; i < shaped.size(); ++i) {
    const shaped_glyph& g = shaped[i];
    if (!g.face) continue;
    glyph_key key{g.face->id(), pixel_size, g.glyph};
    // Looking the key up first avoids rendering a glyph that the atlas already holds.
    places[i] = atlas_.find(key);
    if (!places[i]) places[i] = atlas_.insert(key, g.face->render(g.glyph, pixel_size));
    // A glyph without a place keeps its advance, so it leaves a gap and the rest of the line does
    // not shift.
    if (!places[i]) error = "the glyph atlas is full";
  }

  std::vector<layout_glyph> glyphs(shaped.size());
  for (size_t i = 0; i < shaped.size(); ++i) {
    layout_glyph& out = glyphs[i];
    out.cluster = shaped[i].cluster;
    out.advance = shaped[i].advance;
    out.offset = shaped[i].offset;
    if (const atlas_glyph* p = places[i]) {
      // The rectangle's y is its lower edge: a top of 10 and a height of 12 give -2, two pixels
      // below the baseline.
      out.bitmap = {static_cast<float>(p->left), static_cast<float>(p->top - p->height),
                    static_cast<float>(p->width), static_cast<float>(p->height)};
      out.uv = atlas_.uv(*p);
    }
  }
  laid_out_text result =
      layout_glyphs(code_points, glyphs, chain.front()->metrics(pixel_size), box);
  result.atlas_uv_version = atlas_.uv_version();
  return result;
}

}  // namespace bq
