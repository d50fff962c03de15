/*
 * Packs glyph bitmaps into one coverage texture and remembers where each went. insert looks up the
 * key, then asks place for a cell, calling grow and trying again until the cell fits or the size
 * limit is reached, and copies the coverage in row by row. Shelves and glyphs are stored in
 * texels, so growing leaves them valid.
 */
#include "platform/ui/text/glyph_atlas.h"

#include <algorithm>
#include <bit>
#include <cstddef>

namespace bq {

namespace {

int power_of_two(int n) {
  return static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(n, 1))));
}

}  // namespace

glyph_atlas::glyph_atlas(int initial_size, int max_size)
    : width_(power_of_two(initial_size)),
      height_(width_),
      max_size_(std::max(power_of_two(max_size), width_)),
      pixels_(static_cast<size_t>(width_) * height_, 0) {}

const atlas_glyph* glyph_atlas::find(const glyph_key& key) const {
  auto it = glyphs_.find(key);
  return it == glyphs_.end() ? nullptr : &it->second;
}

const atlas_glyph* glyph_atlas::insert(const glyph_key& key, const glyph_bitmap& bitmap) {
  if (const atlas_glyph* known = find(key)) return known;
  atlas_glyph g;
  g.left = bitmap.left;
  g.top = bitmap.top;
  if (bitmap.width > 0 && bitmap.height > 0) {
    if (bitmap.coverage.size() != static_cast<size_t>(bitmap.width) * bitmap.height) return nullptr;
    int x = 0, y = 0;
    // A failed place leaves the shelves untouched, so it can be retried after each growth. A
    // 300x20 glyph in an empty 256x256 atlas needs a 301-wide cell, so the width doubles to 512
    // and the second try succeeds.
    while (!place(bitmap.width, bitmap.height, x, y))
      if (!grow()) return nullptr;
    g.x = x;
    g.y = y;
    g.width = bitmap.width;
    g.height = bitmap.height;
    for (int row = 0; row < g.height; ++row) {
      auto src = bitmap.coverage.begin() + static_cast<ptrdiff_t>(row) * g.width;
      std::copy(src, src + g.width, pixels_.begin() + static_cast<ptrdiff_t>(y + row) * width_ + x);
    }
    ++pixels_version_;
  }
  // Blank glyphs are stored too, with zero size, so find knows them next time. Map nodes do not
  // move, so the returned pointer survives later insertions.
  return &glyphs_.emplace(key, g).first->second;
}

// Each glyph takes a cell one texel wider and taller than itself and sits at
// the cell's bottom right, so a blank texel lies between any two glyphs.
bool glyph_atlas::place(int w, int h, int& x, int& y) {
  int cell_w = w + 1, cell_h = h + 1;
  shelf* best = nullptr;
  // The lowest shelf that is tall enough wins, which keeps tall shelves free for tall glyphs.
  for (auto& s : shelves_)
    if (s.height >= cell_h && s.used_width + cell_w <= width_ && (!best || s.height < best->height))
      best = &s;
  if (!best) {
    // Shelves are stacked in order, so the last one's lower edge is the first free row.
    int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    if (top + cell_h > height_ || cell_w > width_) return false;
    shelves_.push_back({top, cell_h, 0});
    best = &shelves_.back();
  }
  x = best->used_width + 1;
  y = best->y + 1;
  best->used_width += cell_w;
  return true;
}

bool glyph_atlas::grow() {
  int new_width = width_, new_height = height_;
  if (width_ <= height_ && width_ < max_size_)
    new_width *= 2;
  else if (height_ < max_size_)
    new_height *= 2;
  else if (width_ < max_size_)
    new_width *= 2;
  else
    return false;
  std::vector<uint8_t> grown(static_cast<size_t>(new_width) * new_height, 0);
  // A wider texture has a longer row stride, so rows are copied one at a time.
  for (int row = 0; row < height_; ++row)
    std::copy_n(pixels_.begin() + static_cast<ptrdiff_t>(row) * width_, width_,
                grown.begin() + static_cast<ptrdiff_t>(row) * new_width);
  pixels_ = std::move(grown);
  width_ = new_width;
  height_ = new_height;
  ++pixels_version_;
  ++uv_version_;
  return true;
}

rect glyph_atlas::uv(const atlas_glyph& g) const {
  float w = static_cast<float>(width_), h = static_cast<float>(height_);
  return {g.x / w, g.y / h, g.width / w, g.height / h};
}

}  // namespace bq
