// Where sprite pieces go: the aspect-preserving fit and the nine cells of a
// sliced sprite, on screen and in the texture.
#include "platform/backends/gl/ui_sprite_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace bq {
namespace {

std::string text_of(const rect& r) {
  return "{" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
         ", " + std::to_string(r.height) + "}";
}

testing::AssertionResult rect_near(const rect& a, const rect& b, float tolerance = 1e-4f) {
  if (std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
      std::abs(a.width - b.width) <= tolerance && std::abs(a.height - b.height) <= tolerance)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << text_of(a) << " is not " << text_of(b);
}

TEST(SpriteGeometry, FitsTheAspectRatioWhereThePivotSays) {
  struct fit_case {
    rect area;
    vec2 size, pivot;
    rect expected;
  };
  const fit_case cases[] = {
      {{0, 0, 100, 100}, {200, 100}, {0.5f, 0.5f}, {0, 25, 100, 50}},  // wide in a square
      {{0, 0, 100, 100}, {200, 100}, {0.5f, 0}, {0, 0, 100, 50}},
      {{10, 0, 100, 40}, {50, 100}, {0.5f, 0.5f}, {50, 0, 20, 40}},  // tall in a wide one
      {{10, 0, 100, 40}, {50, 100}, {1, 0.5f}, {90, 0, 20, 40}},
      {{0, 0, 80, 40}, {2, 1}, {0.5f, 0.5f}, {0, 0, 80, 40}},  // already the same shape
      {{0, 0, 80, 40}, {0, 0}, {0.5f, 0.5f}, {0, 0, 80, 40}},  // a sprite of no size fills it
  };
  for (const fit_case& c : cases)
    EXPECT_TRUE(rect_near(fit_preserving_aspect(c.area, c.size, c.pivot), c.expected));
}

class SlicedSprite : public testing::Test {
 protected:
  void SetUp() override {
    auto t = std::make_shared<texture>();
    t->width = 200;
    t->height = 100;
    s.texture = t;
    s.region = {100, 0, 100, 50};  // the upper right quarter
  }
  sprite s;
};

TEST_F(SlicedSprite, UvIsTheRegionAsFractionsOfTheTexture) {
  EXPECT_TRUE(rect_near(sprite_uv(s), {0.5f, 0, 0.5f, 0.5f}));
  s.region = {};
  EXPECT_TRUE(rect_near(sprite_uv(s), {0, 0, 1, 1}));
}

TEST_F(SlicedSprite, BordersKeepTheirSizeAndTheirTexels) {
  s.border = {10, 5, 20, 15};  // left, bottom, right, top
  auto cells = sliced_cells(s, {0, 0, 300, 200}, 2);
  ASSERT_EQ(cells.size(), 9u);
  // Rows go up from the bottom, columns left to right.
  EXPECT_TRUE(rect_near(cells[0].screen, {0, 0, 20, 10}));
  EXPECT_TRUE(rect_near(cells[4].screen, {20, 10, 240, 160}));
  EXPECT_TRUE(rect_near(cells[8].screen, {260, 170, 40, 30}));
  // In the texture the bottom row is at the region's far edge (v grows downwards).
  EXPECT_TRUE(rect_near(cells[0].uv, {0.5f, 0.45f, 0.05f, 0.05f}));
  EXPECT_TRUE(rect_near(cells[4].uv, {0.55f, 0.15f, 0.35f, 0.3f}));
  EXPECT_TRUE(rect_near(cells[8].uv, {0.9f, 0, 0.1f, 0.15f}));
}

TEST_F(SlicedSprite, BordersWiderThanTheAreaShrinkTogether) {
  s.border = {30, 0, 10, 0};
  auto cells = sliced_cells(s, {0, 0, 20, 50}, 1);
  // 30 + 10 in 20: halved; the middle column has no width and rows of no height go.
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_TRUE(rect_near(cells[0].screen, {0, 0, 15, 50}));
  EXPECT_TRUE(rect_near(cells[1].screen, {15, 0, 5, 50}));
  // The texels stay the borders' own.
  EXPECT_TRUE(rect_near(cells[0].uv, {0.5f, 0, 0.15f, 0.5f}));
  EXPECT_TRUE(rect_near(cells[1].uv, {0.95f, 0, 0.05f, 0.5f}));
}

TEST_F(SlicedSprite, WithoutBordersIsTheWholeSprite) {
  auto cells = sliced_cells(s, {5, 5, 60, 30}, 3);
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_TRUE(rect_near(cells[0].screen, {5, 5, 60, 30}));
  EXPECT_TRUE(rect_near(cells[0].uv, sprite_uv(s)));
}

}  // namespace
}  // namespace bq
