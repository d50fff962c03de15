// One loaded font face: FreeType renders its glyphs, HarfBuzz shapes with it.
// Sizes are whole pixels (the em size); a face serves every size.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/text/font_lookup.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;

namespace bq {

// A glyph's 8-bit coverage, placed relative to the pen on the baseline.
struct glyph_bitmap {
  int width = 0, height = 0;
  int left = 0;                   // pen to the left column, pixels
  int top = 0;                    // baseline up to the top row, pixels
  std::vector<uint8_t> coverage;  // width * height, rows from the top
};

struct line_metrics {
  float ascender = 0;     // above the baseline, pixels
  float descender = 0;    // below the baseline, negative
  float line_height = 0;  // baseline to baseline
};

class font_face {
 public:
  // Null, and why in `error`, when the file cannot be read as a font.
  static std::unique_ptr<font_face> open(FT_LibraryRec_* library, const font_location& where,
                                         int id, std::string& error);
  ~font_face();
  font_face(const font_face&) = delete;
  font_face& operator=(const font_face&) = delete;

  // Unique among the faces of one library; glyph atlas keys use it.
  int id() const { return id_; }
  const font_location& location() const { return location_; }

  // The glyph the font maps the code point to; 0 (.notdef) when it has none.
  uint32_t glyph_for(char32_t code_point);
  line_metrics metrics(int pixel_size);
  // Empty for blank glyphs (spaces) and glyphs that fail to render.
  glyph_bitmap render(uint32_t glyph, int pixel_size);
  // The HarfBuzz font, scaled so that positions come out in 1/64 pixel.
  hb_font_t* shaping_font(int pixel_size);

 private:
  font_face(FT_FaceRec_* face, hb_font_t* font, const font_location& where, int id);

  FT_FaceRec_* face_;
  hb_font_t* font_;
  font_location location_;
  int id_;
  int face_size_ = 0;  // the pixel size FreeType was last set to
  int font_size_ = 0;  // the pixel size HarfBuzz was last scaled to
};

}  // namespace bq
