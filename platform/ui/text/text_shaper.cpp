/*
 * Cuts text into runs and has HarfBuzz shape them one after another into a single glyph vector.
 * shape_text extends the current run until the font or script changes or a line feed ends it;
 * flush then hands the run to shape_run, which refills the one shared buffer and appends the
 * resulting glyphs.
 */
#include "platform/ui/text/text_shaper.h"

#include <hb.h>

#include <memory>

namespace bq {

namespace {

struct buffer_deleter {
  void operator()(hb_buffer_t* b) const { hb_buffer_destroy(b); }
};

struct run {
  size_t start = 0, length = 0;
  font_face* face = nullptr;
  hb_script_t script = HB_SCRIPT_COMMON;
};

bool is_real_script(hb_script_t s) {
  return s != HB_SCRIPT_COMMON && s != HB_SCRIPT_INHERITED && s != HB_SCRIPT_UNKNOWN;
}

// Characters that are drawn as part of the character before them.
bool attaches_to_previous(hb_unicode_funcs_t* uf, char32_t cp) {
  if (cp == 0x200C || cp == 0x200D) return true;  // zero-width non-joiner and joiner
  switch (hb_unicode_general_category(uf, cp)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
      return true;
    default:
      return false;
  }
}

// The order of `fonts` is the order of preference. The span must not be empty, because front() is
// the fallback; shape_text returns early in that case.
font_face* font_for(char32_t cp, std::span<font_face* const> fonts) {
  for (font_face* f : fonts)
    if (f->glyph_for(cp) != 0) return f;
  return fonts.front();  // nobody has it: the label's own .notdef
}

void shape_run(const run& r, const std::vector<uint32_t>& text, int pixel_size, hb_buffer_t* buf,
               std::vector<shaped_glyph>& out) {
  hb_buffer_clear_contents(buf);
  // The offset and length pick the run out of the whole text, so the clusters come back as indices
  // in that text and need no adjusting.
  hb_buffer_add_utf32(buf, text.data(), static_cast<int>(text.size()),
                      static_cast<unsigned>(r.start), static_cast<int>(r.length));
  // HarfBuzz gives no direction for scripts that are written both ways; those are set left to
  // right.
  hb_direction_t dir = hb_script_get_horizontal_direction(r.script);
  hb_buffer_set_direction(buf, dir == HB_DIRECTION_INVALID ? HB_DIRECTION_LTR : dir);
  hb_buffer_set_script(buf, r.script);
  hb_shape(r.face->shaping_font(pixel_size), buf, nullptr, 0);
  unsigned n = 0;
  hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
  hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
  // Positions come in 64ths of a pixel: an x_advance of 608 becomes 9.5.
  for (unsigned i = 0; i < n; ++i)
    out.push_back({r.face, info[i].codepoint, info[i].cluster, pos[i].x_advance / 64.0f,
                   vec2{pos[i].x_offset / 64.0f, pos[i].y_offset / 64.0f}});
}

}  // namespace

std::vector<shaped_glyph> shape_text(std::u32string_view text, std::span<font_face* const> fonts,
                                     int pixel_size) {
  std::vector<shaped_glyph> out;
  if (fonts.empty()) return out;
  hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();
  std::unique_ptr<hb_buffer_t, buffer_deleter> buf(hb_buffer_create());
  // The whole text goes to every run as context; a tab is shaped as a space
  // because few fonts draw one.
  std::vector<uint32_t> code_points(text.begin(), text.end());
  // The replacement is one for one, so indices still match the caller's text.
  for (auto& cp : code_points)
    if (cp == '\t') cp = ' ';

  run current;
  auto flush = [&] {
    if (current.length) shape_run(current, code_points, pixel_size, buf.get(), out);
    // Only the length is reset. The script stays, so neutral characters that open the next line
    // start with the script of the run before them.
    current.length = 0;
  };
  for (size_t i = 0; i < code_points.size(); ++i) {
    char32_t cp = code_points[i];
    if (cp == '\n') {
      flush();
      // The entry without a face keeps the line feed's cluster in the sequence, where layout finds
      // it and ends the line.
      out.push_back({nullptr, 0, static_cast<uint32_t>(i), 0, {}});
      continue;
    }
    // A mark with no run before it, at the start of the text or after a line feed, has no base to
    // follow and picks its own font.
    font_face* face =
        current.length && attaches_to_previous(uf, cp) ? current.face : font_for(cp, fonts);
    hb_script_t script = hb_unicode_script(uf, cp);
    bool other_script =
        is_real_script(script) && is_real_script(current.script) && script != current.script;
    if (current.length && (face != current.face || other_script)) {
      hb_script_t before = current.script;
      flush();
      // Neutral characters (spaces, digits) carry the script across a font change.
      current.script = is_real_script(script) ? script : before;
    }
    if (!current.length) {
      current.start = i;
      current.face = face;
    }
    // A run that opens with neutral characters takes the script of the first real one: in "12
    // abc", set in one font, the digits are shaped as Latin with the letters.
    if (is_real_script(script)) current.script = script;
    ++current.length;
  }
  flush();
  return out;
}

}  // namespace bq
