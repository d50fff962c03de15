// The glyph atlas: one 8-bit coverage texture that every label draws from.
// Glyphs are packed on shelves with a blank pixel around each, so filtering
// never bleeds one glyph into its neighbour. When a glyph does not fit the
// texture doubles (the narrower side first) up to a maximum size; glyphs keep
// their texel places when it grows, only their uv rectangles change.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/ui/rect.h"
#include "platform/ui/text/font_face.h"

namespace bq {

struct glyph_key {
  int font = 0;  // font_face::id()
  int pixel_size = 0;
  uint32_t glyph = 0;
  auto operator<=>(const glyph_key&) const = default;
};

struct atlas_glyph {
  int x = 0, y = 0;           // top-left texel; rows count from the texture's top
  int width = 0, height = 0;  // 0 for blank glyphs, which take no space
  int left = 0, top = 0;      // the bitmap's place from the pen, as in glyph_bitmap
};

class glyph_atlas {
 public:
  // Sizes are rounded up to powers of two.
  explicit glyph_atlas(int initial_size = 256, int max_size = 4096);

  const atlas_glyph* find(const glyph_key& key) const;
  // The glyph's place, copying its coverage in on first insertion (later ones
  // return the place it already has). Null when it cannot fit even at the
  // maximum size, or when the coverage does not match the bitmap's size.
  const atlas_glyph* insert(const glyph_key& key, const glyph_bitmap& bitmap);

  int width() const { return width_; }
  int height() const { return height_; }
  // width * height coverage values, rows from the top.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Changes whenever pixels change: the texture needs uploading again.
  uint64_t pixels_version() const { return pixels_version_; }
  // Changes whenever the size changes: uv rectangles computed before are stale.
  uint64_t uv_version() const { return uv_version_; }

  // The glyph's texels as fractions of the texture: x, y its top-left corner
  // (v grows downwards, with the rows), width and height its extent.
  rect uv(const atlas_glyph& g) const;

 private:
  struct shelf {
    int y = 0, height = 0, used_width = 0;
  };

  bool place(int w, int h, int& x, int& y);
  bool grow();

  int width_, height_, max_size_;
  std::vector<uint8_t> pixels_;
  std::vector<shelf> shelves_;
  std::map<glyph_key, atlas_glyph> glyphs_;
  uint64_t pixels_version_ = 0;
  uint64_t uv_version_ = 0;
};

}  // namespace bq
