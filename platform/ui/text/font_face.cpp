/*
 * Opens a font file in FreeType and in HarfBuzz, then answers glyph lookups, line metrics and
 * bitmap requests from that pair. Both library objects carry a current size, so shaping_font and
 * render each remember the last one set and change it only when a request differs. Metrics go
 * through shaping_font and so share its scale. Calls therefore change shared state even when they
 * only read results.
 */
#include "platform/ui/text/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>
#include <cstddef>

#include "platform/core/content_error.h"

namespace bq {

namespace {

// At least 1, so a requested size never equals the initial 0 in font_size_ or face_size_ and the
// first use always sets the size.
int whole_pixels(int pixel_size) { return std::max(pixel_size, 1); }

}  // namespace

std::unique_ptr<font_face> font_face::open(FT_LibraryRec_* library, const font_location& where,
                                           int id, std::string& error) {
  FT_Face face = nullptr;
  if (FT_New_Face(library, where.path.c_str(), where.face_index, &face) != 0) {
    error = "cannot read the font file " + in_quotes(where.path);
    return nullptr;
  }
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(where.path.c_str());
  if (!blob) {
    // No font_face owns the FreeType face yet, so it has to be released here.
    FT_Done_Face(face);
    error = "cannot map the font file " + in_quotes(where.path);
    return nullptr;
  }
  hb_face_t* shaping_face = hb_face_create(blob, static_cast<unsigned>(where.face_index));
  // Drops only this reference; the HarfBuzz face keeps the blob alive, as the font later keeps the
  // face.
  hb_blob_destroy(blob);
  hb_font_t* font = hb_font_create(shaping_face);
  hb_face_destroy(shaping_face);
  return std::unique_ptr<font_face>(new font_face(face, font, where, id));
}

font_face::font_face(FT_FaceRec_* face, hb_font_t* font, const font_location& where, int id)
    : face_(face), font_(font), location_(where), id_(id) {}

font_face::~font_face() {
  hb_font_destroy(font_);
  FT_Done_Face(face_);
}

uint32_t font_face::glyph_for(char32_t code_point) {
  hb_codepoint_t glyph = 0;
  return hb_font_get_nominal_glyph(font_, code_point, &glyph) ? glyph : 0;
}

hb_font_t* font_face::shaping_font(int pixel_size) {
  pixel_size = whole_pixels(pixel_size);
  if (font_size_ != pixel_size) {
    // At 16 pixels the scale is 1024, so an advance of half an em comes out as 512, or 8 pixels.
    hb_font_set_scale(font_, pixel_size * 64, pixel_size * 64);
    font_size_ = pixel_size;
  }
  return font_;
}

line_metrics font_face::metrics(int pixel_size) {
  hb_font_extents_t e{};
  hb_font_get_h_extents(shaping_font(pixel_size), &e);
  // The descender is negative, so subtracting it adds depth: 960, -256 and a gap of 64 give a line
  // height of 20.
  return {e.ascender / 64.0f, e.descender / 64.0f, (e.ascender - e.descender + e.line_gap) / 64.0f};
}

glyph_bitmap font_face::render(uint32_t glyph, int pixel_size) {
  pixel_size = whole_pixels(pixel_size);
  if (face_size_ != pixel_size) {
    // Returning before face_size_ is updated makes the next call try again.
    if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixel_size)) != 0) return {};
    face_size_ = pixel_size;
  }
  // Light hinting moves outlines only vertically, so the bitmaps keep the
  // unhinted advances that HarfBuzz shapes with; embedded bitmaps are skipped
  // so every size is anti-aliased alike.
  if (FT_Load_Glyph(face_, glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return {};
  FT_GlyphSlot slot = face_->glyph;
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return {};
  const FT_Bitmap& bm = slot->bitmap;
  if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0) return {};
  glyph_bitmap out;
  out.width = static_cast<int>(bm.width);
  out.height = static_cast<int>(bm.rows);
  out.left = slot->bitmap_left;
  out.top = slot->bitmap_top;
  out.coverage.resize(static_cast<size_t>(out.width) * out.height);
  for (int row = 0; row < out.height; ++row) {
    // Rows are pitch bytes apart, which can differ from the width, so each is copied separately
    // into the tightly packed coverage.
    const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
    std::copy(src, src + out.width, out.coverage.begin() + static_cast<ptrdiff_t>(row) * out.width);
  }
  return out;
}

}  // namespace bq
