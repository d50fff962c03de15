/*
 * Tests an atlas that packs 8-bit glyph bitmaps into one texture, keyed by font, size and glyph.
 * Inserting returns the glyph's rectangle, and find gives it back later. When room runs out the
 * texture grows up to a maximum, after which insert returns null. The tests use solid bitmaps
 * whose value can be recognised in the texels, except the last, which uses a rendered letter.
 */
#include "platform/ui/text/glyph_atlas.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/text/font_library.h"

namespace bq {
namespace {

// A bitmap whose every texel says which glyph it belongs to.
glyph_bitmap filled(int w, int h, uint8_t value) {
  glyph_bitmap b;
  b.width = w;
  b.height = h;
  b.left = 1;
  b.top = h;
  b.coverage.assign(static_cast<size_t>(w) * h, value);
  return b;
}

// Texels of the glyph's rectangle grown by one on every side.
bool apart(const atlas_glyph& a, const atlas_glyph& b) {
  // The strict comparison demands an empty texel between the two: with a at x 0 and 3 wide, b
  // passes at x 4 but not at 3. A gap along one axis is enough.
  return a.x + a.width < b.x || b.x + b.width < a.x || a.y + a.height < b.y || b.y + b.height < a.y;
}

uint8_t texel(const glyph_atlas& atlas, int x, int y) {
  // Rows are atlas.width() texels long, so a glyph's index changes when the atlas widens although
  // its x and y do not.
  return atlas.pixels()[static_cast<size_t>(y) * atlas.width() + x];
}

void expect_holds(const glyph_atlas& atlas, const atlas_glyph& g, uint8_t value) {
  // The bounds come first so that the loop cannot read past the pixels. A failed ASSERT leaves
  // only this helper; the calling test goes on.
  ASSERT_LE(g.x + g.width, atlas.width());
  ASSERT_LE(g.y + g.height, atlas.height());
  for (int y = g.y; y < g.y + g.height; ++y)
    for (int x = g.x; x < g.x + g.width; ++x) ASSERT_EQ(texel(atlas, x, y), value) << x << "," << y;
}

TEST(GlyphAtlas, PacksGlyphsApartAndGrowsWithoutMovingThem) {
  glyph_atlas atlas(32, 256);
  std::vector<std::pair<glyph_key, atlas_glyph>> placed;
  // Mixed sizes, more than the first 32x32 texture holds.
  for (int i = 0; i < 60; ++i) {
    glyph_key key{1 + i % 2, 16, static_cast<uint32_t>(i)};
    // Widths run from 3 to 9 and heights from 4 to 12; glyph 8, for example, is 4x8 and filled
    // with 9.
    const atlas_glyph* g = atlas.insert(key, filled(3 + i % 7, 4 + (i * 5) % 9, uint8_t(i + 1)));
    ASSERT_NE(g, nullptr) << i;
    // Copied by value, to compare the first position with the one found after all the growth.
    placed.push_back({key, *g});
  }
  EXPECT_GT(atlas.width() * atlas.height(), 32 * 32);
  // Growth keeps the texels in place but changes the size they are divided by, so uvs computed
  // earlier go stale.
  EXPECT_GT(atlas.uv_version(), 0u);
  for (size_t i = 0; i < placed.size(); ++i) {
    const atlas_glyph* now = atlas.find(placed[i].first);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->x, placed[i].second.x);  // kept its texels through every growth
    EXPECT_EQ(now->y, placed[i].second.y);
    expect_holds(atlas, *now, uint8_t(i + 1));
    for (size_t j = 0; j < i; ++j)
      EXPECT_TRUE(apart(placed[i].second, placed[j].second)) << i << " touches " << j;
  }
}

TEST(GlyphAtlas, ReusesAGlyphAlreadyIn) {
  glyph_atlas atlas(64);
  glyph_key key{1, 16, 42};
  const atlas_glyph* first = atlas.insert(key, filled(5, 6, 9));
  ASSERT_NE(first, nullptr);
  uint64_t version = atlas.pixels_version();
  // The different fill, 200, would show if the second bitmap were written over the first.
  const atlas_glyph* again = atlas.insert(key, filled(5, 6, 200));
  EXPECT_EQ(again, first);
  EXPECT_EQ(atlas.pixels_version(), version);
  expect_holds(atlas, *again, 9);
  // The same glyph at another size or in another font is another entry.
  EXPECT_NE(atlas.insert({1, 17, 42}, filled(5, 6, 1)), first);
  EXPECT_NE(atlas.insert({2, 16, 42}, filled(5, 6, 1)), first);
}

TEST(GlyphAtlas, BlankGlyphsTakeNoRoomAndFullAtlasesSaySo) {
  glyph_atlas atlas(16, 32);
  glyph_bitmap space;
  space.left = 0;
  const atlas_glyph* blank = atlas.insert({1, 16, 3}, space);
  // A blank glyph still gets an entry, which keeps null for glyphs that do not fit.
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(blank->width, 0);
  EXPECT_EQ(atlas.pixels_version(), 0u);

  EXPECT_EQ(atlas.insert({1, 16, 4}, filled(40, 4, 1)), nullptr);  // wider than the maximum
  // 10x10 glyphs take 11x11 cells: two by two of them fit the 32x32 maximum.
  for (uint32_t i = 0; i < 4; ++i)
    ASSERT_NE(atlas.insert({1, 16, 10 + i}, filled(10, 10, 1)), nullptr) << i;
  // Two cells take 22 texels of a side and a third would need 33, so the fifth 10x10 glyph below
  // is refused.
  EXPECT_EQ(atlas.width(), 32);
  EXPECT_EQ(atlas.height(), 32);
  EXPECT_EQ(atlas.insert({1, 16, 20}, filled(10, 10, 1)), nullptr);
  // A refused glyph must leave no entry behind.
  EXPECT_EQ(atlas.find({1, 16, 20}), nullptr);
  // Still room for something smaller.
  EXPECT_NE(atlas.insert({1, 16, 21}, filled(4, 4, 1)), nullptr);
}

TEST(GlyphAtlas, UvsAreFractionsOfTheCurrentSize) {
  glyph_atlas atlas(64, 128);
  const atlas_glyph* g = atlas.insert({1, 16, 1}, filled(8, 16, 1));
  ASSERT_NE(g, nullptr);
  // The glyph fits without growth, so the divisor is still 64: 8 / 64 is 0.125 across and 16 / 64
  // is 0.25 down.
  rect uv = atlas.uv(*g);
  EXPECT_FLOAT_EQ(uv.x, g->x / 64.0f);
  EXPECT_FLOAT_EQ(uv.width, 8 / 64.0f);
  EXPECT_FLOAT_EQ(uv.height, 16 / 64.0f);
}

TEST(GlyphAtlas, HoldsTheCoverageFreeTypeRenders) {
  font_library fonts;
  std::string error;
  font_face* latin = fonts.family("Noto Sans", error);
  ASSERT_NE(latin, nullptr) << error;
  uint32_t a = latin->glyph_for(U'a');
  glyph_bitmap bitmap = latin->render(a, 32);
  EXPECT_GT(bitmap.width, 8);
  EXPECT_GT(bitmap.top, 8);  // above the baseline
  EXPECT_TRUE(std::any_of(bitmap.coverage.begin(), bitmap.coverage.end(),
                          [](uint8_t c) { return c == 255; }));
  EXPECT_TRUE(latin->render(latin->glyph_for(U' '), 32).coverage.empty());
  glyph_atlas atlas;
  const atlas_glyph* g = atlas.insert({latin->id(), 32, a}, bitmap);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->width, bitmap.width);
  // The middle texel is located with each buffer's own row length, the atlas width on one side and
  // the bitmap width on the other.
  EXPECT_EQ(texel(atlas, g->x + bitmap.width / 2, g->y + bitmap.height / 2),
            bitmap.coverage[(bitmap.height / 2) * bitmap.width + bitmap.width / 2]);
}

}  // namespace
}  // namespace bq
